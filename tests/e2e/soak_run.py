#!/usr/bin/env python3
"""Hours of automatic play on an X display: the practice game in Chromium with
long levels, velmora beside it, AutoPlay pressed with a real click and left
playing until the time is up. Every minute it samples velmora's own process
(resident memory, open file descriptors, threads) and the X server's resources
held for velmora's connection (X-Resource, through xrestop). At the end it
prints the game's count of levels and the assistant's counters, writes the
samples and a plot, and fails when the counts differ or when a figure grew
after the first ten minutes by more than its margin (MARGINS below).

The samples go to DIR/soak.tsv, the plot to DIR/soak.png (gnuplot), the
activity log to DIR/activity.log. The last line is

    soak: minutes M; levels N; won W; games G; wins V; rss-mb A..B; fds A..B;
          x-resources A..B; threads A..B; verdict pass|FAIL

(one line; A..B: the figure at ten minutes and the largest one after it).

Ownership: everything it starts (browser, velmora) is stopped before it
returns, also on SIGINT and SIGTERM. Exit status: 0 when the counts agree and
nothing grew beyond its margin, 1 otherwise or when a part could not start.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_harness as h  # noqa: E402

# Long levels: more of the run is play, less the screens between levels.
ORDERS_PER_LEVEL = 40
SAMPLE_SECONDS = 60
# Start-up, the first level and the caches that fill once (pictures, the
# prepared templates, Qt's glyphs) come before the baseline.
BASELINE_MINUTES = 10
# How far a figure may lie above its value at BASELINE_MINUTES at any later
# sample. Memory moves with the allocator's arenas and the pictures of the
# screen being read, so it has a few MB; the counted figures have room for
# the few that come and go (a sound playing, a dialog's timer).
MARGINS = {
    "rss_mb": 8.0,
    "fds": 3,
    "x_resources": 20,
    "x_pixmap_kb": 1024,
    "threads": 2,
}
# After the time is up the current level is left to end, within this bound.
FINISH_LEVEL_SECONDS = 600


def open_fds(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def x_resources(window):
    """(resources, pixmap kB) the X server holds for the client that owns
    `window`, from xrestop's batch output, or (None, None). A client's
    resource identifiers share its resource base, so the window tells the
    client without relying on the server knowing its process."""
    out = h.run(["xrestop", "-b", "-m", "1"], check=False)
    for block in re.split(r"\n(?=\d+ - )", out):
        base = re.search(r"res_base\s*:\s*(0x[0-9a-fA-F]+|\d+)", block)
        mask = re.search(r"res_mask\s*:\s*(0x[0-9a-fA-F]+|\d+)", block)
        if not base or not mask:
            continue
        if window & ~int(mask.group(1), 0) != int(base.group(1), 0):
            continue
        counts = 0
        for name in ("windows", "GCs", "fonts", "pixmaps", "pictures", "glyphsets", "colormaps",
                     "passive grabs", "cursors", "unknowns"):
            m = re.search(rf"{name}\s*:\s*(\d+)", block)
            counts += int(m.group(1)) if m else 0
        pixmap = re.search(r"pixmap bytes\s*:\s*(\d+)", block)
        return counts, (int(pixmap.group(1)) // 1024 if pixmap else 0)
    return None, None


def sample(pid, window, started):
    resources, pixmap_kb = x_resources(window)
    return {
        "minute": (time.monotonic() - started) / 60,
        "rss_mb": h.process_status(pid, "VmRSS") / 1024,
        "fds": open_fds(pid),
        "x_resources": resources,
        "x_pixmap_kb": pixmap_kb,
        "threads": h.process_status(pid, "Threads"),
    }


def growth(samples):
    """Per figure: (value at the baseline, largest value after it, grew too
    much). None when the run did not reach the baseline."""
    after = [s for s in samples if s["minute"] >= BASELINE_MINUTES - 0.5]
    if len(after) < 2:
        return None
    result = {}
    for key, margin in MARGINS.items():
        values = [s[key] for s in after if s[key] is not None]
        if not values:
            result[key] = (None, None, True)
            continue
        largest = max(values[1:]) if len(values) > 1 else values[0]
        result[key] = (values[0], largest, largest - values[0] > margin)
    return result


def write_samples(path, samples):
    with open(path, "w", encoding="ascii") as f:
        f.write("# minute rss_mb fds x_resources x_pixmap_kb threads\n")
        for s in samples:
            f.write(f"{s['minute']:.2f} {s['rss_mb']:.2f} {s['fds']} "
                    f"{s['x_resources'] if s['x_resources'] is not None else 'NaN'} "
                    f"{s['x_pixmap_kb'] if s['x_pixmap_kb'] is not None else 'NaN'} "
                    f"{s['threads']}\n")


def plot(data, png, title):
    script = f"""
set terminal pngcairo size 900,640 font ",9"
set output "{png}"
set multiplot layout 2,2 title "{title}"
set xlabel "minutes"
set grid
set key off
set yrange [0:*]
set offsets 0, 0, graph 0.1, 0
set title "resident memory (MB)"
plot "{data}" using 1:2 with linespoints pt 7 ps 0.4
set title "open file descriptors"
plot "{data}" using 1:3 with linespoints pt 7 ps 0.4
set title "X resources of velmora's connection"
plot "{data}" using 1:4 with linespoints pt 7 ps 0.4
set title "threads"
plot "{data}" using 1:6 with linespoints pt 7 ps 0.4
unset multiplot
"""
    done = subprocess.run(["gnuplot"], input=script, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        h.log(f"gnuplot: {done.stderr.strip()}")
        return False
    return True


def wait_level_end(browser, assistant, bound):
    """Waits until the game shows a result screen (or the bound passes) and
    stops automatic play there, so that no new level starts; the game's
    figures then."""
    h.wait_until(browser.result_shown, bound, 0.5)
    # The toggle is pressed between two of the assistant's clicks at worst;
    # a level it starts then is seen below as a title that moved on.
    assistant.press("autoplay")
    h.wait_until(lambda: assistant.status(0) != h.PLAYING, 30)
    time.sleep(2)
    return browser.figures()


def soak(args, parts):
    os.makedirs(args.record, exist_ok=True)
    browser, assistant = h.start_game_and_assistant(
        parts, args.velmora, h.practice_url(args.source, seed=args.seed, orders=args.orders),
        args.speed)
    pid = assistant.process.pid
    h.log(f"pressing AutoPlay; playing for {args.minutes:g} minutes at speed {args.speed} "
          f"(velmora is process {pid})")
    started = time.monotonic()
    assistant.press("autoplay")
    if not h.wait_until(lambda: assistant.status(0) == h.PLAYING, 30):
        h.log(f"automatic play did not start (status {assistant.status()!r})")
        return 1

    data = os.path.join(args.record, "soak.tsv")
    samples = [sample(pid, assistant.window, started)]
    end = started + args.minutes * 60
    next_sample = started + SAMPLE_SECONDS
    ended_early = False
    last_figures = None
    while time.monotonic() < end:
        time.sleep(max(0.0, min(next_sample, end) - time.monotonic()))
        if not assistant.running() or not browser.running():
            h.log("velmora ended early" if not assistant.running() else "the browser ended early")
            ended_early = True
            break
        if time.monotonic() >= next_sample:
            samples.append(sample(pid, assistant.window, started))
            next_sample += SAMPLE_SECONDS
            s = samples[-1]
            f = browser.figures() or {}
            figures = (f.get("level"), f.get("won"), f.get("lost"))
            if figures != last_figures or int(s["minute"]) % 10 == 0:
                last_figures = figures
                h.log(f"minute {s['minute']:.0f}: rss {s['rss_mb']:.1f} MB, fds {s['fds']}, "
                      f"x-resources {s['x_resources']}, threads {s['threads']}; level "
                      f"{f.get('level')} won {f.get('won')} lost {f.get('lost')} "
                      f"counters {assistant.counters()}")
            write_samples(data, samples)

    figures = None
    if not ended_early:
        h.log("time is up: waiting for the level to end, then stopping AutoPlay")
        figures = wait_level_end(browser, assistant, FINISH_LEVEL_SECONDS)
        samples.append(sample(pid, assistant.window, started))
    write_samples(data, samples)
    shutil.copy(assistant.log_path, os.path.join(args.record, "activity.log"))

    levels = won = None
    counters = assistant.counters()
    if figures:
        won, levels = figures["won"], figures["won"] + figures["lost"]
        # The assistant counts a level when it reads its result screen.
        h.wait_until(lambda: assistant.counters() == (levels, won), 30)
        counters = assistant.counters()
    counts_agree = levels is not None and counters == (levels, won)

    minutes = samples[-1]["minute"]
    png = os.path.join(args.record, "soak.png")
    plotted = plot(data, png, f"velmora, {minutes:.0f} minutes of AutoPlay at speed {args.speed}")

    grown = growth(samples)
    ok = counts_agree and not ended_early
    print()
    print(f"the game: levels {levels}, won {won}; the assistant: games {counters[0]}, "
          f"wins {counters[1]}: {'the same' if counts_agree else 'DIFFERENT'}")
    ranges = {}
    if grown is None:
        print(f"the run ended before {BASELINE_MINUTES} minutes: no growth to judge")
        ok = False
    else:
        for key, (first, largest, too_much) in grown.items():
            ranges[key] = f"{first:g}..{largest:g}" if first is not None else "n/a"
            verdict = "GREW" if too_much else "flat"
            print(f"{key:<12} at {BASELINE_MINUTES} min {first}, largest after {largest}, "
                  f"margin {MARGINS[key]}: {verdict}")
            ok = ok and not too_much
    print(f"samples: {data}; plot: {png if plotted else 'not drawn'}; "
          f"activity log: {os.path.join(args.record, 'activity.log')}")

    def r(key):
        return ranges.get(key, "n/a")
    print(f"soak: minutes {minutes:.0f}; levels {levels}; won {won}; games {counters[0]}; "
          f"wins {counters[1]}; rss-mb {r('rss_mb')}; fds {r('fds')}; "
          f"x-resources {r('x_resources')}; threads {r('threads')}; "
          f"verdict {'pass' if ok else 'FAIL'}", flush=True)
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--minutes", type=float, default=120)
    parser.add_argument("--speed", type=int, default=5)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--orders", type=int, default=ORDERS_PER_LEVEL)
    parser.add_argument("--record", required=True)
    args = parser.parse_args()
    args.source = os.path.abspath(args.source)
    return h.run_script(soak, args, lock_display=True)


if __name__ == "__main__":
    sys.exit(main())
