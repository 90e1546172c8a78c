#!/usr/bin/env python3
"""What velmora itself costs the machine, measured on an X display with the
practice game in Chromium: processor time (user + system, from
/proc/PID/stat) and peak resident memory (VmHWM, from /proc/PID/status) of
velmora's own process, first over a span of monitoring (game shown, nothing
pressed), then over a span of automatic play after a real click on AutoPlay.
Prints a small table; the last line is

    usage: monitor-cpu-pct A; monitor-peak-mb B; play-cpu-pct C; play-peak-mb D;
           monitor-vs-capture-x E

(one line; percent of one processor core over the span; MB of 2^20 bytes, the
peak since velmora started, read at the end of the span). E is the floor
under monitoring: beside the monitoring span, capture_floor (bench/) captures
the game's window as often as velmora reads it (every 500 ms) and does
nothing else; E is velmora's processor time over the span divided by that
program's. Both are taken in nanoseconds for this ratio (the sum of
/proc/PID/task/*/schedstat of velmora's threads, the floor's own
CLOCK_PROCESS_CPUTIME_ID), as the 10 ms ticks of /proc/PID/stat are too
coarse for the few milliseconds of a minute of captures.

Ownership: everything it starts (browser, velmora) is stopped before it
returns, also on SIGINT and SIGTERM. Exit status: 0 after both spans were
measured, 1 when a part could not be started or velmora ended early.
"""

import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_harness as h  # noqa: E402

# Start-up work (the window, the first location of the game) is not
# monitoring; the span starts this long after the status says it monitors.
SETTLE_SECONDS = 3
TARGET_MONITOR_CPU_PCT = 0.2
TARGET_MONITOR_PEAK_MB = 80.0
TARGET_MONITOR_VS_CAPTURE_X = 2.0
# velmora reads the game window every 500 ms while it monitors.
READ_PERIOD_MS = 500


def processor_seconds(pid):
    """User plus system time of the process (all its threads), in seconds."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as f:
        stat = f.read()
    # The command name may hold spaces and parentheses; the fields after its
    # closing parenthesis start with the state (field 3).
    fields = stat[stat.rindex(")") + 2:].split()
    utime, stime = int(fields[11]), int(fields[12])
    return (utime + stime) / os.sysconf("SC_CLK_TCK")


def thread_run_seconds(pid):
    """Time on a processor of the process's present threads, from the
    scheduler's nanosecond counts; None when it cannot be read."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat", encoding="ascii") as f:
                total += int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return None
    return total / 1e9


def thread_waits(pid):
    """How often the process's threads gave up the processor to wait (the
    sum of their voluntary context switches); None when it cannot be read."""
    try:
        return sum(h.process_status(pid, "voluntary_ctxt_switches", task)
                   for task in os.listdir(f"/proc/{pid}/task"))
    except (OSError, h.HarnessError):
        return None


def memory_mb(pid, key):
    """A kB line of /proc/PID/status (VmHWM, VmRSS) in MB of 2^20 bytes."""
    return h.process_status(pid, key) / 1024


class Span:
    """Processor time and memory of one process from start() to finish()."""

    def __init__(self, name, pid):
        self.name = name
        self.pid = pid
        self.cpu_start = self.cpu_end = 0.0
        self.wall_start = self.wall_end = 0.0
        self.largest_rss_mb = 0.0
        self.peak_mb = 0.0
        self.run_start = self.run_end = None
        self.waits_start = self.waits_end = None

    def start(self):
        self.wall_start = time.monotonic()
        self.cpu_start = processor_seconds(self.pid)
        self.run_start = thread_run_seconds(self.pid)
        self.waits_start = thread_waits(self.pid)
        self.sample()

    def sample(self):
        self.largest_rss_mb = max(self.largest_rss_mb, memory_mb(self.pid, "VmRSS"))

    def finish(self):
        self.cpu_end = processor_seconds(self.pid)
        self.run_end = thread_run_seconds(self.pid)
        self.waits_end = thread_waits(self.pid)
        self.wall_end = time.monotonic()
        self.sample()
        self.peak_mb = memory_mb(self.pid, "VmHWM")

    @property
    def wall(self):
        return self.wall_end - self.wall_start

    @property
    def cpu(self):
        return self.cpu_end - self.cpu_start

    @property
    def run_seconds(self):
        """The nanosecond-counted processor time of the threads present at
        the end (a thread that ended within the span is missing); None when
        unreadable."""
        if self.run_start is None or self.run_end is None or self.run_end < self.run_start:
            return None
        return self.run_end - self.run_start

    @property
    def waits(self):
        """The threads' waits in the span (those of threads present at both
        ends); None when unreadable."""
        if self.waits_start is None or self.waits_end is None or self.waits_end < self.waits_start:
            return None
        return self.waits_end - self.waits_start

    @property
    def cpu_pct(self):
        return 100.0 * self.cpu / self.wall if self.wall > 0 else 0.0


def watch(span, assistant, seconds, every=1.0):
    """Samples the started span until `seconds` have passed since its start
    and finishes it; False when velmora ended first."""
    end = span.wall_start + seconds
    while time.monotonic() < end:
        time.sleep(min(every, max(0.0, end - time.monotonic())))
        if not assistant.running():
            return False
        span.sample()
    span.finish()
    return True


class CaptureFloor:
    """capture_floor running beside a span: as many captures of the game
    window as velmora makes reads in it, at the same pace."""

    def __init__(self, binary, window, seconds):
        self.process = subprocess.Popen(
            [binary, str(window), str(seconds * 1000 // READ_PERIOD_MS), str(READ_PERIOD_MS)],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            start_new_session=True)
        self.captures = self.cpu = None

    def finish(self, timeout):
        try:
            out, _ = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.stop()
            return False
        m = re.search(r"captures (\d+) failed (\d+) cpu-seconds ([0-9.]+)", out or "")
        if self.process.returncode != 0 or not m:
            h.log(f"capture_floor: {(out or '').strip()}")
            return False
        self.captures, self.cpu = int(m.group(1)), float(m.group(3))
        return True

    def stop(self):
        if self.process.poll() is None:
            h.stop_process_group(self.process)


def floor_ratio(monitor, floor):
    if floor.cpu is None or monitor.run_seconds is None or floor.cpu <= 0:
        return None
    return monitor.run_seconds / floor.cpu


def print_table(spans, moves, figures, floor):
    print()
    print(f"{'span':<11} {'seconds':>8} {'cpu-s':>8} {'cpu-%':>7} {'peak-MB':>8} {'rss-MB':>7}")
    for s in spans:
        print(f"{s.name:<11} {s.wall:>8.1f} {s.cpu:>8.3f} {s.cpu_pct:>7.2f} {s.peak_mb:>8.1f} "
              f"{s.largest_rss_mb:>7.1f}")
    print("(cpu-% of one core; peak-MB: VmHWM since start, read at the end of the span; "
          "rss-MB: largest VmRSS seen in the span)")
    print(f"move lists sent while playing: {moves}", end="")
    if figures:
        print(f"; the game: level {figures['level']}, won {figures['won']}, "
              f"lost {figures['lost']}", end="")
    print()
    monitor = spans[0]
    if floor.cpu is not None:
        run = monitor.run_seconds
        print(f"floor: {floor.captures} bare captures of the game window in the monitoring span "
              f"took {floor.cpu:.4f} s of processor time; velmora's threads "
              f"{'n/a' if run is None else f'{run:.4f} s'} (nanosecond counts)")
    reads = monitor.wall * 1000 / READ_PERIOD_MS
    if monitor.waits is not None and reads > 0:
        # Each wait is a wake-up later: the reads' round trips to the X server
        # and the toolkit's own, which the processor pays beyond the work.
        print(f"velmora's threads waited {monitor.waits} times in the monitoring span, "
              f"{monitor.waits / reads:.1f} per read")
    ratio = floor_ratio(monitor, floor)
    for what, value, bound, unit in (
            ("monitoring processor time", monitor.cpu_pct, TARGET_MONITOR_CPU_PCT, "% of one core"),
            ("monitoring peak resident", monitor.peak_mb, TARGET_MONITOR_PEAK_MB, "MB"),
            ("monitoring against bare captures", ratio, TARGET_MONITOR_VS_CAPTURE_X, "times")):
        if value is None:
            print(f"target {what} at most {bound:g} {unit}: not measured")
            continue
        verdict = "met" if value <= bound else "NOT met"
        print(f"target {what} at most {bound:g} {unit}: {verdict} ({value:.2f})")


def measure(args, parts):
    browser, assistant = h.start_game_and_assistant(
        parts, args.velmora, h.practice_url(args.source, seed=args.seed), args.speed)
    pid = assistant.process.pid
    time.sleep(SETTLE_SECONDS)

    h.log(f"monitoring for {args.seconds} s (velmora is process {pid}; nothing pressed), "
          f"bare captures of the game window beside it")
    monitor = Span("monitoring", pid)
    floor = CaptureFloor(args.capture_floor, browser.window, args.seconds)
    parts.append(floor)
    monitor.start()
    if not watch(monitor, assistant, args.seconds):
        h.log("velmora ended while monitoring")
        return 1
    if not floor.finish(30):
        h.log("the bare captures did not finish; the floor is not measured")

    h.log(f"pressing AutoPlay; playing for {args.seconds} s at speed {args.speed}")
    play = Span("play", pid)
    moves_before = len(assistant.moves())
    play.start()
    assistant.press("autoplay")
    if not h.wait_until(lambda: assistant.status(0) == h.PLAYING, 30):
        h.log(f"automatic play did not start (status {assistant.status()!r})")
        return 1
    if not watch(play, assistant, args.seconds):
        h.log("velmora ended while playing")
        return 1
    moves = len(assistant.moves()) - moves_before

    print_table([monitor, play], moves, browser.figures(), floor)
    ratio = floor_ratio(monitor, floor)
    print(f"usage: monitor-cpu-pct {monitor.cpu_pct:.2f}; monitor-peak-mb {monitor.peak_mb:.1f}; "
          f"play-cpu-pct {play.cpu_pct:.2f}; play-peak-mb {play.peak_mb:.1f}; "
          f"monitor-vs-capture-x {'n/a' if ratio is None else f'{ratio:.2f}'}", flush=True)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--capture-floor", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--speed", type=int, default=5)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    return h.run_script(measure, args, lock_display=True)


if __name__ == "__main__":
    sys.exit(main())
