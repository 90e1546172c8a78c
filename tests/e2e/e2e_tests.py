#!/usr/bin/env python3
"""End-to-end tests: velmora plays the practice game in a real Chromium.

    e2e_tests.py --velmora BUILD/src/ui/velmora --source SOURCE_DIR CASE

Each case starts its own Chromium and velmora on $DISPLAY (which must have a
window manager), presses the assistant's buttons with real XTEST clicks and
judges from the game's window title, the assistant's activity log and the
screen. Exit status 0 passes, 1 fails, 77 skips (no display or no browser).
Waits are generous bounds on a real browser, never a measure of speed.
"""

import argparse
import contextlib
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_harness as h  # noqa: E402

SKIP = 77


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def note(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


class Started:
    """What a case started on the display, ended by on_display() whatever
    happens: the assistant first (it may be clicking), then the browser."""
    browser = None
    assistant = None
    recorder = None


@contextlib.contextmanager
def on_display():
    """The display to the case alone, with every mouse button event on it
    recorded."""
    lock = h.DisplayLock(os.environ["DISPLAY"])
    started = Started()
    try:
        started.recorder = h.ButtonRecorder(os.environ["DISPLAY"]).start()
        yield started
    except BaseException:
        if started.assistant is not None:
            print("--- activity log (last 40 lines)")
            for e in started.assistant.log()[-40:]:
                print(e["line"])
        if started.browser is not None:
            events = started.browser.page_events()
            if events:
                print(f"--- the game's pointer events (last 80 of {len(events)})")
                for line in events[-80:]:
                    print(line)
            print("--- game title:", started.browser.title())
        raise
    finally:
        if started.assistant is not None:
            started.assistant.stop()
        if started.browser is not None:
            started.browser.stop()
        if started.recorder is not None:
            started.recorder.stop()
        lock.release()


def start_assistant(args, started, speed=5, always_hint=None):
    """velmora as a user starts it: wherever its window opens, nothing moves
    it; it moves itself out of the game's way when it finds the game."""
    started.assistant = h.Assistant(args.velmora, speed=speed, always_hint=always_hint)
    expect(started.assistant.wait_for_window(30), "velmora's main window did not appear")
    return started.assistant


def wait_beside_game(args, browser, assistant):
    """Waits for velmora's window to come to rest and checks that it covers
    none of the board, found on the screen from the game's corner picture.
    The board's rectangle on the screen."""
    expect(assistant.wait_settled(), "velmora's window did not come to rest")
    origin = h.find_game_origin(args.source, browser.window)
    expect(origin, "the game's corner picture is not on the screen")
    board = h.board_rect(origin)
    own = h.frame_rect(assistant.window)
    expect(own and not h.overlaps(own, board),
           f"velmora's window {own} covers the board {board}")
    return board


@contextlib.contextmanager
def session(args, speed=5, always_hint=None, browser_options=None, **game):
    """The practice game in Chromium and velmora beside it, the game located,
    and every mouse button event on the display recorded."""
    with on_display() as started:
        # A case run with game_events keeps the game's own account of each
        # pointer event in that file, and shows it when the case fails.
        events = getattr(args, "game_events", None)
        if events:
            game = dict(game, log=1)
            browser_options = dict(browser_options or {}, log_path=events)
        browser = started.browser = h.Browser(h.practice_url(args.source, **game),
                                              **(browser_options or {}))
        expect(browser.wait_for_window(60), "the practice game's window did not appear")
        assistant = start_assistant(args, started, speed, always_hint)
        opened_at = h.frame_rect(assistant.window)
        expect(assistant.wait_status(h.MONITORING, 60),
               f"velmora did not find the game; status {assistant.status()!r}")
        note(f"game found: {browser.title()}")
        board = wait_beside_game(args, browser, assistant)
        # The game window stays where it is, also when it is opened again;
        # velmora's stays beside it unless a case moves it.
        area = h.client_geometry(browser.window)
        resting = h.frame_rect(assistant.window)
        note(f"velmora opened at {opened_at}, rests at {resting}; the board is {board}; "
             f"placements {[e['line'] for e in assistant.placements()]}")
        yield browser, assistant, started.recorder
        note(f"{check_presses(started.recorder, area, resting)} "
             "presses by the assistant, all in the game window and none on velmora's")


def check_presses(recorder, area, covered=None):
    """Every button press on the display was either one of the test's own or
    inside the game window's client area `area` and outside the `covered`
    rectangle (left, top, right, bottom: velmora's own window, which is kept
    on top). The X server reports each press with the pointer's position,
    whichever client sent it, so this holds at the window level, not only for
    what the assistant logs."""
    own = list(h.OWN_PRESSES)
    inside = 0
    for kind, button, x, y, _ in recorder.snapshot():
        if kind != "press":
            continue
        if (x, y) in own:
            own.remove((x, y))
            continue
        ax, ay, aw, ah = area
        expect(ax <= x < ax + aw and ay <= y < ay + ah,
               f"button {button} pressed at {x},{y}, outside the game window {area}")
        expect(covered is None or not h.overlaps((x, y, x + 1, y + 1), covered),
               f"button {button} pressed at {x},{y}, on velmora's window {covered}")
        inside += 1
    return inside


def presses_during_hold(recorder, mark, point):
    """Presses between the test's own press at `point` (after event `mark`)
    and its release: the assistant must not click while the user holds the
    button."""
    events = recorder.snapshot()[mark:]
    for i, (kind, _, x, y, _) in enumerate(events):
        if kind == "press" and (x, y) == point:
            others = []
            for later in events[i + 1:]:
                if later[0] == "release":
                    return others
                others.append(later)
            return others
    raise Failure(f"the test's own press at {point} was not recorded")


def start_autoplay(assistant):
    """Presses AutoPlay and waits for the first executed move."""
    before = len(assistant.moves())
    assistant.press("autoplay")
    expect(h.wait_until(lambda: len(assistant.moves()) > before, 60),
           f"no move was played after AutoPlay; status {assistant.status()!r}")


def wait_between_steps(assistant, recorder):
    """Waits for the next executed step and then until its clicks are over,
    so that the test's own press does not fall between one of the
    assistant's presses and its release (they share the one pointer)."""
    before = len(assistant.moves())
    expect(h.wait_until(lambda: len(assistant.moves()) > before, 30), "no step was played")
    logged = assistant.moves()[-1]["t"]

    def quiet():
        events = recorder.snapshot()
        last = events[-1][4] if events else 0
        now = time.time()
        return now - last > 0.4 and now - logged > 0.4
    expect(h.wait_until(quiet, 10, 0.02), "the assistant's clicks did not end")


def game_page_point(browser, dx, dy):
    """A screen point dx, dy from the bottom-right corner of the browser's
    client area (the page area reaches down to it)."""
    x, y, w, hgt = h.client_geometry(browser.window)
    return x + w - dx, y + hgt - dy


def check_clicks_inside(browser, assistant):
    """Every executed target's click box lies inside the game window: the
    assistant clicks within 3 pixels of each target, measured from the
    window's outer rectangle."""
    frame = h.frame_geometry(browser.window)
    client = h.client_geometry(browser.window)
    expect(frame and client, "the game window has no geometry")
    fx, fy, fw, fh = frame
    cx, cy, cw, ch = client
    count = 0
    for move in assistant.moves():
        for x, y in move.get("targets", []):
            if (x, y) in ((-1, -1), (0, 0)):
                continue
            count += 1
            # Inside the frame, and the click box inside the client area (never
            # on the window's title bar or border).
            expect(0 <= x - 3 and x + 3 < fw and 0 <= y - 3 and y + 3 < fh,
                   f"target {x},{y} outside the window {fw}x{fh}: {move['line']}")
            sx, sy = fx + x, fy + y
            expect(cx <= sx - 3 and sx + 3 < cx + cw and cy <= sy - 3 and sy + 3 < cy + ch,
                   f"target {x},{y} (screen {sx},{sy}) outside the page: {move['line']}")
    return count


def game_presses_after(recorder, browser, t):
    """Presses inside the game window after time t but the test's own (on
    velmora's buttons, which may lie over the browser beside the game): the
    assistant's clicks."""
    x, y, w, hgt = h.client_geometry(browser.window)
    own = set(h.OWN_PRESSES)
    return [e for e in recorder.snapshot()
            if e[0] == "press" and e[4] > t and x <= e[2] < x + w and y <= e[3] < y + hgt
            and (e[2], e[3]) not in own]


def no_moves_between(assistant, start, end):
    return [m["line"] for m in assistant.moves() if start < m["t"] < end]


# ---------------------------------------------------------------- cases


def case_autoplay_levels(args):
    levels = 3
    started = time.monotonic()
    with session(args, speed=5, seed=7) as (browser, assistant, recorder):
        start_autoplay(assistant)
        expect(h.wait_until(lambda: browser.result_shown(levels), 900, 0.5),
               f"{levels} levels were not played: {browser.title()}")
        figures = browser.figures()
        won, lost = figures["won"], figures["lost"]
        elapsed = time.monotonic() - started
        # The assistant counts a game when it reads the result screen.
        expect(h.wait_until(lambda: assistant.counters() == (won + lost, won), 30),
               f"counters {assistant.counters()} differ from the game's {won + lost}, {won}")
        # The test's clicks and the assistant's go through the one pointer, so
        # a click made during one of the assistant's could land on the game:
        # stop between two steps.
        wait_between_steps(assistant, recorder)
        assistant.press("autoplay")
        expect(assistant.wait_status(h.MONITORING, 30), "AutoPlay did not stop")
        clicks = check_clicks_inside(browser, assistant)
        note(f"levels won {won} of {won + lost} in {elapsed:.0f} s "
             f"({elapsed / (won + lost):.0f} s a level), {len(assistant.moves())} moves, "
             f"{clicks} target clicks")
        expect(won >= 2, f"only {won} of {won + lost} levels won")


def case_hint_buttons(args):
    with session(args, speed=5, always_hint=False, screen="board", scene="quiet",
                 freeze=1) as (browser, assistant, recorder):
        title = browser.title()
        x, y = assistant.skin_origin()
        dx, dy, dw, dh = h.DISPLAY_RECT
        first_press = time.time()
        gems, gem_pixels = [], set()
        # With AlwaysHint off the gems are drawn in the first paint after the
        # hint and removed at the next monitoring tick, which comes at any
        # moment of its 500 ms period: a few milliseconds later at worst. Film
        # the display and look at every frame; a press whose gems fell between
        # two frames is made again (a user would press once more, too).
        for attempt in range(1, 5):
            film = h.Film(x + dx, y + dy, dw, dh, rate=30)
            try:
                expect(film.wait_for_frames(3), "cannot film the hint display")
                baseline = film.frames[-1][1]
                shown_at = time.time()
                assistant.press("show_hint")
                time.sleep(2.0)
            finally:
                frames = film.stop()
            gem_pixels = fresh_gem_pixels(baseline, [f for t, f in frames if t > shown_at], dw)
            gems = group_gems(gem_pixels)
            if gems:
                break
            note(f"Show Hint press {attempt}: no frame caught the gems")
        time.sleep(1.0)
        expect(browser.title() == title, f"Show Hint changed the game: {browser.title()}")
        expect(not assistant.moves(), "Show Hint played a move")
        clicked = game_presses_after(recorder, browser, first_press)
        expect(not clicked, f"Show Hint clicked in the game: {clicked}")
        expect(gems, "Show Hint drew no gem in four presses")
        note(f"Show Hint: gems at {gems} (display coordinates), press {attempt}")

        # Play Hint: exactly one move, then back to monitoring.
        play_at = time.time()
        assistant.press("play_hint")
        expect(h.wait_until(lambda: assistant.moves(), 30), "Play Hint played nothing")
        expect(h.wait_until(lambda: assistant.status() == h.MONITORING
                            and assistant.statuses()[-1]["t"] > play_at, 30),
               f"Play Hint did not stop; status {assistant.status()!r}")
        time.sleep(4)  # several step periods: nothing more may be played
        moves = assistant.moves()
        expect(len(moves) == 1, f"Play Hint played {len(moves)} moves")
        targets = [p for p in moves[0].get("targets", []) if p not in ((-1, -1), (0, 0))]
        clicked = game_presses_after(recorder, browser, play_at)
        expect(len(clicked) == max(1, len(targets)),
               f"Play Hint pressed {len(clicked)} times for the targets {targets}")
        # The hint showed where Play Hint then clicked: the board preview is the
        # board shrunk to 210 x 160 pixels, so the gems and the targets must
        # agree up to the preview's position.
        if moves[0].get("list") == "[9]":
            expect(gems_match_targets(gem_pixels, targets, args.source),
                   f"the gems do not mark the targets {targets}")
        note(f"Play Hint: one move {moves[0]['line']}")


# The gem picture's brightest red, 79 of its pixels.
GEM_RED = bytes((235, 25, 25))
# The board preview: the board (790 x 541 pixels) shrunk into 210 x 160.
PREVIEW_SCALE = (210 / 790, 160 / 541)


def fresh_gem_pixels(baseline, frames, w):
    """The gem pixels of the frame (w pixels wide, rgb24) with the most of
    them where the baseline frame had none."""
    best = set()
    for data in frames:
        fresh = set()
        i = data.find(GEM_RED)
        while i >= 0:
            if i % 3 == 0 and baseline[i:i + 3] != GEM_RED:
                fresh.add(((i // 3) % w, (i // 3) // w))
            i = data.find(GEM_RED, i + 1)
        if len(fresh) > len(best):
            best = fresh
    return best


def group_gems(pixels):
    """Rough centres of the gems that the pixels form (a gem is 23 x 23)."""
    groups = []
    for p in sorted(pixels, key=lambda q: (q[1], q[0])):
        for g in groups:
            if abs(g[0][0] - p[0]) <= 22 and abs(g[0][1] - p[1]) <= 22:
                g.append(p)
                break
        else:
            groups.append([p])
    return [((min(x for x, _ in g) + max(x for x, _ in g)) / 2,
             (min(y for _, y in g) + max(y for _, y in g)) / 2) for g in groups if len(g) >= 20]


def gem_pattern(source):
    """Positions of GEM_RED in the gem picture (158)."""
    rows = h.bmp_rows(os.path.join(source, "res", "pictures", "158.bmp"))
    return [(x // 3, y) for y, row in enumerate(rows) for x in range(0, len(row), 3)
            if row[x:x + 3] == GEM_RED]


def gems_match_targets(pixels, targets, source):
    """Whether the gem pixels are those of gems drawn on the targets' places
    in the board preview, for some position of the preview (which the test
    does not know): nine in ten pixels agree within a pixel both ways."""
    pattern = gem_pattern(source)
    sx, sy = PREVIEW_SCALE

    def drawn(ex, ey):
        out = set()
        for tx, ty in targets:
            mx, my = int(tx * sx + ex), int(ty * sy + ey)
            out.update((mx - 12 + px, my - 12 + py) for px, py in pattern)
        return out

    def near(p, pool):
        return any((p[0] + ddx, p[1] + ddy) in pool for ddx in (-1, 0, 1) for ddy in (-1, 0, 1))

    if not pixels or not targets:
        return False
    base = drawn(0, 0)
    ex0 = min(x for x, _ in pixels) - min(x for x, _ in base)
    ey0 = min(y for _, y in pixels) - min(y for _, y in base)
    for ex in range(ex0 - 2, ex0 + 3):
        for ey in range(ey0 - 2, ey0 + 3):
            expected = drawn(ex, ey)
            found_ok = sum(near(p, expected) for p in pixels) / len(pixels)
            expected_ok = sum(near(p, pixels) for p in expected) / len(expected)
            if found_ok >= 0.9 and expected_ok >= 0.9:
                return True
    return False


def case_hold_to_stop(args):
    with session(args, speed=5, seed=3, orders=40, screen="board") as (browser, assistant, recorder):
        start_autoplay(assistant)
        # Over the game, outside its board: the press reaches the page but
        # does nothing there.
        wait_between_steps(assistant, recorder)
        down_at = time.time()
        hold_point = game_page_point(browser, 12, 8)
        mark = recorder.mark()
        h.mouse_down(*hold_point)
        try:
            stopped = h.wait_until(lambda: assistant.status() == h.MONITORING, 30)
        finally:
            h.mouse_up()
        up_at = time.time()
        expect(stopped, "holding the button over the game did not stop AutoPlay")
        note(f"held over the game for {up_at - down_at:.1f} s until AutoPlay stopped")
        expect(up_at - down_at >= 3.0, "AutoPlay stopped before 3 s of holding")
        pressed = presses_during_hold(recorder, mark, hold_point)
        expect(not pressed, f"pressed while the button was held: {pressed}")
        time.sleep(4)
        expect(not no_moves_between(assistant, up_at, time.time()),
               "moves were played after AutoPlay stopped")

        # Over the AutoPlay button: automatic play goes on. The cursor leaves
        # the button before the release, so the release is no click on it.
        start_autoplay(assistant)
        wait_between_steps(assistant, recorder)
        down_at = time.time()
        hold_point = assistant.button_centre("autoplay")
        mark = recorder.mark()
        h.mouse_down(*hold_point)
        try:
            time.sleep(6.5)  # beyond the longest time the hold test can take
        finally:
            x, y, w, _ = h.client_geometry(assistant.window)
            h.move_mouse(x + w + 60, y + 40)
            h.mouse_up()
        up_at = time.time()
        stops = [s for s in assistant.statuses() if s["t"] > down_at and s["text"] == h.MONITORING]
        expect(not stops, "holding the button over AutoPlay stopped automatic play")
        pressed = presses_during_hold(recorder, mark, hold_point)
        expect(not pressed, f"pressed while the button was held: {pressed}")
        expect(h.wait_until(lambda: game_presses_after(recorder, browser, up_at), 30),
               "automatic play did not go on after the hold over AutoPlay")
        check_clicks_inside(browser, assistant)


def case_foreground(args):
    with session(args, speed=5, seed=5, orders=40, screen="board") as (browser, assistant, recorder):
        start_autoplay(assistant)
        expect(h.wait_until(lambda: h.active_window() == browser.window, 10),
               "the game is not in front during automatic play")
        wait_between_steps(assistant, recorder)
        lost_at = time.time()
        expect(h.activate(assistant.window), "the other window did not take the front")
        back = h.wait_until(lambda: h.active_window() == browser.window, 30, 0.05)
        back_at = time.time()
        expect(back, "the game was not brought back to the front")
        note(f"game back in front after {back_at - lost_at:.1f} s")
        expect(back_at - lost_at >= 2.5, "the game came back before the grace period")
        # Nothing is clicked while another window is in front (the margin
        # covers the poll that noticed the game's return).
        pressed = [e for e in recorder.snapshot()
                   if e[0] == "press" and lost_at < e[4] < back_at - 0.5]
        expect(not pressed, f"clicked while another window was in front: {pressed}")
        expect(h.wait_until(lambda: game_presses_after(recorder, browser, back_at), 30),
               "play did not go on after the game came back")
        check_clicks_inside(browser, assistant)


def case_browser_closed(args):
    with session(args, speed=5, seed=9, orders=40, screen="board") as (browser, assistant, recorder):
        start_autoplay(assistant)
        wait_between_steps(assistant, recorder)
        browser.stop()
        # Counted from the browser's end, not from asking it to end: until
        # then its window is still there, and a busy machine can take a second
        # to close it, long enough for the next step to begin on the game.
        closed_at = time.time()
        expect(h.wait_until(lambda: assistant.status() == h.NOT_FOUND, 30),
               f"status after closing the game: {assistant.status()!r}")
        time.sleep(4)
        pressed = [e for e in recorder.snapshot() if e[0] == "press" and e[4] > closed_at]
        expect(not pressed, f"pressed after the game was closed: {pressed}")
        expect(assistant.status() == h.NOT_FOUND, "automatic play went on without a game")

        reopened = h.Browser(h.practice_url(args.source, seed=9, orders=4))
        try:
            expect(reopened.wait_for_window(60), "the reopened game's window did not appear")
            shown_at = time.time()
            expect(assistant.wait_status(h.MONITORING, 30),
                   f"the reopened game was not found; status {assistant.status()!r}")
            note(f"reopened game found {time.time() - shown_at:.1f} s after its window appeared")
            # Automatic play stopped with the lost game: the status says
            # "Monitoring game..." (not "Playing..."), and nothing is clicked.
            time.sleep(3)
            pressed = [e for e in recorder.snapshot() if e[0] == "press" and e[4] > closed_at]
            expect(not pressed, f"automatic play resumed by itself: {pressed}")
            expect(assistant.status() == h.MONITORING,
                   f"status with the reopened game: {assistant.status()!r}")
        finally:
            reopened.stop()


def case_browser_killed(args):
    """Chromium killed outright (no goodbye, its window simply vanishes) while
    velmora is still looking for the game in it, and again during automatic
    play: velmora lives on, says "Game Not Found", clicks nothing, and finds
    the game when it comes back."""
    with on_display() as started:
        recorder = started.recorder
        assistant = start_assistant(args, started)
        expect(assistant.wait_status(h.NOT_FOUND, 30),
               f"status without a game: {assistant.status()!r}")
        search_start = time.time()
        # The game sits away from the page's corner, so finding it takes
        # several reads; the kills fall at spread moments of a new window's
        # first seconds: the scan of the window, the zoom reset three seconds
        # after it is first seen, and just after the game is found.
        for delay in (0.0, 0.6, 1.3, 2.1, 2.9, 3.4, 4.5):
            url = h.practice_url(args.source, seed=21, dx=30, dy=20)
            browser = started.browser = h.Browser(url)
            expect(browser.wait_for_window(60), "the practice game's window did not appear")
            time.sleep(delay)
            browser.kill()
            started.browser = None
            expect(h.wait_until(lambda: assistant.status() == h.NOT_FOUND, 30),
                   f"status {delay} s into a killed search: {assistant.status()!r}")
            expect(assistant.running(),
                   f"velmora ended when Chromium was killed {delay} s after its window appeared")
        pressed = [e for e in recorder.snapshot() if e[0] == "press" and e[4] > search_start]
        expect(not pressed, f"pressed while looking for the game: {pressed}")
        note("velmora lived through 7 browsers killed while it looked for the game")

        url = h.practice_url(args.source, seed=22, orders=40, screen="board")
        browser = started.browser = h.Browser(url)
        expect(browser.wait_for_window(60), "the practice game's window did not appear")
        shown_at = time.time()
        expect(assistant.wait_status(h.MONITORING, 60),
               f"velmora did not find the game; status {assistant.status()!r}")
        # The zoom reset three seconds after velmora first sees the window
        # redraws the page, and a read then finds no game for a moment; a
        # press of AutoPlay at that read is ignored. The case is about a kill
        # during play, so it presses once that moment is over.
        time.sleep(max(0.0, shown_at + 5.0 - time.time()))
        expect(assistant.wait_status(h.MONITORING, 30),
               f"velmora lost the game after its zoom reset; status {assistant.status()!r}")
        area = h.client_geometry(browser.window)
        start_autoplay(assistant)
        # Somewhere inside a step, maybe between the clicks of a move.
        time.sleep(1.7)
        killed_at = time.time()
        browser.kill()
        started.browser = None
        expect(h.wait_until(lambda: assistant.status() == h.NOT_FOUND, 30),
               f"status after the game was killed: {assistant.status()!r}")
        time.sleep(3)
        expect(assistant.running(), "velmora ended when Chromium was killed during play")
        # A click sequence under way may still finish its press in flight; a
        # second later nothing may be pressed any more.
        late = [e for e in recorder.snapshot() if e[0] == "press" and e[4] > killed_at + 1.0]
        expect(not late, f"pressed after the game was killed: {late}")
        note(f"{check_presses(recorder, area)} presses by the assistant, all in the game window")

        browser = started.browser = h.Browser(h.practice_url(args.source, seed=23, orders=4))
        expect(browser.wait_for_window(60), "the reopened game's window did not appear")
        shown_at = time.time()
        expect(assistant.wait_status(h.MONITORING, 30),
               f"the game opened again was not found; status {assistant.status()!r}")
        note(f"game opened again found {time.time() - shown_at:.1f} s after its window appeared")


def case_offset_game(args):
    # Near the far corner of where the whole board still fits in the page.
    with session(args, speed=5, seed=13, orders=4, dx=30, dy=20) as (browser, assistant, recorder):
        start_autoplay(assistant)
        expect(h.wait_until(browser.result_shown, 300, 0.5),
               f"the moved game's level did not end: {browser.title()}")
        figures = browser.figures()
        expect(h.wait_until(lambda: assistant.counters() == (1, figures["won"]), 30),
               f"counters {assistant.counters()} for {browser.title()}")
        check_clicks_inside(browser, assistant)
        expect(figures["served"] >= 1, f"nothing served: {browser.title()}")
        note(f"moved game: {browser.title()}")


@contextlib.contextmanager
def screen_resources(resources):
    """The display's X resources with `resources` merged in for the case,
    put back as they were afterwards."""
    display = os.environ["DISPLAY"]
    before = subprocess.run(["xrdb", "-query", "-display", display], capture_output=True,
                            text=True, check=True).stdout
    subprocess.run(["xrdb", "-merge", "-display", display], input=resources, text=True,
                   check=True)
    try:
        yield
    finally:
        subprocess.run(["xrdb", "-load", "-display", display], input=before, text=True,
                       check=True)


def scaled_browser(scale, source):
    """Chromium drawing at `scale`, set the way a user's desktop sets it, at
    about 1000 x 820 screen pixels."""
    size = (int(1000 / scale), int(820 / scale))
    if source == "switch":
        return {"size": size, "flags": [f"--force-device-scale-factor={scale}"]}
    if source == "gdk":
        return {"size": size, "env": {"GDK_SCALE": str(int(scale))}}
    return {"size": size}  # Xft.dpi, set on the display


def play_short_level(args, what, win=True, seed=21, browser_options=None):
    """The practice game's short level (four orders): found and, with
    `win`, won by AutoPlay, counted alike by the game and the assistant."""
    with session(args, speed=5, seed=seed, orders=4,
                 browser_options=browser_options) as (browser, assistant, recorder):
        note(f"{what}: found, {browser.title()}")
        if not win:
            return
        start_autoplay(assistant)

        def game_counts():
            f = browser.figures()
            return (f.get("won", 0) + f.get("lost", 0), f.get("won", 0)) if f else None

        # The result screen may be up for less than a poll when the assistant
        # goes straight on to the next level; the title's counts stay.
        expect(h.wait_until(lambda: (game_counts() or (0, 0))[0] >= 1, 300, 0.5),
               f"{what}: the level did not end: {browser.title()}")
        expect(browser.figures()["won"] >= 1, f"{what}: the level was not won: {browser.title()}")
        expect(h.wait_until(lambda: assistant.counters() == game_counts(), 30),
               f"{what}: counters {assistant.counters()} for {browser.title()}")
        note(f"{what}: won, {browser.title()}")


def play_scaled(args, scale, source, win):
    resources = f"Xft.dpi: {int(96 * scale)}\n" if source == "dpi" else ""
    with screen_resources(resources):
        play_short_level(args, f"scale {scale} ({source})", win=win,
                         browser_options=scaled_browser(scale, source))


def case_scaled_125(args):
    play_scaled(args, 1.25, "switch", win=False)


def case_scaled_150(args):
    play_scaled(args, 1.5, "dpi", win=True)


def case_scaled_200(args):
    play_scaled(args, 2, "gdk", win=False)


def case_new_user(args):
    """Started as a new user would: Chromium at the top left at a common
    size, velmora opened where its window system puts it (over the game on
    this screen), nothing placed by the test, one press on AutoPlay. velmora
    moves beside the game, wins the level, and no press the X server saw
    landed on its window."""
    with session(args, seed=31, orders=4,
                 browser_options={"size": (1000, 760)}) as (browser, assistant, recorder):
        own = h.frame_rect(assistant.window)
        start_autoplay(assistant)
        expect(h.wait_until(browser.result_shown, 400, 0.5),
               f"the level did not end: {browser.title()}")
        figures = browser.figures()
        expect(figures["won"] == 1, f"the level was lost: {browser.title()}")
        expect(h.frame_rect(assistant.window) == own, "velmora's window moved during play")
        # The session checks the presses once they are whole clicks.
        wait_between_steps_or_end(assistant, recorder)
        note(f"won: {browser.title()}")


def wait_between_steps_or_end(assistant, recorder):
    """Waits until no button event has come for a moment, so that the
    recording holds whole clicks."""
    def quiet():
        events = recorder.snapshot()
        return not events or time.time() - events[-1][4] > 0.6
    expect(h.wait_until(quiet, 15, 0.05), "the assistant's clicks did not end")


def case_drag_back(args):
    """The user drags velmora back over part of the board during play: it
    stays where they put it, and clicks nothing that it covers. First over
    the bin, where the moves end: those clicks stop at velmora's window;
    then over the tiles on the right, as a careless user might, which
    leaves it blind to them."""
    with session(args, speed=5, seed=33, orders=40, screen="board") as (browser, assistant,
                                                                         recorder):
        start_autoplay(assistant)
        origin = h.find_game_origin(args.source, browser.window)
        expect(origin, "the game's corner picture is not on the screen")
        board = h.board_rect(origin)
        ox, oy = origin
        for name, target, seconds in (("the bin", (ox - 200, oy + 460), 30),
                                      ("the tiles", (board[2] - 200, board[1] + 150), 10)):
            wait_between_steps_or_end(assistant, recorder)
            assistant.place(*target)
            # xdotool places the client area there; the frame is around it.
            dragged = h.frame_rect(assistant.window)
            expect(dragged and h.overlaps(dragged, board),
                   f"the window did not go over the board {board}: {dragged}")
            dragged_at = time.time()
            time.sleep(seconds)
            expect(h.frame_rect(assistant.window) == dragged,
                   f"velmora moved the window the user put over {name}: "
                   f"{h.frame_rect(assistant.window)}")
            on_window = [e for e in recorder.snapshot() if e[0] == "press" and e[4] > dragged_at
                         and h.overlaps((e[2], e[3], e[2] + 1, e[3] + 1), dragged)]
            expect(not on_window, f"pressed on velmora's window over {name}: {on_window}")
            covered = [e["line"] for e in assistant.log() if e["t"] > dragged_at
                       and e["what"] == "not-sent" and "covered by window" in e.get("why", "")
                       and f'"{h.MAIN_CAPTION}"' in e.get("why", "")]
            # A target under the window must have stopped its list there, and
            # the log must say it was velmora's window.
            fx, fy = h.frame_geometry(browser.window)[:2]
            under = [p for e in assistant.moves() if e["t"] > dragged_at
                     for p in e.get("targets", [])
                     if p not in ((-1, -1), (0, 0))
                     and h.overlaps((fx + p[0], fy + p[1], fx + p[0] + 1, fy + p[1] + 1), dragged)]
            expect(not under or covered,
                   f"targets {under} lay under velmora and no list stopped there")
            note(f"over {name} {dragged}: "
                 f"{len(game_presses_after(recorder, browser, dragged_at))} presses, none on "
                 f"velmora; {len(covered)} lists stopped at a covered point"
                 + (f", e.g. {covered[0]}" if covered else ""))
        wait_between_steps_or_end(assistant, recorder)
        assistant.press("autoplay")
        expect(assistant.wait_status(h.MONITORING, 30), "AutoPlay did not stop")


def probe(args):
    """velmora-cli probe --json, from the build folder velmora is in: what the
    assistant sees now."""
    build = os.path.dirname(os.path.dirname(os.path.abspath(args.velmora)))
    cli = os.path.join(build, "cli", "velmora-cli")
    expect(os.access(cli, os.X_OK), f"no velmora-cli at {cli}")
    done = subprocess.run([cli, "probe", "--json"], capture_output=True, text=True, check=False)
    expect(done.returncode in (0, 1), f"probe ended with {done.returncode}: {done.stderr}")
    return json.loads(done.stdout)


def page_size(browser):
    f = browser.figures() or {}
    return f.get("pagew"), f.get("pageh")


def case_portal_fit(args):
    """A browser that tells its page through its accessibility tree: the
    assistant fits the page area to 848 x 600, and then knows the portal page
    with its home icon (screen kind 7) and the dialog without it (kind 8),
    whose CONTINUE button it presses in automatic play."""
    with h.session_bus(), on_display() as started:
        # Chromium joins the accessibility bus only with accessibility also
        # switched on for it, as the manual tells the user to start it.
        browser = started.browser = h.Browser(
            h.practice_url(args.source, screen="portal"), size=(1000, 820),
            flags=["--force-renderer-accessibility"], env={"ACCESSIBILITY_ENABLED": "1"})
        expect(browser.wait_for_window(60), "the practice game's window did not appear")
        expect(h.wait_until(lambda: page_size(browser)[0] is not None, 30),
               f"the page does not tell its size: {browser.title()}")
        before = page_size(browser)
        expect(before != (848, 600), f"the page is 848 x 600 already: {browser.title()}")
        assistant = start_assistant(args, started)
        expect(h.wait_until(lambda: page_size(browser) == (848, 600), 120, 0.2),
               f"the page area was not fitted: {browser.title()}; "
               f"status {assistant.status()!r}")
        note(f"page area {before[0]} x {before[1]} fitted to 848 x 600")

        seen = probe(args)
        expect(seen["located"] and seen["screenKind"] == 7 and seen["state"] == "." * 10,
               f"the portal page with its home icon: {seen}")

        # The home icon opens the dialog; the page lies at the bottom of the
        # window's client area.
        x, y, w, hgt = h.client_geometry(browser.window)
        h.click(x + w - 24, y + hgt - 600 + 150)
        expect(h.wait_until(lambda: browser.figures()["screen"] == "continue", 30),
               f"the home icon did not open the dialog: {browser.title()}")
        # Only the assistant, which saw the home icon before, knows this one
        # (a fresh probe never fits the window without the icon): it shows
        # in the move it plays here.
        start_autoplay(assistant)
        expect(h.wait_until(lambda: any(m.get("kind") == "8" for m in assistant.moves()), 60),
               f"no move on the portal dialog: {[m['line'] for m in assistant.moves()]}")
        on_dialog = [m for m in assistant.moves() if m.get("kind") == "8"][0]
        expect(on_dialog.get("state") == ".X....X..." and on_dialog.get("list") == "[1]",
               f"the move on the portal dialog: {on_dialog['line']}")
        expect(h.wait_until(lambda: browser.figures()["screen"] != "continue", 60),
               f"the CONTINUE button was not pressed: {browser.title()}")
        note(f"after the portal: {browser.title()}")


CASES = {
    "portal_fit": case_portal_fit,
    "scaled_125": case_scaled_125,
    "scaled_150": case_scaled_150,
    "scaled_200": case_scaled_200,
    "new_user": case_new_user,
    "drag_back": case_drag_back,
    "autoplay_levels": case_autoplay_levels,
    "hint_buttons": case_hint_buttons,
    "hold_to_stop": case_hold_to_stop,
    "foreground": case_foreground,
    "browser_closed": case_browser_closed,
    "browser_killed": case_browser_killed,
    "offset_game": case_offset_game,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("skipped: DISPLAY is not set")
        return SKIP
    missing = h.missing_tools()
    if missing:
        print(f"skipped: not installed: {', '.join(missing)}")
        return SKIP
    if h.find_browser_binary() is None:
        print("skipped: no Chromium-family browser")
        return SKIP
    try:
        CASES[args.case](args)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
