#!/usr/bin/env python3
"""Where the time from launch to the first live figure goes (not run by CI):

    bench/startup_breakdown.py [--launches 5] [app ...]

For each app given (default build/window/orvane, the test build of preset window; give two
builds, old then new, to compare them in one run: their launches alternate, so a change in the
machine's load falls on both alike), each launch is timed from the WebDriver session request,
which starts the app, through: the app's process existing, its web process existing, the
page's navigation start, its first paint and load event, and the first get_metrics answer on
screen (in the document, then painted by the next frame); then the CPU time each process of the
window spent until then. Medians are printed per step, with each later app's difference from the first. Runs its own Xvfb; local storage
goes to a temporary folder, empty at the start unless --full-store fills it first with a
timeline at its size budget, as a user who ran Orvane the day before has it.
"""
import argparse
import json
import os
import statistics
import subprocess
import threading
import time

from window_bench import ON_SCREEN, Desktop, app_process, children, cpu_seconds, process_name

PAGE_TIMES = """
  const t = performance.timing;
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return [performance.timeOrigin, t.domContentLoadedEventEnd - t.navigationStart,
          t.loadEventEnd - t.navigationStart, paint ? paint.startTime : null];"""


class ProcessWatch(threading.Thread):
    """Notes when the driver's child (the app) and the app's web process first exist."""

    def __init__(self, driver_pid, start):
        super().__init__(daemon=True)
        self.driver_pid = driver_pid
        self.start_time = start
        self.app_at = self.web_at = None
        self.known = set(children(driver_pid))
        self.done = threading.Event()

    def run(self):
        while not self.done.is_set() and self.web_at is None:
            for app in set(children(self.driver_pid)) - self.known:
                if self.app_at is None:
                    self.app_at = time.time()
                if any((process_name(p) or "").startswith("WebKitWebProces") for p in children(app)):
                    self.web_at = time.time()
            time.sleep(0.002)


# When the frame after this moment has been painted, in ms from the navigation's start.
NEXT_FRAME = """
  return await new Promise((done) => requestAnimationFrame(() => setTimeout(() => done(performance.now()), 0)));"""

# Writes the items given, then leaves the page no way to write or remove any, so that its
# recorder cannot put its own timeline over them before the session ends.
SEED_STORAGE = """
  localStorage.clear();
  for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, value);
  Storage.prototype.setItem = () => {};
  Storage.prototype.removeItem = () => {};
  return localStorage.length;"""

STORED_CHARS = """
  let chars = 0;
  for (let i = 0; i < localStorage.length; i++) chars += localStorage.getItem(localStorage.key(i)).length;
  return chars;"""


def seed_full_store(driver, app):
    """Fills the window's local storage with a timeline at its budget, through one launch."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page", "full_timeline.mjs")
    items = json.loads(subprocess.run(["node", script], check=True, capture_output=True, text=True).stdout)
    session = driver.session(app, ["--automation"], page_load_ms=30000)
    session.wait_for(ON_SCREEN, timeout=60)
    stored = session.run(SEED_STORAGE, items)
    # WebKit writes local storage to disk a moment later; a session ended at once loses the rest.
    time.sleep(5)
    session.end()
    print(f"local storage seeded: {stored} items, {sum(len(v) for v in items.values())} characters")


def launch_once(driver, app):
    start = time.time()
    watch = ProcessWatch(driver.process.pid, start)
    watch.start()
    session = driver.session(app, ["--automation"], page_load_ms=30000)
    session.wait_for(ON_SCREEN, timeout=60)
    # A figure in the document is not on screen yet: the next frame paints it.
    painted_ms = session.run_async(NEXT_FRAME)
    # CPU time spent until the figure shows: less swayed by other load than the wall times.
    app_pid = app_process(driver, app)
    cpu = {name: 0.0 for name in ("app", "WebKitWebProces", "WebKitNetworkP")}
    for pid in [app_pid] + children(app_pid):
        name = "app" if pid == app_pid else (process_name(pid) or "")
        for key in cpu:
            if name.startswith(key):
                cpu[key] += cpu_seconds(pid) or 0.0
    origin_ms, dom_ms, load_ms, paint_ms = session.run(PAGE_TIMES)
    stored_chars = session.run(STORED_CHARS)
    watch.done.set()
    watch.join()
    session.end()
    navigation = origin_ms / 1000
    on_screen = navigation + painted_ms / 1000
    steps = {
        "process start": (watch.app_at or start) - start,
        "web process start": (watch.web_at or navigation) - (watch.app_at or start),
        "until navigation": navigation - (watch.web_at or navigation),
        "page load (script parsed and run)": load_ms / 1000,
        "load to first figure (first poll, drawing)": on_screen - navigation - load_ms / 1000,
        "launch to first figure": on_screen - start,
    }
    steps["DOMContentLoaded"] = dom_ms / 1000
    if paint_ms is not None:
        steps["first contentful paint"] = paint_ms / 1000
    steps["CPU until the figure: app"] = cpu["app"]
    steps["CPU until the figure: web process"] = cpu["WebKitWebProces"]
    steps["CPU until the figure: network process"] = cpu["WebKitNetworkP"]
    return steps, stored_chars


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--launches", type=int, default=5)
    parser.add_argument("--full-store", action="store_true",
                        help="start every launch with a stored timeline at its size budget")
    parser.add_argument("apps", nargs="*")
    options = parser.parse_args()
    apps = [os.path.abspath(a) for a in options.apps or ["build/window/orvane"]]
    runs = [[] for _ in apps]
    stored = []
    with Desktop() as desktop:
        if options.full_store:
            seed_full_store(desktop.driver, apps[0])
            time.sleep(1)
        for _ in range(options.launches):
            for i, app in enumerate(apps):
                steps, chars = launch_once(desktop.driver, app)
                runs[i].append(steps)
                stored.append(chars)
                time.sleep(1)
    print(f"characters in local storage at the first figure: {min(stored)} to {max(stored)}")
    first = {}
    for i, app in enumerate(apps):
        print(f"{app}: median of {len(runs[i])} launches")
        for step in dict.fromkeys(step for run in runs[i] for step in run):
            values = [run[step] * 1000 for run in runs[i] if step in run]
            median = statistics.median(values)
            change = f"{median - first[step]:+7.0f} ms" if i > 0 and step in first else " " * 10
            if i == 0:
                first[step] = median
            print(f"  {step:<44}{median:8.0f} ms {change}   ({', '.join(f'{v:.0f}' for v in values)})")

if __name__ == "__main__":
    main()
