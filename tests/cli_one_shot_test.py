#!/usr/bin/env python3
"""One-shot orvane-cli commands against the kernel's own accounting over the same run.

A busy child is pinned to processor 0; each command's CPU figures must match /proc/stat (and
the child's /proc/<pid>/stat) read just before and just after the run, which holds only when
the command measured its half second rather than the milliseconds since its start-up.

Usage: cli_one_shot_test.py <path/to/orvane-cli>
"""

import json
import os
import subprocess
import sys
import time

TOLERANCE = 10.0  # points; the run is a little longer than the interval it measures


def machine_ticks():
    with open("/proc/stat") as f:
        fields = [int(v) for v in f.readline().split()[1:9]]
    total = sum(fields)
    return total - fields[3] - fields[4], total


def process_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        rest = f.read().rsplit(")", 1)[1].split()
    return int(rest[11]) + int(rest[12])  # utime, stime


def run(cli, command, child):
    busy0, total0 = machine_ticks()
    child0 = process_ticks(child)
    out = subprocess.run([cli, command], check=True, capture_output=True, text=True, timeout=30).stdout
    busy1, total1 = machine_ticks()
    child1 = process_ticks(child)
    span = total1 - total0
    return json.loads(out), (busy1 - busy0) / span * 100, (child1 - child0) / span * 100


def main():
    cli = sys.argv[1]
    child = subprocess.Popen([sys.executable, "-c", "while True: pass"])
    failures = []
    try:
        os.sched_setaffinity(child.pid, {0})
        time.sleep(0.2)
        metrics, machine, _ = run(cli, "get_metrics", child.pid)
        if abs(metrics["cpu"] - machine) > TOLERANCE:
            failures.append(f"get_metrics cpu {metrics['cpu']} but /proc/stat says {machine:.1f}")
        processes, _, share = run(cli, "get_processes", child.pid)
        row = next((p for p in processes if p["pid"] == child.pid), None)
        if row is None:
            failures.append("get_processes lacks the busy child")
        elif abs(row["cpu"] - share) > TOLERANCE:
            failures.append(f"get_processes gives the child {row['cpu']}% but its stat says {share:.1f}%")
    finally:
        child.kill()
        child.wait()
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
