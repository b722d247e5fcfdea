#!/usr/bin/env python3
"""Leak check of the window (not run by CI):

    bench/memory_growth.py [--minutes 60] [--every 10] [--windows 3] [app]

Starts the real window with the refresh interval at 1 s, idle on the Dashboard, and prints the
anonymous memory (smaps_rollup "Anonymous") of each process of its tree and of the whole tree
over the minute after the first one and over the run's last minute, and the growth between them.
A leak-free run stays within a few MiB. With --every, the whole tree's figure is also printed
every that many minutes as the run goes, which tells growth that levels off from growth that
keeps on. Runs its own Xvfb; local storage goes to a temporary folder.

The same build's growth differs by a few MiB from one run to the next, so one run cannot tell
two builds apart. With --windows, that many windows of the build run side by side, each on its
own display with its own storage, and the median of their growths follows their tables.

The web process's figure rises and falls by several MiB between its garbage collections, so
one reading may land on a peak. Each figure is therefore read every 2 s for a minute: the
lowest of those readings is what the process holds once collected, where a leak shows, and
the median is printed beside it.
"""
import argparse
import os
import statistics
import sys
import time
from concurrent.futures import ThreadPoolExecutor

from window_bench import ON_SCREEN, Desktop, app_process, process_name, process_tree, smaps_rollup_kib

READ_EVERY_S = 2
READ_FOR_S = 60


def anonymous_kib(tree):
    return {pid: smaps_rollup_kib(pid).get("Anonymous", 0) for pid in tree}


def minute_of_readings(tree):
    """Per process, then for the whole tree: (lowest, median) KiB over a minute of readings."""
    readings = []
    for _ in range(READ_FOR_S // READ_EVERY_S):
        readings.append(anonymous_kib(tree))
        time.sleep(READ_EVERY_S)
    figures = {pid: (min(r[pid] for r in readings), statistics.median(r[pid] for r in readings))
               for pid in tree}
    totals = [sum(r.values()) for r in readings]
    return figures, (min(totals), statistics.median(totals))


def mib(kib):
    return kib / 1024


def watch(app, options, label):
    """One window's run: its table's rows (name, first, last) and its refresh setting."""
    with Desktop() as desktop:
        session = desktop.driver.session(app, ["--automation"], page_load_ms=30000)
        try:
            session.wait_for(ON_SCREEN, timeout=60)
            session.run("localStorage.setItem('orvane.refreshMs', '1000'); location.reload();")
            session.wait_for(ON_SCREEN, timeout=60)
            started = time.monotonic()
            root = app_process(desktop.driver, app)
            time.sleep(60)
            tree = process_tree(root)
            names = {pid: process_name(pid) or "?" for pid in tree}
            first, first_total = minute_of_readings(tree)
            # The last minute of readings ends the run.
            end = started + options.minutes * 60 - READ_FOR_S
            while options.every > 0 and time.monotonic() + options.every * 60 < end:
                time.sleep(options.every * 60)
                now = anonymous_kib(tree)
                line = (f"  {label}at {(time.monotonic() - started) / 60:5.1f} min: "
                        + "  ".join(f"{names[pid]} {mib(now[pid]):.1f}" for pid in tree)
                        + f"  tree {mib(sum(now.values())):.1f} MiB\n")
                # One write per line: print writes the newline apart, and windows side by side
                # would run their lines together.
                sys.stdout.write(line)
                sys.stdout.flush()
            time.sleep(max(0.0, end - time.monotonic()))
            last, last_total = minute_of_readings(tree)
            polls = session.run("return localStorage.getItem('orvane.refreshMs');")
        finally:
            session.end()
    rows = [(names[pid], first[pid], last[pid]) for pid in tree]
    rows.append(("whole tree", first_total, last_total))
    return rows, polls


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--every", type=float, default=0)
    parser.add_argument("--windows", type=int, default=1)
    parser.add_argument("app", nargs="?", default="build/window/orvane")
    options = parser.parse_args()
    app = os.path.abspath(options.app)
    labels = [f"window {n + 1} " if options.windows > 1 else "" for n in range(options.windows)]
    with ThreadPoolExecutor(options.windows) as pool:
        runs = list(pool.map(lambda label: watch(app, options, label), labels))
    growths = []
    for label, (rows, polls) in zip(labels, runs):
        print(f"{app}: {label}refresh {polls} ms, anonymous memory over the minute after 1 min "
              f"and the minute ending at {options.minutes:g} min, lowest (median) MiB")
        for name, (low0, mid0), (low1, mid1) in rows:
            print(f"  {name:<24}{mib(low0):9.1f} ({mib(mid0):5.1f}) {mib(low1):9.1f} "
                  f"({mib(mid1):5.1f}) {mib(low1 - low0):+8.1f} ({mib(mid1 - mid0):+5.1f})")
        _, (low0, _), (low1, _) = rows[-1]
        growths.append(mib(low1 - low0))
    if len(growths) > 1:
        print("whole tree's growth, lowest readings: "
              + ", ".join(f"{g:+.1f}" for g in growths)
              + f" MiB; median {statistics.median(growths):+.1f} MiB")


if __name__ == "__main__":
    main()
