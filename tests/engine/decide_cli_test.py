"""How `velmora-cli decide` treats its input: what it accepts, and the clear
message and exit code 2 for what it refuses.

usage: decide_cli_test.py [EMULATOR...] VELMORA_CLI
"""

import json
import os
import subprocess
import sys
import tempfile

BOARD = '"state": ".........."'

# (name, input text, expected exit code, text the message must contain)
CASES = [
    ("minimal board", "{%s}" % BOARD, 0, ""),
    ("unknown keys are ignored", '{%s, "screenKind": 5}' % BOARD, 0, ""),
    ("not JSON", "{%s," % BOARD, 2, "not valid JSON"),
    ("trailing text", "{%s} x" % BOARD, 2, "not valid JSON"),
    ("not an object", "[1, 2]", 2, "must be an object"),
    ("state missing", "{}", 2, '"state" is missing'),
    ("state not a string", '{"state": 10}', 2, "state must be a string"),
    ("state too short", '{"state": "........"}', 2, "ten characters"),
    ("state too long", '{"state": "..........."}', 2, "ten characters"),
    ("state with another character", '{"state": "....o....."}', 2, "ten characters"),
    ("flag not a bool", '{%s, "autoPlayActive": 1}' % BOARD, 2, "autoPlayActive must be true or false"),
    ("point with three numbers", '{%s, "dropPoint": [1, 2, 3]}' % BOARD, 2, "dropPoint must be [x, y]"),
    ("fraction", '{%s, "plates": [{"x": 1.5}]}' % BOARD, 2, "plates[0].x must be an integer"),
    ("above the int range", '{%s, "slotTiles": [{"count": 2147483648}]}' % BOARD, 2,
     "slotTiles[0].count is outside the 32-bit integer range"),
    ("below the int range", '{%s, "plankObjects": [[-2147483649, 0]]}' % BOARD, 2,
     "plankObjects[0][0] is outside the 32-bit integer range"),
    ("int range ends accepted", '{%s, "plankObjects": [[-2147483648, 2147483647]]}' % BOARD, 0, ""),
    ("list not a list", '{%s, "itemTiles": {}}' % BOARD, 2, "itemTiles must be a list"),
    ("record not an object", '{%s, "baseTiles": [3]}' % BOARD, 2, "baseTiles[0] must be an object"),
    ("marker not a bool", '{%s, "itemTiles": [{"marker": 1}]}' % BOARD, 2,
     "itemTiles[0].marker must be true or false"),
    ("three target points", '{%s, "targetPoints": [[1, 2], [1, 2], [1, 2]]}' % BOARD, 2,
     "targetPoints must hold four"),
    ("launch state not a string", '{%s, "stateAtLaunch": null}' % BOARD, 2,
     "stateAtLaunch must be a string"),
]


def run(cli, args, text=None):
    return subprocess.run(cli + ["decide"] + args, input=text, capture_output=True, text=True,
                          check=False)


def main():
    # The tool, after any program that runs it (Wine for velmora-cli.exe).
    cli = sys.argv[1:]
    failures = []
    for name, text, code, message in CASES:
        result = run(cli, ["-"], text)
        if result.returncode != code or message not in result.stderr:
            failures.append(f"{name}: exit {result.returncode}, stderr {result.stderr!r}")
        elif code == 0:
            json.loads(result.stdout)
        elif result.stdout:
            failures.append(f"{name}: printed {result.stdout!r} on failure")

    with tempfile.TemporaryDirectory() as folder:
        missing = os.path.join(folder, "missing.json")
        result = run(cli, [missing])
        if result.returncode != 2 or missing not in result.stderr:
            failures.append(f"unreadable file: exit {result.returncode}, {result.stderr!r}")
        board = os.path.join(folder, "board.json")
        with open(board, "w", encoding="utf-8") as f:
            f.write('{"state": "..X......."}')
        result = run(cli, [board])
        if result.returncode != 0 or json.loads(result.stdout)["moves"] != [2]:
            failures.append(f"board from a file: exit {result.returncode}, {result.stdout!r}")

    for args in ([], ["a.json", "b.json"]):
        result = run(cli, args)
        if result.returncode != 2 or "usage" not in result.stderr:
            failures.append(f"arguments {args}: exit {result.returncode}")

    for failure in failures:
        print(failure)
    print(f"{len(CASES)} inputs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
