#!/usr/bin/env python3
"""The assistant on the Linux desktops people run: one X server of its own
per desktop, with one window manager (or none, or GNOME's mutter running
Wayland with XWayland for its X clients), the practice game in Chromium and
velmora, which must find the game and win a short level.

    desktop_matrix.py --velmora BUILD/src/ui/velmora --source SOURCE_DIR
                      [--scale S] DESKTOP

With --scale the display's Xft.dpi says the screen is scaled by S, as a
desktop's display settings do, and Chromium draws the page at that scale.

Exit status 0 passes, 1 fails, 77 skips (the desktop's programs or the
browser are not installed).
"""

import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_harness as h  # noqa: E402
import e2e_tests as e2e  # noqa: E402

SKIP = 77
SCREEN = "1600x1000"

# twm waits for a click to place each window unless told to take the
# program's own position.
TWM_CONFIG = 'RandomPlacement\nUsePPosition "on"\nNoGrabServer\n'
# i3 tiles by default, which halves a 1600-pixel screen below the page the
# game needs; users who play in a browser window float it.
I3_CONFIG = "font pango:monospace 8\nfor_window [class=\".*\"] floating enable\n"

# The window manager's command, a config file it takes, and whether it
# speaks EWMH (and so says on the root when it is ready). xfwm4 reads its
# settings over the session bus (xfconf) and manages nothing without one, as
# an Xfce session always has one; it gets a bus of its own.
DESKTOPS = {
    "openbox": (["openbox", "--sm-disable"], None, True),
    "xfwm4": (["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"],
              None, True),
    "icewm": (["icewm"], None, True),
    "fluxbox": (["fluxbox"], None, True),
    "i3": (["i3", "-c", "{config}"], I3_CONFIG, True),
    "twm": (["twm", "-f", "{config}"], TWM_CONFIG, False),
    "none": (None, None, False),
    "mutter": (None, None, True),  # Wayland with XWayland: started below
}


def read_display_number(fd, seconds):
    """The number Xvfb writes once it listens, or None when it does not in time."""
    text = b""
    deadline = time.monotonic() + seconds
    while not text.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return None
        chunk = os.read(fd, 16)
        if not chunk:
            return None
        text += chunk
    return text.decode().strip()


def display_answers(display):
    return subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def wm_ready(display):
    out = subprocess.run(["xprop", "-display", display, "-root", "_NET_SUPPORTING_WM_CHECK"],
                         capture_output=True, text=True).stdout
    return "window id" in out


class Desktop:
    """The processes of one desktop, each in a process group of its own."""

    def __init__(self):
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix="velmora-desktop-")
        self.display = None

    def spawn(self, args, log_name, env=None, pass_fds=()):
        log = open(os.path.join(self.folder, log_name), "w")
        process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, env=env, pass_fds=pass_fds)
        self.processes.append(process)
        return process

    def log_tail(self, log_name, size=600):
        """The end of a process's output, for a failure's message."""
        try:
            with open(os.path.join(self.folder, log_name), "rb") as f:
                f.seek(0, os.SEEK_END)
                f.seek(max(0, f.tell() - size))
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def start_x(self, name):
        command, config, ewmh = DESKTOPS[name]
        # Xvfb picks the display number itself and says which: a number
        # chosen here from the sockets present could be taken by a run beside
        # this one before its server starts, and then two desktops share one.
        read_end, write_end = os.pipe()
        try:
            try:
                # -noreset: the server would otherwise reset when its last
                # client leaves, and a window manager that connects while it
                # does is refused ("cannot open display"); the readiness
                # check below is such a client, every tenth of a second.
                self.spawn(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0",
                            SCREEN + "x24", "-nolisten", "tcp", "+extension", "XTEST",
                            "+extension", "MIT-SHM"], "xvfb.log", pass_fds=(write_end,))
            finally:
                os.close(write_end)
            number = read_display_number(read_end, 20)
        finally:
            os.close(read_end)
        if number is None:
            raise h.HarnessError("Xvfb did not start")
        self.display = f":{number}"
        if command is None:
            return
        config_path = os.path.join(self.folder, "wm.conf")
        if config is not None:
            with open(config_path, "w") as f:
                f.write(config)
        args = [a.replace("{config}", config_path) for a in command]
        self.spawn(args, "wm.log", env=dict(os.environ, DISPLAY=self.display))
        if ewmh:
            if not h.wait_until(lambda: wm_ready(self.display), 90, 0.1):
                raise h.HarnessError(f"{name} did not take the display; its output ended: "
                                     f"{self.log_tail('wm.log')!r}")
        else:
            time.sleep(1.5)  # no EWMH: nothing on the root says it is ready

    def start_mutter(self):
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        # mutter hands the program it runs the X display and the key to it
        # (XWayland asks for authorisation): that program writes them down and
        # lets this machine's local clients in, as the test's own X client
        # (the press recorder) speaks the protocol without a key.
        session_env = os.path.join(self.folder, "session.env")
        self.spawn(["dbus-run-session", "--", "mutter", "--headless", "--wayland",
                    "--virtual-monitor", SCREEN, "--", "sh", "-c",
                    f'xhost +local: >/dev/null && env > "{session_env}.part" && '
                    f'mv "{session_env}.part" "{session_env}" && exec sleep 86400'],
                   "mutter.log", env=env)

        def session_variables():
            try:
                with open(session_env, errors="replace") as f:
                    pairs = [line.rstrip("\n").split("=", 1) for line in f if "=" in line]
            except FileNotFoundError:
                return None
            return dict(pairs)
        variables = h.wait_until(session_variables, 30, 0.2)
        if not variables or "DISPLAY" not in variables:
            raise h.HarnessError("mutter started no XWayland display")
        self.display = variables["DISPLAY"]
        if "XAUTHORITY" in variables:
            os.environ["XAUTHORITY"] = variables["XAUTHORITY"]
        if not h.wait_until(lambda: display_answers(self.display), 30, 0.2):
            raise h.HarnessError(f"XWayland on {self.display} does not answer")

    def stop(self):
        for process in reversed(self.processes):
            h.stop_process_group(process, always_kill=True)
        shutil.rmtree(self.folder, ignore_errors=True)


def needed_programs(name, scale):
    command = DESKTOPS[name][0]
    programs = ["Xvfb", "xdpyinfo", "xprop"]
    if scale != 1:
        programs.append("xrdb")
    if name == "mutter":
        programs = ["mutter", "dbus-run-session", "Xwayland", "xdpyinfo", "xhost"]
    elif command is not None:
        programs += [word for word in command if not word.startswith("-") and "{" not in word]
    return programs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--game-events", metavar="FILE",
                        help="keep the browser's log, with the game's own line for each pointer "
                             "event, in FILE (by default it is shown only when the case fails)")
    parser.add_argument("desktop", choices=sorted(DESKTOPS))
    args = parser.parse_args()
    missing = h.missing_tools(needed_programs(args.desktop, args.scale))
    if missing or h.find_browser_binary() is None:
        print(f"skipped: not installed: {', '.join(missing) or 'a Chromium-family browser'}")
        return SKIP
    desktop = Desktop()
    if not args.game_events:
        args.game_events = os.path.join(desktop.folder, "browser.log")
    try:
        if args.desktop == "mutter":
            desktop.start_mutter()
        else:
            desktop.start_x(args.desktop)
        e2e.note(f"{args.desktop} on {desktop.display}")
        os.environ["DISPLAY"] = desktop.display
        if args.scale == 1:
            e2e.play_short_level(args, args.desktop, seed=31)
        else:
            e2e.play_scaled(args, args.scale, "dpi", win=True)
    except (e2e.Failure, h.HarnessError) as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        desktop.stop()
    print("passed")
    return 0


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
