"""The practice game in a real Chromium, brought to Wine: the setting in which
the Windows programs are run end to end, since under Wine they can capture
and click only Wine windows.

Chromium shows the game in kiosk mode (the page fills its window) on an Xvfb
of its own whose screen is the page's size; velmora-bridge follows it, hands
every changed picture of the page to the fake browser (a Wine program with
Chromium's window classes) on the Wine session's display, keeps the fake
browser's title and page size equal to Chromium's, and replays every click
and key the fake browser receives into Chromium through XTEST.

The Wine session is the caller's: DISPLAY and WINEPREFIX as
scripts/lib/windows.sh's start_windows_session leaves them.

Ownership: BridgedGame owns its X server and window manager, Chromium and the
bridge (which owns the fake browser); stop() ends them in reverse order and
is safe to call twice. Failure behaviour: start() raises HarnessError naming
the part that did not come up; waits return None or False after their bound.
"""

import os
import re
import shutil
import subprocess
import tempfile
import threading

import e2e_harness as h

WINE = os.environ.get("VELMORA_WINE", "/usr/lib/wine/wine64")
# The page the assistant fits a browser to.
PAGE_SIZE = (848, 600)
# See park_wine_pointer(): an X screen point, not a Wine one.
X_PARKING = (1250, 940)
# What BridgedGame starts, besides Chromium.
TOOLS = ("Xvfb", "openbox", "xdpyinfo", "xprop", "xdotool")

_WHERE = re.compile(r"^ok where (\S+) (\S+) (-?\d+),(-?\d+),(-?\d+),(-?\d+) "
                    r"(-?\d+),(-?\d+),(-?\d+),(-?\d+)$")


def missing_tools():
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if h.find_browser_binary() is None:
        missing.append("chromium")
    if not os.path.exists(WINE):
        missing.append(WINE)
    return missing


def wine_run(program, *args, timeout=120):
    """A Windows program run to its end under Wine in the caller's session:
    (exit status, standard output); (None, "") when it did not end in time."""
    try:
        done = subprocess.run([WINE, program, *args], capture_output=True, text=True,
                              timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return None, ""
    return done.returncode, done.stdout


def park_wine_pointer():
    """Puts the X pointer of the Wine session where it is inside the Wine
    desktop (1280 x 960 on the 1600 x 1000 screen of scripts/lib/common.sh's
    start_x_session) wherever the window manager puts the desktop, and clear
    of the fake browser. Outside the desktop Wine cannot move it at all; and
    under Wine a window that appears under the X pointer later reports the
    pointer's place as a cursor move of its own, which can take a click sent
    meanwhile elsewhere."""
    h.move_mouse(*X_PARKING)


class BridgeProcess:
    """velmora-bridge and the lines it prints, read on a thread of their own."""

    def __init__(self, bridge, display, fake_browser, log_path):
        self._log = open(log_path, "w", encoding="utf-8")
        self.process = subprocess.Popen(
            [bridge, "--from", display, "--", WINE, fake_browser],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._log, text=True,
            start_new_session=True)
        self.lines = []
        self._changed = threading.Condition()
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self):
        for line in self.process.stdout:
            with self._changed:
                self.lines.append(line.rstrip("\n"))
                self._changed.notify_all()
        with self._changed:
            self._changed.notify_all()

    def wait_line(self, predicate, timeout, start=0):
        """The first line from index `start` on that passes predicate, or None
        after `timeout` seconds or at the bridge's end."""
        with self._changed:
            def found():
                for line in self.lines[start:]:
                    if predicate(line):
                        return line
                return None
            self._changed.wait_for(
                lambda: found() is not None or not self._thread.is_alive(), timeout)
            return found()

    def command(self, line, timeout=30):
        """Relays a command to the fake browser; its answer line or None."""
        with self._changed:
            start = len(self.lines)
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except OSError:  # the bridge has ended
            return None
        return self.wait_line(lambda l: l.startswith(("ok ", "error")), timeout, start)

    def events(self):
        """The replayed events: (log line, outcome) in the order received."""
        with self._changed:
            lines = list(self.lines)
        found = []
        for line in lines:
            m = re.match(r"^event (\S+ \S+) (.+)$", line)
            if m:
                found.append((m.group(1), m.group(2)))
        return found

    def stop(self):
        if self.process is None:
            return
        # The end of its input ends the bridge, which closes the fake browser
        # and lets go of anything it held in Chromium.
        try:
            self.process.stdin.close()
        except OSError:
            pass
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            h.stop_process_group(self.process, always_kill=True)
        self._thread.join(timeout=10)
        self.process = None
        self._log.close()


class BridgedGame:
    """Chromium with the practice game at `url` on a display of its own, and
    the bridge to the fake browser under Wine. Add it to the script's parts
    before start(), so that a start that fails half way is stopped too."""

    def __init__(self, bridge, fake_browser, url, page_size=PAGE_SIZE):
        self.bridge_binary = bridge
        self.fake_browser = fake_browser
        self.url = url
        self.page_size = page_size
        self.folder = tempfile.mkdtemp(prefix="velmora-wine-bridge-")
        self.display = None  # Chromium's
        self.browser = None
        self.bridge = None
        self._x = []

    def _spawn(self, args, log_name):
        log = open(os.path.join(self.folder, log_name), "w")
        process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True,
                                   env=dict(os.environ, DISPLAY=self.display or ""))
        log.close()
        self._x.append(process)
        return process

    def _start_x_with_window_manager(self, width, height):
        self.display = self._start_x(width, height)
        # Kiosk mode fills the screen only under a window manager.
        self._spawn(["openbox", "--sm-disable"], "openbox.log")
        if not h.wait_until(lambda: "window id" in self.on_display(
                "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 60):
            xvfb = self._x[0]
            raise h.HarnessError(
                f"openbox did not take {self.display}: {self._log('openbox.log')}; Xvfb "
                + ("runs" if xvfb.poll() is None else f"ended with {xvfb.returncode}") + ": "
                + self._log(f"xvfb{self.display[1:]}.log"))

    def _start_x(self, width, height):
        """Xvfb on a free display number of its own range (the other scripts
        take 90 to 200); the next number when another server took one
        meanwhile."""
        for n in range(210, 260):
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            self.display = f":{n}"
            xvfb = self._spawn(["Xvfb", self.display, "-screen", "0", f"{width}x{height}x24",
                                "-nolisten", "tcp", "+extension", "XTEST", "+extension",
                                "MIT-SHM"], f"xvfb{n}.log")
            if h.wait_until(lambda: xvfb.poll() is not None or subprocess.run(
                    ["xdpyinfo", "-display", self.display],
                    capture_output=True).returncode == 0, 20) and xvfb.poll() is None:
                return self.display
            h.stop_process_group(xvfb, always_kill=True)
            self._x.remove(xvfb)
        raise h.HarnessError("Xvfb did not start on a free display")

    def on_display(self, *args):
        """A program's output, run against Chromium's display."""
        done = subprocess.run(args, capture_output=True, text=True, check=False,
                              env=dict(os.environ, DISPLAY=self.display))
        return done.stdout

    def start(self, timeout=120):
        # On a loaded machine an X server that has just answered has been
        # seen to refuse the window manager: a second server gets one more try.
        for attempt in range(2):
            try:
                self._start_x_with_window_manager(*self.page_size)
                break
            except h.HarnessError:
                for process in reversed(self._x):
                    h.stop_process_group(process, always_kill=True)
                self._x = []
                if attempt == 1:
                    raise
        self.browser = h.Browser(self.url, flags=["--kiosk"], env={"DISPLAY": self.display})
        if not h.wait_until(lambda: self.chromium_title().startswith("Practice | "), timeout, 0.2):
            raise h.HarnessError("the practice game's window did not appear")
        park_wine_pointer()
        self.bridge = BridgeProcess(self.bridge_binary, self.display, self.fake_browser,
                                    os.path.join(self.folder, "bridge.log"))
        if not self.bridge.wait_line(lambda l: l.startswith("ready "), timeout):
            raise h.HarnessError("the bridge did not come up: " + self.bridge_errors())

    def _log(self, name):
        try:
            with open(os.path.join(self.folder, name), encoding="utf-8", errors="replace") as f:
                return f.read().strip()
        except FileNotFoundError:
            return ""

    def bridge_errors(self):
        return self._log("bridge.log")

    def chromium_title(self):
        out = self.on_display("xdotool", "search", "--onlyvisible", "--class", "Chromium")
        for window in out.split():
            title = self.on_display("xdotool", "getwindowname", window).strip()
            if title:
                return title
        return ""

    def where(self):
        """The fake browser's window and page rectangles on the Wine screen,
        ((left, top, right, bottom), (left, top, right, bottom)), or None."""
        m = _WHERE.match(self.bridge.command("where") or "")
        if not m:
            return None
        v = [int(g) for g in m.groups()[2:]]
        return tuple(v[0:4]), tuple(v[4:8])

    def stop(self):
        if self.bridge is not None:
            self.bridge.stop()
            self.bridge = None
        if self.browser is not None:
            self.browser.stop()
            self.browser = None
        for process in reversed(self._x):
            h.stop_process_group(process, always_kill=True)
        self._x = []
        shutil.rmtree(self.folder, ignore_errors=True)


SKIP = 77


class Checks:
    """Named checks, each printed as it is made; the run fails if any did."""

    def __init__(self):
        self.failed = []

    def check(self, name, ok, detail=""):
        print(f"{'PASS' if ok else 'FAIL'} {name}" + ("" if ok else f": {detail}"), flush=True)
        if not ok:
            self.failed.append(name)
        return ok


def run_checks(run, args, extra_tools=()):
    """Runs `run(args, parts, checks)` in the bridged setting, inside the
    caller's Wine session, and gives the exit status: 0 passed, 1 failed,
    77 skipped (no Wine session or a tool missing)."""
    if not os.environ.get("DISPLAY") or not os.environ.get("WINEPREFIX"):
        print("SKIP: no Wine session (DISPLAY and WINEPREFIX)", flush=True)
        return SKIP
    missing = missing_tools() + [t for t in extra_tools if shutil.which(t) is None]
    if missing:
        print(f"SKIP: missing {', '.join(missing)}", flush=True)
        return SKIP

    checks = Checks()
    with h.started_parts() as parts:
        try:
            run(args, parts, checks)
        except h.HarnessError as error:
            checks.check("the bridged game comes up", False, str(error))
        if checks.failed and parts and parts[0].bridge is not None:
            print("bridge:", parts[0].bridge_errors() or "(nothing on its standard error)",
                  flush=True)
    print("FAILED: " + "; ".join(checks.failed) if checks.failed else "passed", flush=True)
    return 1 if checks.failed else 0
