"""Runs `velmora-cli decide -` on many generated boards and compares each
answer with the independent model.

usage: check_decide.py VELMORA_CLI [--boards N] [--seed S] [--emulator PROGRAM]

--emulator runs the tool through another program (Wine for velmora-cli.exe).
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from board_generator import BoardGenerator  # noqa: E402
from engine_model import decide  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--boards", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--emulator", action="append", default=[])
    args = parser.parse_args()

    generator = BoardGenerator(args.seed)
    boards = [generator.board() for _ in range(args.boards)]

    def run_tool(board):
        return subprocess.run(args.emulator + [args.cli, "decide", "-"], input=json.dumps(board),
                              capture_output=True, text=True, check=False)

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        runs = list(pool.map(run_tool, boards))

    failures = 0
    workers = 0
    for n, (board, run) in enumerate(zip(boards, runs)):
        text = json.dumps(board)
        if run.returncode != 0:
            print(f"board {n}: exit {run.returncode}: {run.stderr.strip()}\ninput: {text}")
            failures += 1
            continue
        got = json.loads(run.stdout)
        expected = decide(board)
        workers += expected["workerStarted"]
        if got != expected:
            failures += 1
            print(f"board {n} differs\ninput:    {text}")
            for key in expected:
                if got.get(key) != expected[key]:
                    print(f"  {key}: tool {got.get(key)!r}\n  {' ' * len(key)}  model {expected[key]!r}")
        if failures >= 5:
            break
    print(f"{args.boards} boards, {workers} with a worker, {failures} differing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
