"""Runs the assistant against the practice game in a real Chromium on an X display.

Shared by the end-to-end tests (e2e_tests.py, desktop_matrix.py), the
installation test and the demo, usage and soak runs. Python 3 standard
library only; the X side goes through xdotool and xwininfo, and every
click and hold made here is a real XTEST event, as a user's would be.

Ownership: a Browser or Assistant owns its process (group) and its temporary
folder; stop() ends the process and removes the folder, and is safe to call
twice. Failure behaviour: waits return False (or None) after their bound;
HarnessError reports a set-up that cannot go on.
"""

import contextlib
import datetime
import fcntl
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import threading
import time

MAIN_CAPTION = "Velmora 1.9 - Ruvo version"
# The skinned client area; a menu bar, when there is one, lies above it in
# the window's client area.
CLIENT_SIZE = (227, 328)
# Client-area rectangles (left, top, width, height) of the main window's buttons.
BUTTONS = {
    "show_hint": (8, 238, 94, 29),
    "play_hint": (8, 266, 94, 29),
    "autoplay": (126, 238, 94, 29),
    "collapse": (126, 266, 94, 29),
}
# Where the hint display sits in the client area, and its size.
DISPLAY_RECT = (8, 11, 220, 180)

# Run as root Chromium needs --no-sandbox, and then --test-type, or a warning
# bar about the flag pushes the page down; a user's browser keeps its sandbox.
ROOT_BROWSER_FLAGS = ["--no-sandbox", "--test-type"]
BROWSER_FLAGS = [
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--force-color-profile=srgb",
]

# What the harness runs: xdotool and xwininfo for windows and the pointer,
# xprop for window frames, ffmpeg for pictures of the screen.
TOOLS = ("xdotool", "xwininfo", "xprop", "ffmpeg")

MONITORING = "Monitoring game..."
PLAYING = "Playing..."
THINKING = "Thinking..."
NOT_FOUND = "Game Not Found"


class HarnessError(Exception):
    pass


def run(args, check=True):
    done = subprocess.run(args, capture_output=True, text=True, check=False)
    if check and done.returncode != 0:
        raise HarnessError(f"{' '.join(args)}: {done.stderr.strip()}")
    return done.stdout


def stop_process_group(process, always_kill=False):
    """Asks the process group of `process` to end, waits up to 5 s, then
    kills it (at once after the wait with always_kill, else only if it is
    still running)."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        process.wait(timeout=5)
        if not always_kill:
            return
    except subprocess.TimeoutExpired:
        pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def log(message):
    """A line of a script's progress (demo, usage, soak)."""
    print(f"== {message}", flush=True)


@contextlib.contextmanager
def started_parts(lock_display=False):
    """A list for what a script starts (browsers, the assistant), each ended in
    reverse order however the script ends, SIGTERM and Ctrl-C included. A
    display that is already gone does not keep the others from ending. With
    lock_display the display is the script's alone meanwhile: the pointer and
    the focus are shared by everything on it."""

    def interrupted(signum, _frame):
        raise SystemExit(128 + signum)

    lock = DisplayLock(os.environ["DISPLAY"]) if lock_display else None
    signal.signal(signal.SIGTERM, interrupted)
    signal.signal(signal.SIGINT, interrupted)
    parts = []
    try:
        yield parts
    finally:
        for part in reversed(parts):
            try:
                part.stop()
            except HarnessError as error:
                print(f"while stopping: {error}", flush=True)
        if lock is not None:
            lock.release()


def run_script(body, args, lock_display=False):
    """body(args, parts) within started_parts; its exit status, or 1 after
    logging the HarnessError of a part that could not be started."""
    with started_parts(lock_display) as parts:
        try:
            return body(args, parts)
        except HarnessError as error:
            log(str(error))
            return 1


def missing_tools(others=()):
    """The programs of `others` and of TOOLS that are not installed."""
    return [t for t in dict.fromkeys((*others, *TOOLS)) if shutil.which(t) is None]


def process_status(pid, key, task=None):
    """A figure of /proc/PID/status as a number: VmRSS and VmHWM in kB,
    Threads; with `task`, of that thread's own status
    (voluntary_ctxt_switches)."""
    path = f"/proc/{pid}/status" if task is None else f"/proc/{pid}/task/{task}/status"
    with open(path, encoding="ascii") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    raise HarnessError(f"no {key} for process {pid}")


def wait_until(predicate, timeout, interval=0.1):
    """Polls predicate until it returns a true value or timeout seconds pass.

    Bounds are generous: they only stop a hung run, they never measure speed.
    """
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= end:
            return value
        time.sleep(interval)


class DisplayLock:
    """Keeps X tests of parallel test processes apart: the pointer, the focus
    and the stacking order are shared by everything on one display. The same
    lock file as the platform's X tests."""

    def __init__(self, display):
        name = "".join(c if c.isalnum() else "_" for c in display)
        self._fd = os.open(f"/tmp/velmora-x11-test{name}.lock", os.O_RDWR | os.O_CREAT, 0o666)
        fcntl.flock(self._fd, fcntl.LOCK_EX)

    def release(self):
        if self._fd is not None:
            os.close(self._fd)
            self._fd = None


# ---------------------------------------------------------------- X helpers


def find_windows(name_pattern):
    out = run(["xdotool", "search", "--onlyvisible", "--name", name_pattern], check=False)
    return [int(w) for w in out.split()]


def window_name(window):
    return run(["xdotool", "getwindowname", str(window)], check=False).strip()


def client_geometry(window):
    """(x, y, width, height) of the window's client area on the screen, or None."""
    out = run(["xwininfo", "-id", str(window)], check=False)
    fields = {}
    for key, label in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                       ("w", "Width"), ("h", "Height")):
        m = re.search(rf"{label}:\s+(-?\d+)", out)
        if not m:
            return None
        fields[key] = int(m.group(1))
    return fields["x"], fields["y"], fields["w"], fields["h"]


def frame_geometry(window):
    """(x, y, width, height) of the window with its frame, as the window
    manager reports it (_NET_FRAME_EXTENTS), or None."""
    client = client_geometry(window)
    if client is None:
        return None
    out = run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check=False)
    m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    left, right, top, bottom = (int(v) for v in m.groups()) if m else (0, 0, 0, 0)
    x, y, w, h = client
    return x - left, y - top, w + left + right, h + top + bottom


def active_window():
    out = run(["xdotool", "getactivewindow"], check=False).strip()
    return int(out) if out.isdigit() else None


def activate(window, timeout=10):
    """Asks the window manager to bring the window to the front; whether it
    is in front within `timeout` seconds."""
    run(["xdotool", "windowactivate", str(window)], check=False)
    return wait_until(lambda: active_window() == window, timeout, 0.05)


def move_mouse(x, y):
    run(["xdotool", "mousemove", "--sync", str(x), str(y)])


# Screen positions of the presses made here, so that a recording of every
# press on the display can tell them from the assistant's.
OWN_PRESSES = []


def click(x, y):
    """A real click through XTEST at screen position (x, y)."""
    move_mouse(x, y)
    OWN_PRESSES.append((x, y))
    run(["xdotool", "click", "1"])


def mouse_down(x, y):
    move_mouse(x, y)
    OWN_PRESSES.append((x, y))
    run(["xdotool", "mousedown", "1"])


def mouse_up(check=True):
    run(["xdotool", "mouseup", "1"], check=check)


# ---------------------------------------------------------------- the game


def parse_title(title):
    """The practice game's figures from its window title, or None."""
    if not title.startswith("Practice | "):
        return None
    fields = dict(re.findall(r"(\w+)=(\w+)", title))
    if "screen" not in fields:
        return None
    return {k: (v if k == "screen" else int(v)) for k, v in fields.items()}


def practice_url(source_dir, **params):
    page = os.path.join(source_dir, "practice", "index.html")
    query = "&".join(f"{k}={v}" for k, v in params.items() if v is not None)
    return "file://" + page + ("?" + query if query else "")


def find_browser_binary():
    for name in ("chromium", "chromium-browser", "google-chrome", "google-chrome-stable",
                 "microsoft-edge", "brave-browser", "vivaldi-stable"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """Chromium showing the practice game, in its own process group and with a
    fresh profile."""

    def __init__(self, url, position=(0, 0), size=(900, 740), binary=None, flags=(), env=None,
                 log_path=None):
        """With `log_path` the browser's log, with the page's console lines,
        goes to that file (the caller's)."""
        self.url = url
        self.profile = tempfile.mkdtemp(prefix="velmora-chromium-")
        binary = binary or find_browser_binary()
        if binary is None:
            raise HarnessError("no Chromium-family browser found")
        extra_flags = flags
        flags = (ROOT_BROWSER_FLAGS if os.geteuid() == 0 else []) + BROWSER_FLAGS
        flags += list(extra_flags)
        if log_path is not None:
            flags += ["--enable-logging=stderr", "--v=0"]
        args = [binary, *flags, f"--user-data-dir={self.profile}",
                f"--window-position={position[0]},{position[1]}",
                f"--window-size={size[0]},{size[1]}", url]
        # Its chatter about the missing session bus would bury the output.
        environment = dict(os.environ, **(env or {}))
        self.log_path = log_path
        stderr = subprocess.DEVNULL
        if log_path is not None:
            stderr = open(log_path, "w", encoding="utf-8")
        try:
            self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=stderr,
                                            start_new_session=True, env=environment)
        finally:
            if stderr is not subprocess.DEVNULL:
                stderr.close()
        self.window = None

    def page_events(self):
        """The practice game's own lines about the pointer events it got and
        what it did with them (the page's log=1), without Chromium's
        prefix; empty without a log."""
        if self.log_path is None:
            return []
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        return re.findall(r'"(practice-event [^"]*)"', text)

    def wait_for_window(self, timeout=60):
        def found():
            for w in find_windows(r"^Practice \| screen="):
                return w
            return None
        self.window = wait_until(found, timeout, 0.2)
        return self.window

    def title(self):
        return window_name(self.window) if self.window else ""

    def figures(self):
        return parse_title(self.title())

    def result_shown(self, levels=0):
        """Whether the game shows a result screen (a level won or lost) with
        at least `levels` levels ended."""
        f = self.figures()
        return (bool(f) and f["screen"] in ("won", "lost")
                and f.get("won", 0) + f.get("lost", 0) >= levels)

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.process is not None:
            # The browser's helper processes share its group: end them all.
            stop_process_group(self.process, always_kill=True)
            self.process = None
        shutil.rmtree(self.profile, ignore_errors=True)

    def kill(self):
        """Ends the browser at once, as a crash would: no chance to close its
        windows, which vanish when the X server drops its connection."""
        if self.process is not None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
            self.process = None
        shutil.rmtree(self.profile, ignore_errors=True)


@contextlib.contextmanager
def session_bus():
    """A session bus of its own for what starts inside, named in
    DBUS_SESSION_BUS_ADDRESS: through it the browser and the assistant's
    page-area helper find the accessibility bus, which at-spi2-core's bus
    launcher starts on demand."""
    out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                          "--print-pid=1"], capture_output=True, text=True, check=True).stdout
    address, pid = out.split("\n")[:2]
    before = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address.strip()
    try:
        yield
    finally:
        if before is None:
            os.environ.pop("DBUS_SESSION_BUS_ADDRESS", None)
        else:
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = before
        with contextlib.suppress(ProcessLookupError, ValueError):
            os.kill(int(pid), signal.SIGTERM)


# ---------------------------------------------------------------- the assistant


def write_settings(path, speed=5, always_hint=None):
    lines = ["[SPEED]", f"PlaySpeed:={speed}"]
    if always_hint is not None:
        lines += ["[GENERAL]", f"AlwaysHint:={1 if always_hint else 0}"]
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


_LOG_LINE = re.compile(r"^(\S+) ([\w-]+) ?(.*)$")
_LOG_FIELD = re.compile(r'(\w+)=("(?:[^"\\]|\\.)*"|\S*)')


def parse_log_time(stamp):
    """Seconds since the epoch of a log line's local time stamp."""
    return datetime.datetime.fromisoformat(stamp).timestamp()


def parse_log(text):
    """The activity log as a list of dicts: t (epoch seconds), kind, and the
    line's fields (text unquoted; games, wins, kind as ints; targets as a
    list of points)."""
    entries = []
    for line in text.splitlines():
        m = _LOG_LINE.match(line)
        if not m:
            continue
        try:
            t = parse_log_time(m.group(1))
        except ValueError:
            continue
        entry = {"t": t, "what": m.group(2), "line": line}
        for key, value in _LOG_FIELD.findall(m.group(3)):
            if value.startswith('"'):
                value = re.sub(r"\\(.)", r"\1", value[1:-1])
            entry[key] = value
        for key in ("games", "wins", "index"):
            if key in entry:
                entry[key] = int(entry[key])
        if "targets" in entry:
            entry["targets"] = [tuple(int(v) for v in p.split(","))
                                for p in entry["targets"].split(";") if "," in p]
        entries.append(entry)
    return entries


class Assistant:
    """velmora with a fresh settings file and an activity log of its own."""

    def __init__(self, binary, speed=5, always_hint=None, workdir=None):
        self.workdir = workdir or tempfile.mkdtemp(prefix="velmora-run-")
        self._own_workdir = workdir is None
        self.settings = os.path.join(self.workdir, "Tarnwick.ini")
        self.log_path = os.path.join(self.workdir, "activity.log")
        write_settings(self.settings, speed, always_hint)
        env = dict(os.environ, VELMORA_SETTINGS=self.settings, VELMORA_ACTIVITY_LOG=self.log_path)
        self.output = open(os.path.join(self.workdir, "velmora.out"), "w", encoding="utf-8")
        self.process = subprocess.Popen([binary], env=env, stdout=self.output,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        self.window = None

    def wait_for_window(self, timeout=30):
        def found():
            for w in find_windows("^" + re.escape(MAIN_CAPTION) + "$"):
                geometry = client_geometry(w)
                # On a scaled screen the toolkit draws the window larger.
                if geometry and geometry[2] >= CLIENT_SIZE[0] and geometry[3] >= CLIENT_SIZE[1]:
                    return w
            return None
        self.window = wait_until(found, timeout, 0.2)
        return self.window

    def place(self, x, y):
        """Moves the window (its frame's top-left corner) to x, y, as a user
        dragging it there would; only cases about the window's placement do."""
        run(["xdotool", "windowmove", "--sync", str(self.window), str(x), str(y)], check=False)

    def wait_settled(self, timeout=20, still=1.5):
        """Waits until the window has stayed put for `still` seconds: it moves
        itself out of the game's area when it finds the game. Its frame
        geometry then, or None."""
        last = [frame_geometry(self.window), time.monotonic()]

        def settled():
            now = frame_geometry(self.window)
            if now != last[0]:
                last[0], last[1] = now, time.monotonic()
                return None
            return now if time.monotonic() - last[1] >= still else None
        return wait_until(settled, timeout, 0.1)

    def placements(self):
        return [e for e in self.log() if e["what"] == "placed"]

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return parse_log(f.read())
        except FileNotFoundError:
            return []

    def statuses(self, index=0):
        return [e for e in self.log() if e["what"] == "status" and e.get("index") == index]

    def status(self, index=0):
        s = self.statuses(index)
        return s[-1]["text"] if s else None

    def moves(self):
        return [e for e in self.log() if e["what"] == "moves"]

    def games(self):
        return [e for e in self.log() if e["what"] == "game"]

    def counters(self):
        """(games, wins) from the last counted game, (0, 0) before any."""
        g = self.games()
        return (g[-1]["games"], g[-1]["wins"]) if g else (0, 0)

    def wait_status(self, text, timeout):
        return wait_until(lambda: self.status(0) == text, timeout, 0.1)

    def _skin(self):
        """Screen position of the skinned client area's top-left corner,
        below the menu bar, and how much larger than designed the window is
        drawn (1 at 96 dpi), from one look at the window."""
        x, y, w, hgt = client_geometry(self.window)
        scale = w / CLIENT_SIZE[0]
        return x, y + hgt - round(CLIENT_SIZE[1] * scale), scale

    def skin_origin(self):
        """Screen position of the skinned client area's top-left corner."""
        return self._skin()[:2]

    def button_centre(self, name):
        x, y, s = self._skin()
        left, top, width, height = BUTTONS[name]
        return x + round((left + width / 2) * s), y + round((top + height / 2) * s)

    def press(self, name):
        """Presses a button as a user would: a real click on it."""
        click(*self.button_centre(name))

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.process is not None:
            stop_process_group(self.process)
            self.process = None
            self.output.close()
            # Killed between the press and the release of one of its clicks
            # (it ends through its event loop when asked, but may not have
            # been asked), it would leave the button held for everyone after
            # it on this display. A display that is already gone needs nothing.
            mouse_up(check=False)
        if self._own_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)


def start_game_and_assistant(parts, velmora, url, speed, workdir=None):
    """The practice game at `url` in Chromium, then velmora started as a user
    starts it (nothing moves its window: it moves itself out of the game's
    way), both added to `parts`. Returns (browser, assistant) once velmora
    has found the game and its window has come to rest; HarnessError says
    which part did not come up."""
    browser = Browser(url)
    parts.append(browser)
    if not browser.wait_for_window(90):
        raise HarnessError("the practice game's window did not appear")
    assistant = Assistant(velmora, speed=speed, workdir=workdir)
    parts.append(assistant)
    if not assistant.wait_for_window(60):
        raise HarnessError("velmora's window did not appear")
    if not assistant.wait_status(MONITORING, 90):
        raise HarnessError(f"velmora did not find the game (status {assistant.status()!r})")
    assistant.wait_settled()
    return browser, assistant


# ---------------------------------------------------------------- pictures


def x11grab(x, y, w, h, rate, window=None):
    """ffmpeg's command up to its input: the rectangle (x, y, w, h) of the
    screen filmed at `rate` frames a second. With `window`, x and y are
    inside that window and its own contents are read (under XWayland the
    screen as a whole reads black)."""
    source = ["-window_id", str(window)] if window is not None else []
    return ["ffmpeg", "-loglevel", "error", "-f", "x11grab", *source, "-framerate", str(rate),
            "-video_size", f"{w}x{h}", "-i", f"{os.environ['DISPLAY']}+{x},{y}"]


class Film:
    """Keeps filming a rectangle of the screen through ffmpeg's X11 grabber
    until stop(); frames are kept raw (rgb24) with the time they arrived, and
    looked at only afterwards, so that the filming keeps its pace.

    Ownership: owns the ffmpeg process and its reader thread."""

    def __init__(self, x, y, w, h, rate=20):
        self.size = (w, h)
        self.frames = []  # (time.time(), bytes)
        self.process = subprocess.Popen(
            x11grab(x, y, w, h, rate) + ["-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self):
        n = self.size[0] * self.size[1] * 3
        while True:
            data = self.process.stdout.read(n)
            if len(data) < n:
                return
            self.frames.append((time.time(), data))

    def wait_for_frames(self, count, timeout=30):
        return wait_until(lambda: len(self.frames) >= count, timeout, 0.05)

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self._thread.join(timeout=10)
            self.process = None
        return self.frames


def grab(x, y, w, h, frames=1, rate=10, window=None):
    """Screen pictures of a rectangle through ffmpeg's X11 grabber, as a
    list of (width, height, rgb bytes); `window` as for x11grab()."""
    out = subprocess.run(
        x11grab(x, y, w, h, rate, window)
        + ["-frames:v", str(frames), "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
        capture_output=True, check=False)
    size = w * h * 3
    data = out.stdout
    return [(w, h, data[i:i + size]) for i in range(0, len(data) - size + 1, size)]


# Where the board lies around the game-area origin (the centre of the
# corner picture), left, top, right, bottom exclusive: the picture the
# assistant reads and must never cover on its own.
BOARD_FROM_ORIGIN = (-184, 8, 606, 549)
CORNER_PICTURES = (157, 177, 180, 183, 186)


def bmp_rows(path):
    """The rows of a 24-bit BMP, top first, as rgb bytes."""
    with open(path, "rb") as f:
        data = f.read()
    offset = int.from_bytes(data[10:14], "little")
    w = int.from_bytes(data[18:22], "little", signed=True)
    hgt = int.from_bytes(data[22:26], "little", signed=True)
    stride = (w * 3 + 3) // 4 * 4
    rows = []
    for row in range(abs(hgt)):
        start = offset + row * stride
        bgr = data[start:start + 3 * w]
        rows.append(bytes(b for i in range(0, len(bgr), 3) for b in (bgr[i + 2], bgr[i + 1], bgr[i])))
    return rows[::-1] if hgt > 0 else rows


def find_game_origin(source_dir, window):
    """The screen position of the game-area origin in the browser window,
    found from the corner picture on the screen itself (not from what the
    assistant says), or None."""
    area = client_geometry(window)
    if area is None:
        return None
    x, y, w, hgt = area
    shots = grab(0, 0, w, hgt, window=window)
    if not shots:
        return None
    _, _, data = shots[0]
    for picture in CORNER_PICTURES:
        rows = bmp_rows(os.path.join(source_dir, "res", "pictures", f"{picture}.bmp"))
        at = data.find(rows[0])
        while at >= 0:
            if at % 3 == 0:
                px, py = (at // 3) % w, (at // 3) // w
                if all(data[((py + i) * w + px) * 3:((py + i) * w + px) * 3 + len(r)] == r
                       for i, r in enumerate(rows)):
                    return x + px + len(rows[0]) // 6, y + py + len(rows) // 2
            at = data.find(rows[0], at + 1)
    return None


def board_rect(origin):
    """(left, top, right, bottom) of the board on the screen, right and
    bottom exclusive."""
    ox, oy = origin
    left, top, right, bottom = BOARD_FROM_ORIGIN
    return ox + left, oy + top, ox + right, oy + bottom


def overlaps(a, b):
    """Whether two (left, top, right, bottom) rectangles share a pixel."""
    return min(a[2], b[2]) > max(a[0], b[0]) and min(a[3], b[3]) > max(a[1], b[1])


def frame_rect(window):
    """(left, top, right, bottom) of the window with its frame, or None."""
    g = frame_geometry(window)
    return (g[0], g[1], g[0] + g[2], g[1] + g[3]) if g else None


# ---------------------------------------------------------------- button events


class ButtonRecorder:
    """Every mouse button press and release the X server processes, with the
    pointer's screen position, whoever sent it: a client of the RECORD
    extension, spoken directly over the display's socket. The assistant's
    clicks, the test's own and a user's all pass through here, so a click
    outside the game window cannot go unseen.

    Ownership: owns its two X connections; stop() closes them.
    Failure behaviour: start() raises HarnessError when the display or the
    extension is missing; events arrive on a thread of their own.
    """

    _ALL_CLIENTS = 3
    _BUTTON_PRESS, _BUTTON_RELEASE = 4, 5

    def __init__(self, display):
        self.display = display
        self.events = []  # (kind "press"/"release", button, x, y, time.time() on arrival)
        self._lock = threading.Lock()
        self._control = self._data = None
        self._thread = None

    def _connect(self):
        number = self.display.split(":")[1].split(".")[0]
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.connect(f"/tmp/.X11-unix/X{number}")
        s.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = _read_exact(s, 8)
        extra = _read_exact(s, struct.unpack_from("<H", head, 6)[0] * 4)
        if head[0] != 1:
            raise HarnessError(f"X connection refused: {extra[:40]!r}")
        base, _mask = struct.unpack_from("<II", extra, 4)
        return s, base

    def start(self):
        self._control, base = self._connect()
        self._data, _ = self._connect()
        name = b"RECORD"
        pad = (4 - len(name) % 4) % 4
        self._control.sendall(struct.pack("<BxHHxx", 98, 2 + (len(name) + pad) // 4, len(name))
                              + name + b"\0" * pad)
        reply = _read_reply(self._control)
        if not reply[8]:
            raise HarnessError("the X server has no RECORD extension")
        opcode = reply[9]
        self._opcode = opcode
        self._control.sendall(struct.pack("<BBHHH", opcode, 0, 2, 1, 13))
        _read_reply(self._control)
        self._context = base | 1
        # One range: device events from ButtonPress to ButtonRelease.
        record_range = struct.pack("<BBBBBBHHBBHHBBBBBBBB", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, self._BUTTON_PRESS, self._BUTTON_RELEASE, 0, 0, 0, 0)
        self._control.sendall(struct.pack("<BBHIBxxxII", opcode, 1, 5 + 1 + 6, self._context, 0,
                                          1, 1)
                              + struct.pack("<I", self._ALL_CLIENTS) + record_range)
        # A round trip, so that the context exists before the data connection uses it.
        self._control.sendall(struct.pack("<BBHHH", opcode, 0, 2, 1, 13))
        _read_reply(self._control)
        self._data.sendall(struct.pack("<BBHI", opcode, 5, 2, self._context))
        started = threading.Event()
        self._thread = threading.Thread(target=self._receive, args=(started,), daemon=True)
        self._thread.start()
        if not started.wait(10):
            raise HarnessError("RECORD did not start")
        return self

    def _receive(self, started):
        try:
            while True:
                reply = _read_reply(self._data)
                category = reply[1]
                if category == 4:  # start of data
                    started.set()
                elif category == 5:  # end of data
                    return
                elif category == 0:  # from the server: the events
                    data = reply[32:]
                    for i in range(0, len(data) - 31, 32):
                        kind = data[i] & 0x7F
                        if kind in (self._BUTTON_PRESS, self._BUTTON_RELEASE):
                            x, y = struct.unpack_from("<hh", data, i + 20)
                            with self._lock:
                                self.events.append(("press" if kind == self._BUTTON_PRESS
                                                    else "release", data[i + 1], x, y,
                                                    time.time()))
        except (OSError, HarnessError):
            return

    def snapshot(self):
        with self._lock:
            return list(self.events)

    def mark(self):
        """The number of events so far, to cut the list later."""
        with self._lock:
            return len(self.events)

    def stop(self):
        for s in (self._data, self._control):
            if s is not None:
                try:
                    s.close()
                except OSError:
                    pass
        self._data = self._control = None


def _read_exact(s, n):
    data = b""
    while len(data) < n:
        chunk = s.recv(n - len(data))
        if not chunk:
            raise HarnessError("X connection closed")
        data += chunk
    return data


def _read_reply(s):
    """One 32-byte reply with its extra data; errors raise."""
    head = _read_exact(s, 32)
    if head[0] == 0:
        raise HarnessError(f"X error {head[1]}")
    if head[0] != 1:
        return head  # an event: not expected on these connections
    length = struct.unpack_from("<I", head, 4)[0]
    return head + _read_exact(s, length * 4)
