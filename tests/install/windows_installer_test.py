#!/usr/bin/env python3
"""The Windows release under Wine: scripts/package windows from the Windows
build, the zip's contents, then the installer's round trip in the Wine
prefix of the running session (WINEPREFIX): a silent install (/S) puts the
files into Program Files with a Start-menu folder, the installed
velmora-cli.exe runs, the installed velmora.exe (when the build has it)
shows its window and ends when the window is closed, and the silent
uninstall removes what was installed while the user's settings in
%APPDATA%\\Velmora stay.

Exit status 0 passes, 1 fails, 77 skips (saying why)."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

SKIP = 77


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(args, check_status=True):
    done = subprocess.run(args, capture_output=True, text=True, check=False)
    if check_status and done.returncode != 0:
        raise Failure(f"{' '.join(args)} ended with {done.returncode}:\n{done.stdout}{done.stderr}")
    return done


class Wine:
    def __init__(self, wine):
        self.wine = wine

    def run(self, args, check_status=True):
        return run([self.wine] + args, check_status)

    def unix_path(self, windows_path):
        return self.run(["winepath", "-u", windows_path]).stdout.strip()

    def variable(self, name):
        # cmd echoes the name back when the variable is unset.
        value = self.run(["cmd", "/c", f"echo %{name}%"]).stdout.strip()
        check(value and value != f"%{name}%", f"%{name}% is not set under Wine")
        return value


def wait_until(condition, what, seconds=180):
    # The uninstaller copies itself away and works on after its first
    # process has ended; this only waits for it.
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting: {what}")
        time.sleep(0.5)


MAIN_CAPTION = "Velmora 1.9 - Ruvo version"
# A window made from a dialog template.
DIALOG_CLASS = "#32770"


def check_program_window(wine, program, window_tool):
    """Starts the installed velmora.exe as a user would, finds its main
    window by title through the window system, then closes it as its close
    box does: the program must end by itself, successfully."""
    process = subprocess.Popen([wine.wine, program], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        found = {}

        def window_up():
            done = wine.run([window_tool, "find", MAIN_CAPTION], check_status=False)
            found["out"] = done.stdout
            return done.returncode == 0
        wait_until(window_up, f"the installed velmora.exe's window {MAIN_CAPTION!r}", 120)
        m = re.search(r"^class (\S+)$", found["out"], re.M)
        check(m is not None and m.group(1) == DIALOG_CLASS,
              f"the installed velmora.exe's window: {found['out']!r}")
        client = re.search(r"^client (-?\d+),(-?\d+),(-?\d+),(-?\d+)$", found["out"], re.M)
        check(client is not None and int(client.group(3)) - int(client.group(1)) >= 227,
              f"the installed velmora.exe's window has no skin-wide client area: {found['out']!r}")
        closed = wine.run([window_tool, "close", MAIN_CAPTION], check_status=False)
        check(closed.returncode == 0, f"the installed velmora.exe's window stays: {closed.stdout}")
        try:
            status = process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise Failure("the installed velmora.exe did not end when its window closed")
        check(status == 0, f"the installed velmora.exe ended with {status}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def test(args):
    wine = Wine(args.wine)
    with tempfile.TemporaryDirectory(prefix="velmora-windows-release-") as out:
        made = run([os.path.join(args.source, "scripts", "package"), "windows",
                    "--build-dir", args.build, "--out", out])
        zip_path, setup_path = made.stdout.strip().splitlines()[-2:]
        name = f"velmora-{args.version}-windows-x64"
        check(os.path.basename(zip_path) == f"{name}.zip", f"zip named {zip_path}")
        check(os.path.basename(setup_path) == f"{name}-setup.exe", f"installer named {setup_path}")

        with zipfile.ZipFile(zip_path) as archive:
            listed = set(archive.namelist())
            readme = archive.read(f"{name}/README.txt").decode("utf-8")
        with_gui = f"{name}/velmora.exe" in listed
        shipped = ["velmora-cli.exe", "README.txt", "Tarnwick.wav", "docs/manual.md",
                   "practice/index.html", "practice/js/main.js", "res/pictures/157.bmp"]
        for relative in shipped:
            check(f"{name}/{relative}" in listed, f"the zip lacks {relative}: {sorted(listed)}")
        check(("velmora.exe  " in readme) == with_gui,
              "the read-me says velmora.exe is there exactly when it is")
        check("\r\n" in readme and "\n" not in readme.replace("\r\n", ""),
              "the read-me has Windows line ends")

        program_files = wine.unix_path(wine.variable("ProgramW6432"))
        installed = os.path.join(program_files, "Velmora")
        start_menu = wine.unix_path(wine.variable("ProgramData") +
                                    "\\Microsoft\\Windows\\Start Menu\\Programs\\Velmora")
        settings_folder = wine.unix_path(wine.variable("APPDATA") + "\\Velmora")
        check(not os.path.exists(installed), f"{installed} is there before the install")

        wine.run([setup_path, "/S"])
        for relative in shipped + ["Uninstall.exe"] + (["velmora.exe"] if with_gui else []):
            check(os.path.isfile(os.path.join(installed, *relative.split("/"))),
                  f"not installed: {relative}")
        shortcuts = sorted(os.listdir(start_menu)) if os.path.isdir(start_menu) else []
        expected_shortcuts = ["Uninstall Velmora.lnk", "Velmora read-me.lnk"]
        if with_gui:
            expected_shortcuts.append("Velmora.lnk")
        check(shortcuts == sorted(expected_shortcuts), f"Start-menu entries: {shortcuts}")

        version = wine.run([os.path.join(installed, "velmora-cli.exe"), "--version"])
        check(version.stdout.strip() == f"velmora-cli {args.version}",
              f"the installed velmora-cli.exe said {version.stdout!r}")

        if with_gui:
            check_program_window(wine, os.path.join(installed, "velmora.exe"),
                                 os.path.join(args.build, "tests", "platform", "win32",
                                              "window_tool.exe"))

        # The settings an installed program writes for its user.
        os.makedirs(os.path.join(settings_folder, "pictures"), exist_ok=True)
        settings_file = os.path.join(settings_folder, "Tarnwick.ini")
        settings = b"[SPEED]\r\nPlaySpeed:=7\r\n"
        with open(settings_file, "wb") as f:
            f.write(settings)
        try:
            wine.run([os.path.join(installed, "Uninstall.exe"), "/S"])
            wait_until(lambda: not os.path.exists(installed), f"{installed} to be removed")
            check(not os.path.exists(start_menu), f"{start_menu} is left")
            with open(settings_file, "rb") as f:
                check(f.read() == settings, "the user's settings file changed")
            check(os.path.isdir(os.path.join(settings_folder, "pictures")),
                  "the user's pictures folder is gone")
        finally:
            os.remove(settings_file)
            os.rmdir(os.path.join(settings_folder, "pictures"))
            os.rmdir(settings_folder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--wine", required=True)
    args = parser.parse_args()
    if not os.environ.get("WINEPREFIX"):
        print("skipped: no WINEPREFIX; scripts/test's Windows stage prepares one")
        return SKIP
    try:
        test(args)
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
