#!/usr/bin/env python3
"""The practice game in a real Chromium, bridged to the fake browser under
Wine (wine_bridge.py), seen and clicked by the Windows programs:

- the fake browser's page keeps Chromium's page size;
- velmora-cli.exe probe finds the bridged window, with Chromium's title, and
  judges it as the game;
- it reads the same screen there as the Linux velmora-cli reads from
  Chromium directly (screen kind, state string, game-area origin at the same
  page point), before and after the click below;
- a click sent through the Win32 desktop into the fake browser's page arrives
  in Chromium at the same page point and starts the game, and Ctrl+0 sent
  there is replayed into Chromium;
- when Chromium dies the bridge ends with a failure and the fake browser
  closes.

    wine_bridge_test.py --bridge LINUX_BUILD/tests/support/bridge/velmora-bridge
        --cli LINUX_BUILD/src/cli/velmora-cli --windows-build WINDOWS_BUILD
        --source SOURCE_DIR

Runs in the Wine session of scripts/lib/windows.sh (DISPLAY, WINEPREFIX).
Exit status 0 passes, 1 fails, 77 skips (no Wine session, or a program
missing).
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_harness as h  # noqa: E402
import wine_bridge as wb  # noqa: E402

# The title screen's start button is region 5 of the screen's region table.
START_REGION = 5


def windows_probe(cli_exe):
    status, out = wb.wine_run(cli_exe, "probe", "--json")
    try:
        return json.loads(out) if status in (0, 1) else None
    except json.JSONDecodeError:
        return None


def linux_probe(game, cli):
    try:
        return json.loads(game.on_display(cli, "probe", "--json"))
    except json.JSONDecodeError:
        return None


def chosen(probe):
    for w in (probe or {}).get("windows", []):
        if w.get("verdict") == "chosen":
            return w
    return None


def the_read(probe, page_offset):
    """What a probe read, with the origin measured from the page instead of
    the window: the part that must agree between Chromium and the bridge."""
    if not probe or not probe.get("located"):
        return None
    ox, oy = probe["origin"]
    return {
        "screenKind": probe["screenKind"],
        "state": probe["state"],
        "origin in page": (ox - page_offset[0], oy - page_offset[1]),
        "stars": probe["stars"],
        "levelWon": probe["levelWon"],
    }


def compare_reads(checks, name, game, cli, cli_exe, wine_offset):
    """Waits until the Windows probe of the bridged page reads what the Linux
    probe reads from Chromium (the bridge may be a frame behind)."""
    seen = {}

    def agree():
        # In kiosk mode Chromium's page fills its window.
        seen["linux"] = the_read(linux_probe(game, cli), (0, 0))
        seen["windows"] = the_read(windows_probe(cli_exe), wine_offset)
        return seen["linux"] is not None and seen["linux"] == seen["windows"]
    checks.check(name, h.wait_until(agree, 60, 0.5),
                 f"Chromium {seen.get('linux')}, bridged {seen.get('windows')}")
    return seen.get("windows")


def run(args, parts, checks):
    exe = os.path.join(args.windows_build, "tests", "platform", "win32")
    cli_exe = os.path.join(args.windows_build, "src", "cli", "velmora-cli.exe")
    game = wb.BridgedGame(args.bridge, os.path.join(exe, "fake_browser.exe"),
                          h.practice_url(args.source))
    parts.append(game)
    game.start()

    where = game.where()
    if not checks.check("the fake browser answers where it is", where is not None):
        return
    window, page = where
    page_size = (page[2] - page[0], page[3] - page[1])
    checks.check("the fake browser's page has Chromium's page size", page_size == wb.PAGE_SIZE,
                 f"{page_size}")
    page_offset = (page[0] - window[0], page[1] - window[1])

    # Resized from elsewhere (the Windows program's page fit, a user), its
    # page comes back to Chromium's size.
    game.bridge.command("resize 700 500")

    def page_size_now():
        now = game.where()
        return now and (now[1][2] - now[1][0], now[1][3] - now[1][1])
    checks.check("the fake browser's page comes back to Chromium's size after a resize",
                 h.wait_until(lambda: page_size_now() == wb.PAGE_SIZE, 30, 0.5)
                 and game.where() == where, f"{game.where()}, was {where}")

    title = game.chromium_title()
    found = {}

    def bridged_window_chosen():
        found["probe"] = windows_probe(cli_exe)
        w = chosen(found["probe"])
        return w is not None and w["title"] == title and w["class"] == "Chrome_WidgetWin_1"
    checks.check("velmora-cli.exe probe chooses the bridged window with Chromium's title",
                 h.wait_until(bridged_window_chosen, 60, 0.5),
                 f"Chromium's title {title!r}, windows {(found.get('probe') or {}).get('windows')}")
    checks.check("velmora-cli.exe probe judges the bridged window as the game",
                 bool(found.get("probe") and found["probe"].get("located")))

    read = compare_reads(checks, "the bridged title screen reads as Chromium's", game, args.cli,
                         cli_exe, page_offset)
    if read is None or read["state"][START_REGION] != "X":
        checks.check("the title screen's start button is read", False, f"{read}")
        return

    # The middle of the start button, as the Windows probe places it.
    probe = windows_probe(cli_exe)
    left, top, right, bottom = probe["regions"][START_REGION]
    at_window = ((left + right) // 2, (top + bottom) // 2)
    at_page = (at_window[0] - page_offset[0], at_window[1] - page_offset[1])
    at_screen = (window[0] + at_window[0], window[1] + at_window[1])
    print(f"click at {at_screen} on the Wine screen: page point {at_page}", flush=True)
    wb.park_wine_pointer()
    status, out = wb.wine_run(os.path.join(exe, "send_click.exe"), f"{at_screen[0]},{at_screen[1]}")
    checks.check("the Win32 desktop sends the click", status == 0, out.strip())
    press = f"left-down {at_page[0]},{at_page[1]}"
    checks.check("the bridge replays the press at the same page point in Chromium",
                 h.wait_until(lambda: (press, "replayed") in game.bridge.events(), 30, 0.2),
                 f"events {game.bridge.events()}")
    checks.check("the click starts the game in Chromium",
                 h.wait_until(lambda: "screen=intro" in game.chromium_title(), 30, 0.2),
                 game.chromium_title())
    checks.check("the fake browser's title follows Chromium's",
                 h.wait_until(lambda: (chosen(windows_probe(cli_exe)) or {}).get("title")
                              == game.chromium_title(), 30, 0.5),
                 f"{chosen(windows_probe(cli_exe))}")

    # Ctrl+0, as the assistant resets the zoom: the fake browser is in front
    # after the click. At 100 % zoom it changes nothing on the page.
    status, out = wb.wine_run(os.path.join(exe, "send_chord.exe"), "0x11", "0x30")
    checks.check("the Win32 desktop sends Ctrl+0", status == 0, out.strip())
    chord = [("key-down 0x11", "replayed"), ("key-down 0x30", "replayed"),
             ("key-up 0x30", "replayed"), ("key-up 0x11", "replayed")]
    checks.check("the bridge replays Ctrl+0 into Chromium",
                 h.wait_until(lambda: [e for e in game.bridge.events()
                                       if e[0].startswith("key-")] == chord, 30, 0.2),
                 f"events {game.bridge.events()}")
    compare_reads(checks, "the bridged intro screen reads as Chromium's", game, args.cli,
                  cli_exe, page_offset)

    # A browser that dies takes its window with it; so does the bridge.
    game.browser.kill()
    game.browser = None
    checks.check("the bridge ends, failing, when Chromium's window has gone",
                 h.wait_until(lambda: game.bridge.process.poll() is not None, 30, 0.2)
                 and game.bridge.process.returncode == 1,
                 f"exit status {game.bridge.process.poll()}")
    checks.check("the fake browser's window goes with it",
                 h.wait_until(lambda: chosen(windows_probe(cli_exe)) is None, 30, 0.5),
                 f"{chosen(windows_probe(cli_exe))}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bridge", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--windows-build", required=True)
    parser.add_argument("--source", required=True)
    return wb.run_checks(run, parser.parse_args())


if __name__ == "__main__":
    sys.exit(main())
