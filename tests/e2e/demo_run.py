#!/usr/bin/env python3
"""The demo's run on an X display: the practice game in Chromium, velmora
beside it, AutoPlay pressed with a real click, a set number of levels played,
the screen recorded, and a summary whose last line is

    levels won W of N, games G, wins V

(W and N from the game's window title, G and V from the assistant's activity
log). With --interactive it only opens both and waits until velmora is closed.

Ownership: everything it starts (browser, velmora, ffmpeg) is stopped before it
returns, also on SIGINT and SIGTERM. Exit status: 0 after a full run, 1 when
a part could not be started or the levels did not finish within the bound.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_harness as h  # noqa: E402

# A level takes about a minute at play speed 5; this only stops a hung run.
SECONDS_PER_LEVEL_BOUND = 600


class Recorder:
    """ffmpeg filming a rectangle (x, y, width, height) of the screen into a video."""

    def __init__(self, path, rect, rate=10):
        self.path = path
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            h.x11grab(*rect, rate) + ["-y", "-c:v", "libx264", "-preset", "ultrafast",
                                      "-crf", "28", "-pix_fmt", "yuv420p", path],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)

    def stop(self):
        if self.process is None:
            return
        try:
            self.process.communicate(b"q", timeout=20)  # ffmpeg's own clean end
        except (subprocess.TimeoutExpired, BrokenPipeError, ValueError):
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.process = None


def make_gif(video, gif, start, seconds=24, width=520):
    """A short, small animated picture of the run: `seconds` of the video from
    `start`, at a few frames a second."""
    filters = (f"fps=4,scale={width}:-1:flags=lanczos,split[a][b];"
               "[a]palettegen=max_colors=64:stats_mode=diff[p];"
               "[b][p]paletteuse=dither=bayer:bayer_scale=4:diff_mode=rectangle")
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-ss", f"{start:.1f}", "-t",
                    str(seconds), "-i", video, "-filter_complex", filters, "-loop", "0", gif],
                   check=False)
    return os.path.exists(gif)


def union(*rects):
    left = min(r[0] for r in rects)
    top = min(r[1] for r in rects)
    right = max(r[0] + r[2] for r in rects)
    bottom = max(r[1] + r[3] for r in rects)
    # Even sizes for the video filters.
    return left, top, (right - left) // 2 * 2, (bottom - top) // 2 * 2


def game_params(args):
    params = {"seed": args.seed}
    if args.offset:
        dx, dy = args.offset
        params["dx"], params["dy"] = dx, dy
    return params


def summary_line(figures, counters):
    won = figures["won"] if figures else 0
    played = figures["won"] + figures["lost"] if figures else 0
    return f"levels won {won} of {played}, games {counters[0]}, wins {counters[1]}"


def run_headless(args, parts):
    os.makedirs(args.record, exist_ok=True)
    # The activity log is copied into the record; the folder it is written in
    # goes with velmora.
    browser, assistant = h.start_game_and_assistant(
        parts, args.velmora, h.practice_url(args.source, **game_params(args)), args.speed)
    video = os.path.join(args.record, "demo.mp4")
    # The two windows and nothing else of the screen.
    recorder = Recorder(video, union(h.frame_geometry(browser.window),
                                     h.frame_geometry(assistant.window)))
    parts.append(recorder)
    time.sleep(1.5)
    h.log(f"pressing AutoPlay; playing {args.levels} level(s) at speed {args.speed}")
    pressed_at = time.monotonic() - recorder.started
    assistant.press("autoplay")

    def done():
        return browser.result_shown(args.levels)

    last = None
    end = time.monotonic() + SECONDS_PER_LEVEL_BOUND * args.levels
    while not done() and time.monotonic() < end:
        f = browser.figures()
        if f and (f["level"], f["screen"], f["won"], f["lost"]) != last:
            last = (f["level"], f["screen"], f["won"], f["lost"])
            h.log(f"level {f['level']}: {f['screen']} (won {f['won']}, lost {f['lost']})")
        if not assistant.running():
            h.log("velmora ended early")
            break
        time.sleep(0.5)
    finished = done()
    figures = browser.figures()
    # The assistant counts the game when it reads the result screen.
    if figures:
        h.wait_until(lambda: assistant.counters()[0] >= figures["won"] + figures["lost"], 15)
    time.sleep(2)  # a little of the result screen in the film
    counters = assistant.counters()
    assistant.press("autoplay")
    recorder.stop()
    shutil.copy(assistant.log_path, os.path.join(args.record, "activity.log"))
    gif = os.path.join(args.record, "demo.gif")
    make_gif(video, gif, pressed_at + 1)

    h.log(f"recording: {video}")
    h.log(f"animated picture: {gif}")
    h.log(f"activity log: {os.path.join(args.record, 'activity.log')}")
    if figures:
        h.log(f"the game: levels won {figures['won']}, lost {figures['lost']} "
              f"(screen {figures['screen']}, level {figures['level']})")
    h.log(f"the assistant: Games: {counters[0]}, Wins: {counters[1]}")
    if not finished:
        h.log(f"the {args.levels} level(s) did not finish in time")
    print(summary_line(figures, counters), flush=True)
    return 0 if finished else 1


def run_interactive(args, parts):
    browser = h.Browser(h.practice_url(args.source, **game_params(args)))
    parts.append(browser)
    browser.wait_for_window(90)
    workdir = tempfile.mkdtemp(prefix="velmora-demo-")
    assistant = h.Assistant(args.velmora, speed=args.speed, workdir=workdir)
    parts.append(assistant)
    # Nothing moves velmora's window: it moves itself out of the game's way.
    assistant.wait_for_window(60)
    h.log("the practice game and velmora are open: press AutoPlay, Show Hint or Play Hint;")
    h.log(f"close velmora to end (its activity log: {assistant.log_path})")
    while assistant.running():
        time.sleep(0.5)
    print(summary_line(browser.figures() if browser.running() else None,
                       assistant.counters()), flush=True)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--levels", type=int, default=3)
    parser.add_argument("--speed", type=int, default=5)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--offset", type=lambda s: tuple(int(v) for v in s.split(",")))
    parser.add_argument("--record")
    parser.add_argument("--interactive", action="store_true")
    args = parser.parse_args()
    return h.run_script(run_interactive if args.interactive else run_headless, args)


if __name__ == "__main__":
    sys.exit(main())
