#!/usr/bin/env python3
"""What Orvane costs while it watches (not run by CI):

    bench/idle_cost.py [--minutes 10] [--rounds 1] [--cli build/linux/tools/orvane-cli]
                       [--frames SECONDS] [app ...]

For each app given (default build/window/orvane, the test build of preset window; give two
builds to compare them in one run; with --rounds N the apps take turns N times, each turn
lasting minutes ÷ N, and each app's figures are summed over its turns, so a change in the
machine's load falls on both alike),
the real window sits idle on the Dashboard with the default pollers for the given minutes,
while /tmp holds 100,000 extra files. Printed per app, in percent of one core over that span:
Orvane's own process, and the whole tree (app, web process, network process).

During each window span, `get_metrics` is polled once a second through each `orvane-cli
--stdio` given, beside `top -b -d 1` refreshing once a second, and each one's own CPU is
printed with the ratio cli/top.

With --frames, after each turn's CPU span the web process is watched for that many more
seconds with strace, and the frames it painted are printed per 2 s sample: how many, and the
size of their bitmaps, and how long the web process took to paint them. The web view (drawn
without accelerated compositing) sends each painted update in a fresh shared-memory bitmap
sized to the bounds of all that changed in it: it sizes the bitmap with ftruncate, maps it,
paints into it and unmaps it, so the time from the sizing to the unmapping of that size is the
painting. strace slows the process it watches, so this span is not part of the CPU figures.

CPU figures are user + system time from /proc/<pid>/stat over wall time, so another busy
process on the machine changes them little. Runs its own Xvfb; local storage goes to a
temporary folder.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from window_bench import ON_SCREEN, Desktop, app_process, cpu_seconds, process_name, process_tree

EXTRA_FILES = 100_000


def fill_tmp():
    """A folder in /tmp with EXTRA_FILES empty files, 1,000 per subfolder."""
    root = tempfile.mkdtemp(prefix="orvane-idle-files-", dir="/tmp")
    for d in range(EXTRA_FILES // 1000):
        sub = os.path.join(root, f"d{d}")
        os.mkdir(sub)
        for i in range(1000):
            open(os.path.join(sub, f"f{i}"), "w").close()
    return root


class MetricsPoller(threading.Thread):
    """get_metrics once a second through one `orvane-cli --stdio`, until stopped."""

    def __init__(self, cli):
        super().__init__(daemon=True)
        self.process = subprocess.Popen([cli, "--stdio"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.stopping = threading.Event()
        self.failure = None
        self.ask(0)  # start-up and the first sample are not part of the figure

    def ask(self, n):
        self.process.stdin.write(f'{{"id":{n},"cmd":"get_metrics"}}\n')
        self.process.stdin.flush()
        reply = self.process.stdout.readline()
        if '"ok":' not in reply:
            self.failure = f"bad reply: {reply!r}"

    def run(self):
        n = 1
        next_at = time.monotonic() + 1
        while not self.stopping.wait(max(0.0, next_at - time.monotonic())):
            self.ask(n)
            n += 1
            next_at += 1

    def stop(self):
        self.stopping.set()
        self.join()
        self.process.stdin.close()
        self.process.wait()


def painted_frames(pid, seconds):
    """(bitmap size in bytes, painting in ms) of each update the web process painted while `seconds` pass."""
    trace = subprocess.run(["timeout", str(seconds), "strace", "-f", "-tt", "-e", "trace=ftruncate,munmap",
                            "-p", str(pid)], stderr=subprocess.PIPE, text=True).stderr
    frames, sized = [], {}
    line = r"^(?:\[pid +(\d+)\] +|(\d+) +)?(\d+):(\d+):([\d.]+) (ftruncate|munmap)\([^,]+, (\d+)"
    for m in re.finditer(line, trace, re.M):
        thread, call, size = m.group(1) or m.group(2), m.group(6), int(m.group(7))
        at = int(m.group(3)) * 3600 + int(m.group(4)) * 60 + float(m.group(5))
        if call == "ftruncate":
            sized[thread] = (size, at)
        elif sized.get(thread, (None,))[0] == size:
            frames.append((size, (at - sized.pop(thread)[1]) * 1000))
    return frames


def measure_window(driver, app, minutes, clis, frames_seconds):
    session = driver.session(app, ["--automation"], page_load_ms=30000)
    try:
        session.wait_for(ON_SCREEN, timeout=60)
        time.sleep(5)  # start-up settles
        root = app_process(driver, app)
        tree = process_tree(root)
        pollers = [MetricsPoller(cli) for cli in clis]
        top = subprocess.Popen(["top", "-b", "-d", "1"], stdout=subprocess.DEVNULL)
        time.sleep(1)
        watched = {pid: cpu_seconds(pid) for pid in tree + [p.process.pid for p in pollers] + [top.pid]}
        start = time.monotonic()
        for p in pollers:
            p.start()
        time.sleep(minutes * 60)
        used = {pid: (cpu_seconds(pid) or 0) - before for pid, before in watched.items()}
        wall = time.monotonic() - start
        names = {pid: process_name(pid) for pid in tree}
        frames = None
        if frames_seconds > 0:
            web = [pid for pid in tree if (names[pid] or "").startswith("WebKitWebProces")]
            frames = painted_frames(web[0], frames_seconds) if web else []
        top.terminate()
        top.wait()
        for p in pollers:
            p.stop()
            if p.failure:
                raise RuntimeError(p.failure)
    finally:
        session.end()
    return wall, root, tree, names, used, pollers, top, frames


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--cli", action="append", default=[])
    parser.add_argument("--frames", type=float, default=0)
    parser.add_argument("apps", nargs="*")
    options = parser.parse_args()
    apps = [os.path.abspath(a) for a in options.apps or ["build/window/orvane"]]
    clis = [os.path.abspath(c) for c in options.cli]

    files = fill_tmp()
    try:
        with Desktop() as desktop:
            run_all(desktop.driver, apps, clis, options.minutes, max(1, options.rounds), options.frames)
    finally:
        shutil.rmtree(files, ignore_errors=True)


def run_all(driver, apps, clis, minutes, rounds, frames_seconds):
    totals = {app: None for app in apps}
    for _ in range(rounds):
        for app in apps:
            wall, root, tree, names, used, pollers, top, frames = measure_window(
                driver, app, minutes / rounds, clis, frames_seconds)
            turn = {
                "wall": wall,
                "processes": {names[pid] or "?": used[pid] for pid in tree},
                "app": used[root],
                "tree": sum(used[pid] for pid in tree),
                "top": used[top.pid],
                "clis": [used[p.process.pid] for p in pollers],
                "frames": frames or [],
                "frames_seconds": frames_seconds if frames is not None else 0,
            }
            totals[app] = turn if totals[app] is None else add_turn(totals[app], turn)
            time.sleep(1)
    for app in apps:
        report(app, totals[app], clis)


def add_turn(total, turn):
    processes = dict(total["processes"])
    for name, seconds in turn["processes"].items():
        processes[name] = processes.get(name, 0) + seconds
    return {
        "wall": total["wall"] + turn["wall"],
        "processes": processes,
        "app": total["app"] + turn["app"],
        "tree": total["tree"] + turn["tree"],
        "top": total["top"] + turn["top"],
        "clis": [a + b for a, b in zip(total["clis"], turn["clis"])],
        "frames": total["frames"] + turn["frames"],
        "frames_seconds": total["frames_seconds"] + turn["frames_seconds"],
    }


def report(app, total, clis):
    pct = lambda seconds: seconds / total["wall"] * 100  # noqa: E731
    print(f"{app}: idle on the Dashboard for {total['wall']:.0f} s, {EXTRA_FILES} extra files in /tmp")
    for name, seconds in total["processes"].items():
        print(f"  {name:<24}{pct(seconds):7.2f} % of a core")
    print(f"  {'whole tree':<24}{pct(total['tree']):7.2f} % of a core (Orvane itself {pct(total['app']):.2f} %)")
    top_pct = pct(total["top"])
    print(f"  {'top -d 1':<24}{top_pct:7.2f} % of a core")
    for cli, seconds in zip(clis, total["clis"]):
        cli_pct = pct(seconds)
        ratio = cli_pct / top_pct if top_pct > 0 else float("nan")
        print(f"  get_metrics at 1 s, {cli}: {cli_pct:.3f} % of a core, {ratio:.2f} × top")
    if total["frames_seconds"] > 0:
        frames, samples = total["frames"], total["frames_seconds"] / 2
        sizes, painting = [size for size, _ in frames], [ms for _, ms in frames]
        print(f"  {'painted frames':<24}{len(frames) / samples:7.1f} per 2 s sample, "
              f"{sum(sizes) / samples / 2**20:.2f} MiB of bitmaps, the largest {max(sizes, default=0) / 2**10:.0f} KiB")
        print(f"  {'painting them':<24}{sum(painting) / samples:7.1f} ms per 2 s sample, "
              f"the longest frame {max(painting, default=0):.1f} ms")
    sys.stdout.flush()


if __name__ == "__main__":
    main()
