#!/usr/bin/env python3
"""velmora.exe under Wine against the real practice game, brought to Wine by
the bridge (wine_bridge.py):

- started as a new user starts it (default settings, its window placed by
  nobody), it finds the bridged game;
- a click on AutoPlay, sent through the Win32 desktop, plays three short
  levels at speed 5 and wins at least two; its "Games:" and "Wins:" equal
  the game's own count (its activity log against Chromium's title); every
  press the bridge replays into Chromium lies inside the page;
- holding the mouse button down over the game stops automatic play, and not
  before three seconds;
- Show Hint leaves the game alone: no press reaches Chromium and no move is
  played; started again with the always-on hint turned off (so that only
  the press can draw them), velmora.exe draws the hint's gems on its display
  when Show Hint is pressed over a board;
- it ends when its window is closed.

    wine_play_test.py --bridge LINUX_BUILD/tests/support/bridge/velmora-bridge
        --windows-build WINDOWS_BUILD --source SOURCE_DIR

Runs in the Wine session of scripts/lib/windows.sh (DISPLAY, WINEPREFIX).
Exit status 0 passes, 1 fails, 77 skips (no Wine session, or a program
missing).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_harness as h  # noqa: E402
import e2e_tests as cases  # noqa: E402
import wine_bridge as wb  # noqa: E402

LEVELS = 3
# Where the game's board is empty: a press there reaches the page and does
# nothing in the game (as the Linux hold case).
HOLD_PAGE_POINT = (12, 8)


def wine_path(path):
    """A Linux path as Wine programs name it (drive Z: is the root)."""
    return "Z:" + path.replace("/", "\\")


class WineAssistant:
    """velmora.exe under Wine with settings of its own and an activity log.
    Without `always_hint` the settings file does not exist yet: a new
    user's."""

    def __init__(self, exe, tools, always_hint=None):
        self.exe = exe
        self.tools = tools
        self.workdir = tempfile.mkdtemp(prefix="velmora-wine-play-")
        self.log_path = os.path.join(self.workdir, "activity.log")
        if always_hint is not None:
            h.write_settings(os.path.join(self.workdir, "Tarnwick.ini"), always_hint=always_hint)
        env = dict(os.environ,
                   VELMORA_SETTINGS=wine_path(os.path.join(self.workdir, "Tarnwick.ini")),
                   VELMORA_ACTIVITY_LOG=wine_path(self.log_path))
        self.output = open(os.path.join(self.workdir, "velmora.out"), "w", encoding="utf-8")
        self.process = subprocess.Popen([wb.WINE, exe], env=env, stdout=self.output,
                                        stderr=subprocess.STDOUT, start_new_session=True)

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return h.parse_log(f.read())
        except FileNotFoundError:
            return []

    def status(self):
        s = [e for e in self.log() if e["what"] == "status" and e.get("index") == 0]
        return s[-1]["text"] if s else None

    def moves(self):
        return [e for e in self.log() if e["what"] == "moves"]

    def counters(self):
        g = [e for e in self.log() if e["what"] == "game"]
        return (g[-1]["games"], g[-1]["wins"]) if g else (0, 0)

    def rects(self):
        """(window, client) rectangles on the Wine screen, or None."""
        status, out = wb.wine_run(os.path.join(self.tools, "window_tool.exe"), "find",
                                  h.MAIN_CAPTION)
        found = dict(re.findall(r"^(window|client) (-?\d+,-?\d+,-?\d+,-?\d+)$", out, re.M))
        if status != 0 or len(found) != 2:
            return None
        return tuple(tuple(int(v) for v in found[k].split(",")) for k in ("window", "client"))

    def button_centre(self, name):
        """The middle of a picture button on the Wine screen: the skin fills
        the client area, below the menu bar."""
        rects = self.rects()
        if rects is None:
            return None
        client = rects[1]
        left, top, width, height = h.BUTTONS[name]
        skin_top = client[3] - h.CLIENT_SIZE[1]
        return client[0] + left + width // 2, skin_top + top + height // 2

    def press(self, name):
        at = self.button_centre(name)
        if at is None:
            return False
        status, _ = wb.wine_run(os.path.join(self.tools, "send_click.exe"), f"{at[0]},{at[1]}")
        return status == 0

    def close(self):
        """Asks the window to close, as its close box does; whether it ended."""
        status, _ = wb.wine_run(os.path.join(self.tools, "window_tool.exe"), "close",
                                h.MAIN_CAPTION)
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            return False
        return status == 0

    def stop(self):
        if self.process is not None:
            if self.process.poll() is None:
                h.stop_process_group(self.process, always_kill=True)
            self.process = None
            self.output.close()
        shutil.rmtree(self.workdir, ignore_errors=True)


def wine_screen_origin():
    """Where the Wine desktop's (0, 0) lies on the X screen of the Wine
    session, or None."""
    done = subprocess.run(["xdotool", "search", "--name", "Wine desktop"], capture_output=True,
                          text=True, check=False)
    for window in done.stdout.split():
        info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                              check=False).stdout
        x = re.search(r"Absolute upper-left X:\s+(-?\d+)", info)
        y = re.search(r"Absolute upper-left Y:\s+(-?\d+)", info)
        if x and y:
            return int(x.group(1)), int(y.group(1))
    return None


def hint_gems(assistant, origin):
    """Presses Show Hint while filming velmora's display, as the Linux case
    does: the gems drawn after the press that were not there before it
    (display coordinates), from up to four presses (one whose gems fell
    between two frames is made again)."""
    client = assistant.rects()[1]
    skin_top = client[3] - h.CLIENT_SIZE[1]
    dx, dy, dw, dh = h.DISPLAY_RECT
    x, y = origin[0] + client[0] + dx, origin[1] + skin_top + dy
    for attempt in range(1, 5):
        film = h.Film(x, y, dw, dh, rate=30)
        try:
            if not film.wait_for_frames(3):
                return []
            baseline = film.frames[-1][1]
            shown_at = time.time()
            assistant.press("show_hint")
            time.sleep(2.0)
        finally:
            frames = film.stop()
        gems = cases.group_gems(cases.fresh_gem_pixels(
            baseline, [f for t, f in frames if t > shown_at], dw))
        if gems:
            print(f"Show Hint: gems at {gems} (display coordinates), press {attempt}",
                  flush=True)
            return gems
    return []


def hold_button(send_click, point, hold_ms):
    """Holds the left button down at a Wine screen point for hold_ms:
    (when the press was made, exit status, output); the time is None when
    the press was not made."""
    process = subprocess.Popen([wb.WINE, send_click, f"{point[0]},{point[1]}", str(hold_ms)],
                               stdout=subprocess.PIPE, text=True)
    first = process.stdout.readline()
    pressed_at = time.time() if first.strip() == "pressed" else None
    try:
        rest, _ = process.communicate(timeout=60 + hold_ms / 1000)
    except subprocess.TimeoutExpired:
        process.kill()
        rest, _ = process.communicate()
    return pressed_at, process.returncode, first + rest


def presses(game):
    """The page points of the presses the bridge replayed into Chromium."""
    found = []
    for what, outcome in game.bridge.events():
        m = re.match(r"^left-down (-?\d+),(-?\d+)$", what)
        if m:
            found.append(((int(m.group(1)), int(m.group(2))), outcome))
    return found


def wait_quiet(game, quiet=0.6, timeout=20):
    """Waits until the bridge has replayed nothing for `quiet` seconds, so
    that the test's own press falls between two of the assistant's steps."""
    seen = [len(game.bridge.events()), time.monotonic()]

    def still():
        n = len(game.bridge.events())
        if n != seen[0]:
            seen[0], seen[1] = n, time.monotonic()
        return time.monotonic() - seen[1] >= quiet
    return h.wait_until(still, timeout, 0.05)


def run(args, parts, checks):
    tools = os.path.join(args.windows_build, "tests", "platform", "win32")
    game = wb.BridgedGame(args.bridge, os.path.join(tools, "fake_browser.exe"),
                          h.practice_url(args.source, seed=7, orders=4))
    parts.append(game)
    game.start()

    wb.park_wine_pointer()
    assistant = WineAssistant(os.path.join(args.windows_build, "src", "ui_win32", "velmora.exe"),
                              tools)
    parts.append(assistant)
    if not checks.check("velmora.exe shows its window",
                        h.wait_until(lambda: assistant.rects() is not None, 90, 0.5)):
        return
    if not checks.check("velmora.exe finds the bridged game",
                        h.wait_until(lambda: assistant.status() == h.MONITORING, 120, 0.5),
                        f"status {assistant.status()!r}"):
        return
    # It moves itself out of the game's way once it has found it.
    time.sleep(2)

    # Show Hint on the title screen first: nothing may reach the game.
    before = len(presses(game))
    title = game.chromium_title()
    checks.check("Show Hint is pressed", assistant.press("show_hint"))
    time.sleep(3)
    checks.check("Show Hint sends no press to Chromium", len(presses(game)) == before,
                 f"{presses(game)[before:]}")
    checks.check("Show Hint plays no move", not assistant.moves(), f"{assistant.moves()}")
    checks.check("Show Hint leaves the game as it was", game.chromium_title() == title,
                 f"{game.chromium_title()!r}, was {title!r}")

    # AutoPlay over three short levels, with one press.
    checks.check("AutoPlay is pressed", assistant.press("autoplay"))
    if not checks.check("AutoPlay plays moves",
                        h.wait_until(lambda: assistant.moves(), 120, 0.5),
                        f"status {assistant.status()!r}"):
        return
    started = time.monotonic()

    def levels_done():
        f = h.parse_title(game.chromium_title())
        return (bool(f) and f["screen"] in ("won", "lost")
                and f.get("won", 0) + f.get("lost", 0) >= LEVELS)
    played = h.wait_until(levels_done, 900, 0.5)
    figures = h.parse_title(game.chromium_title()) or {}
    won, lost = figures.get("won", 0), figures.get("lost", 0)
    print(f"levels won {won} of {won + lost} in {time.monotonic() - started:.0f} s, "
          f"{len(assistant.moves())} moves", flush=True)
    checks.check(f"AutoPlay plays {LEVELS} levels", played, game.chromium_title())
    checks.check("AutoPlay wins at least 2 of them", won >= 2, f"won {won}, lost {lost}")
    checks.check("velmora.exe's Games: and Wins: equal the game's count",
                 h.wait_until(lambda: assistant.counters() == (won + lost, won), 60, 0.5),
                 f"velmora {assistant.counters()}, the game {won + lost}, {won}")

    # Holding the button down over the game, between two steps, stops it.
    if played:
        hold_ok = wait_quiet(game)
        at = game.where()
        if checks.check("the fake browser answers where it is", at is not None) and hold_ok:
            page = at[1]
            point = (page[0] + HOLD_PAGE_POINT[0], page[1] + HOLD_PAGE_POINT[1])
            down_at, status, out = hold_button(os.path.join(tools, "send_click.exe"), point,
                                               6000)
            checks.check("the Win32 desktop holds the button down",
                         status == 0 and down_at is not None, out.strip())
            down_at = down_at or time.time()
            stops = [e for e in assistant.log() if e["what"] == "status"
                     and e.get("index") == 0 and e["t"] >= down_at
                     and e["text"] == h.MONITORING]
            checks.check("holding the button over the game stops AutoPlay", bool(stops),
                         f"status {assistant.status()!r}")
            if stops:
                held = stops[0]["t"] - down_at
                print(f"AutoPlay stopped {held:.1f} s into the hold", flush=True)
                checks.check("AutoPlay goes on for three seconds of holding", held >= 3.0,
                             f"stopped after {held:.1f} s")
            moves_then = len(assistant.moves())
            time.sleep(4)
            checks.check("no move is played after AutoPlay stopped",
                         len(assistant.moves()) == moves_then)

    outside = [(p, o) for p, o in presses(game)
               if not (0 <= p[0] < wb.PAGE_SIZE[0] and 0 <= p[1] < wb.PAGE_SIZE[1])]
    checks.check("every press replayed into Chromium lies inside the page", not outside,
                 f"{outside}")
    checks.check("velmora.exe ends when its window is closed", assistant.close())
    if not played:
        return

    # The hint's gems, over the board the game shows now, drawn only by the
    # press: the always-on hint is off.
    wb.park_wine_pointer()
    again = WineAssistant(assistant.exe, tools, always_hint=False)
    parts.append(again)
    if not checks.check("velmora.exe finds the game again",
                        h.wait_until(lambda: again.rects() is not None
                                     and again.status() == h.MONITORING, 120, 0.5),
                        f"status {again.status()!r}"):
        return
    time.sleep(2)
    origin = wine_screen_origin()
    if not checks.check("the Wine desktop is found on the X screen", origin is not None):
        return
    before = len(presses(game))
    checks.check("Show Hint draws the hint's gems on velmora's display",
                 bool(hint_gems(again, origin)))
    checks.check("Show Hint sends no press to Chromium", len(presses(game)) == before,
                 f"{presses(game)[before:]}")
    checks.check("Show Hint plays no move", not again.moves(), f"{again.moves()}")
    checks.check("velmora.exe ends when its window is closed", again.close())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bridge", required=True)
    parser.add_argument("--windows-build", required=True)
    parser.add_argument("--source", required=True)
    # xwininfo finds the Wine desktop on the X screen, ffmpeg films the hint.
    return wb.run_checks(run, parser.parse_args(), extra_tools=("xwininfo", "ffmpeg"))


if __name__ == "__main__":
    sys.exit(main())
