#!/usr/bin/env python3
"""Checks of Velmora as installed, one case per run:

  staging  cmake --install into a staging folder (DESTDIR): the tree, the
           desktop entry and the metainfo validated, the icon sizes.
  package  scripts/package deb from the same build, dpkg -i, the installed
           programs run (velmora's window says "Game Not Found", velmora-cli
           reads a fixture, "Rooms > Ruvo" opens the installed practice
           game), dpkg -r, and nothing of the package is left.

Exit status 0 passes, 1 fails, 77 skips (saying why)."""

import argparse
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e_harness as h  # noqa: E402

SKIP = 77
PREFIX = "/usr"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(args, env=None, check_status=True):
    done = subprocess.run(args, capture_output=True, text=True, env=env, check=False)
    if check_status and done.returncode != 0:
        raise Failure(f"{' '.join(args)} ended with {done.returncode}:\n{done.stdout}{done.stderr}")
    return done


def expected_files(app_id):
    data = f"{PREFIX}/share/velmora"
    doc = f"{PREFIX}/share/doc/velmora"
    files = [
        f"{PREFIX}/bin/velmora",
        f"{PREFIX}/bin/velmora-cli",
        f"{PREFIX}/libexec/velmora/velmora-page-area",
        f"{data}/practice/index.html",
        f"{data}/practice/js/main.js",
        f"{data}/res/pictures/157.bmp",
        f"{data}/Tarnwick.wav",
        f"{doc}/manual.md",
        f"{doc}/safety.md",
        f"{doc}/copyright",
        f"{doc}/changelog.gz",
        f"{PREFIX}/share/man/man1/velmora.1.gz",
        f"{PREFIX}/share/man/man1/velmora-cli.1.gz",
        f"{PREFIX}/share/applications/{app_id}.desktop",
        f"{PREFIX}/share/metainfo/{app_id}.metainfo.xml",
    ]
    files += [f"{PREFIX}/share/icons/hicolor/{n}x{n}/apps/{app_id}.png"
              for n in (16, 22, 24, 32, 48, 64, 128, 256)]
    return files


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def check_tree(root, app_id):
    for path in expected_files(app_id):
        check(os.path.isfile(root + path), f"missing from the installation: {path}")
    for path in (f"{PREFIX}/bin/velmora", f"{PREFIX}/bin/velmora-cli"):
        check(os.access(root + path, os.X_OK), f"{path} is not executable")
    # The sound belongs in the data folder, not beside the programs.
    check(not os.path.exists(root + f"{PREFIX}/bin/Tarnwick.wav"),
          f"{PREFIX}/bin/Tarnwick.wav is installed")
    for n in (16, 22, 24, 32, 48, 64, 128, 256):
        path = root + f"{PREFIX}/share/icons/hicolor/{n}x{n}/apps/{app_id}.png"
        check(png_size(path) == (n, n), f"{path} is {png_size(path)}, not {n} x {n}")


def validate(root, app_id):
    run(["desktop-file-validate", root + f"{PREFIX}/share/applications/{app_id}.desktop"])
    run(["appstreamcli", "validate", "--no-net",
         root + f"{PREFIX}/share/metainfo/{app_id}.metainfo.xml"])


def case_staging(args):
    for tool in ("desktop-file-validate", "appstreamcli"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed (scripts/packages.txt has it)")
            return SKIP
    stage = tempfile.mkdtemp(prefix="velmora-stage-")
    try:
        env = dict(os.environ, DESTDIR=stage)
        run(["cmake", "--install", args.build, "--prefix", PREFIX], env=env)
        check_tree(stage, args.app_id)
        validate(stage, args.app_id)
        # The staged program already finds its own files, not the sources'.
        paths = json.loads(run([stage + f"{PREFIX}/bin/velmora-cli", "paths"]).stdout)
        check(paths["installed"], f"the staged velmora-cli does not know it is installed: {paths}")
        check(paths["practice_game"] == stage + f"{PREFIX}/share/velmora/practice/index.html",
              f"practice game: {paths['practice_game']}")
    finally:
        shutil.rmtree(stage, ignore_errors=True)
    return 0


def package_files():
    listed = run(["dpkg", "-L", "velmora"]).stdout.split("\n")
    return [p for p in listed if p and p != "/."]


def check_window(args, workdir):
    """The installed velmora shows its window and says "Game Not Found";
    "Rooms > Ruvo" hands the installed practice game to the desktop's opener
    (here a stand-in xdg-open that writes down what it was given)."""
    opener_dir = os.path.join(workdir, "opener")
    os.makedirs(opener_dir)
    opened = os.path.join(workdir, "opened.txt")
    with open(os.path.join(opener_dir, "xdg-open"), "w", encoding="ascii") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{opened}"\n')
    os.chmod(os.path.join(opener_dir, "xdg-open"), 0o755)
    os.environ["PATH"] = opener_dir + os.pathsep + os.environ["PATH"]
    lock = h.DisplayLock(os.environ["DISPLAY"])
    velmora = h.Assistant(f"{PREFIX}/bin/velmora", workdir=workdir)
    try:
        check(velmora.wait_for_window(60) is not None,
              "the installed velmora's window did not appear")
        check(velmora.wait_status(h.NOT_FOUND, 30),
              f"the installed velmora says {velmora.status()!r}, not {h.NOT_FOUND!r}")
        h.activate(velmora.window)
        # The menu bar by keyboard: Alt, then one step right to "Rooms", down
        # to open it, and Return on its one item "Ruvo".
        for key in ("alt", "Right", "Down", "Return"):
            h.run(["xdotool", "key", "--window", str(velmora.window), key])
            time.sleep(0.5)
        got = h.wait_until(lambda: os.path.exists(opened) and open(opened).read().strip(), 20)
        want = f"file://{PREFIX}/share/velmora/practice/index.html"
        check(got == want, f"Rooms > Ruvo opened {got!r}, not {want!r}")
        check(velmora.running(), "the installed velmora ended")
    finally:
        velmora.stop()
        lock.release()


def case_package(args):
    if os.geteuid() != 0:
        print("skipped: installing the package with dpkg -i needs root")
        return SKIP
    if not os.environ.get("DISPLAY"):
        print("skipped: no X display to start the installed velmora on")
        return SKIP
    for tool in ("dpkg", "fakeroot", "lintian", "cpack", "xdotool"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            return SKIP
    if run(["dpkg-query", "-W", "-f=${Status}", "velmora"], check_status=False).stdout.startswith(
            "install ok installed"):
        print("skipped: a velmora package is installed already; the test does not replace it")
        return SKIP
    for path in expected_files(args.app_id):
        if os.path.exists(path):
            print(f"skipped: {path} exists outside any package; the test does not overwrite it")
            return SKIP

    made = run([os.path.join(args.source, "scripts", "package"), "deb", "--build-dir", args.build])
    deb = made.stdout.strip().splitlines()[-1]
    deb = deb if os.path.isabs(deb) else os.path.join(args.source, deb)
    check(os.path.basename(deb) == f"velmora_{args.version}_amd64.deb", f"package file {deb}")

    workdir = tempfile.mkdtemp(prefix="velmora-installed-")
    files = []
    try:
        run(["dpkg", "-i", deb])
        files = package_files()
        check_tree("", args.app_id)
        validate("", args.app_id)
        version = run([f"{PREFIX}/bin/velmora-cli", "--version"]).stdout.strip()
        check(version == f"velmora-cli {args.version}", f"velmora-cli --version: {version!r}")
        fixture = os.path.join(args.source, "tests", "fixtures", "practice-board-start.png")
        inspected = run([f"{PREFIX}/bin/velmora-cli", "inspect", fixture, "--json"])
        check(json.loads(inspected.stdout).get("located") is True,
              f"velmora-cli inspect did not find the game area: {inspected.stdout}")
        check_window(args, workdir)
    finally:
        removed = run(["dpkg", "-r", "velmora"], check_status=False)
        shutil.rmtree(workdir, ignore_errors=True)
    check(removed.returncode == 0, f"dpkg -r velmora: {removed.stderr}")
    check(files, "dpkg -L listed nothing for the installed package")
    left = [p for p in files if os.path.isfile(p) or os.path.islink(p)]
    left += [p for p in (f"{PREFIX}/share/velmora", f"{PREFIX}/share/doc/velmora")
             if os.path.exists(p)]
    check(not left, f"left behind by dpkg -r: {left}")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("case", choices=["staging", "package"])
    args = parser.parse_args()
    # ctest ends a test that runs too long with SIGTERM: unwind, so that the
    # package is removed all the same.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(1))
    try:
        return {"staging": case_staging, "package": case_package}[args.case](args)
    except (Failure, h.HarnessError) as e:
        print(f"FAIL: {e}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
