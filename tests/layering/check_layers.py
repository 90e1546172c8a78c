#!/usr/bin/env python3
"""Checks that the libraries under src/ depend one way.

Each layer may include and link only the layers below it in LAYERS; nothing
outside src/platform includes a backend header (platform/x11, platform/sim, platform/win32),
except the executables' own folders named in COMPOSERS, which choose the
desktop they run on. Prints each breach and exits 1 when there is one.
"""
import pathlib
import re
import sys

# Bottom to top. A layer may depend on any layer before it.
# The Qt window (ui) and the Win32 window (ui_win32) stand side by side at the
# top; neither uses the other.
LAYERS = ["util", "imaging", "platform", "settings", "game", "engine", "input", "app", "view", "ui",
          "ui_win32"]
# Targets whose names do not start with their folder's.
TARGET_LAYERS = {"velmora_win32_ui": "ui_win32"}
# Folders of executables: they may use any library, a backend included.
COMPOSERS = {"cli"}
BACKENDS = ("platform/x11/", "platform/sim/", "platform/win32/")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_0-9]+)/([^"]+)"', re.M)
LINK = re.compile(r"target_link_libraries\(\s*(velmora_[a-z_0-9]+)([^)]*)\)", re.S)


def layer_of_target(name):
    """velmora_platform_x11 -> platform; velmora_ui_dialogs -> ui."""
    if name in TARGET_LAYERS:
        return TARGET_LAYERS[name]
    stem = name[len("velmora_"):]
    for layer in sorted(LAYERS, key=len, reverse=True):
        if stem == layer or stem.startswith(layer + "_"):
            return layer
    return None


def main(source_root):
    src = pathlib.Path(source_root) / "src"
    breaches = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder in COMPOSERS or folder not in LAYERS:
            continue
        rank = LAYERS.index(folder)
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target, rest = match.group(1), match.group(1) + "/" + match.group(2)
            where = path.relative_to(src)
            if folder == "ui_win32" and target == "ui":
                breaches.append(f"{where}: includes {rest} from the Qt window")
            if target in LAYERS and LAYERS.index(target) > rank:
                breaches.append(f"{where}: includes {rest} from the layer above ({target})")
            if folder != "platform" and rest.startswith(BACKENDS):
                breaches.append(f"{where}: includes the backend header {rest}")
    cmake_files = sorted(list(src.rglob("CMakeLists.txt")) + list(src.rglob("*.cmake")))
    for cmake in cmake_files:
        for match in LINK.finditer(cmake.read_text(encoding="utf-8")):
            user = layer_of_target(match.group(1))
            if user is None:
                continue
            for used in re.findall(r"velmora_[a-z_0-9]+", match.group(2)):
                used_layer = layer_of_target(used)
                if used_layer is not None and LAYERS.index(used_layer) > LAYERS.index(user):
                    breaches.append(
                        f"{cmake.relative_to(src)}: {match.group(1)} links {used} "
                        f"from the layer above ({used_layer})")
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
