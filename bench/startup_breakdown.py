#!/usr/bin/env python3
"""Where the time from launch to the first live figure goes (not run by CI):

    bench/startup_breakdown.py [--launches 5] [app ...]

For each app given (default build/window/orvane, the test build of preset window; give two
builds to compare them in one run),
each launch is timed from the WebDriver session request, which starts the app, through:
the app's process existing, its web process existing, the page's navigation start, the page's
load event, and the first get_metrics answer on screen. Medians are printed per step. Runs its
own Xvfb; local storage goes to a temporary folder.
"""
import argparse
import os
import statistics
import threading
import time

from window_bench import ON_SCREEN, Desktop, children, process_name

PAGE_TIMES = """
  const t = performance.timing;
  return [performance.timeOrigin, t.domContentLoadedEventEnd - t.navigationStart,
          t.loadEventEnd - t.navigationStart];"""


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


def launch_once(driver, app):
    start = time.time()
    watch = ProcessWatch(driver.process.pid, start)
    watch.start()
    session = driver.session(app, ["--automation"], page_load_ms=30000)
    session.wait_for(ON_SCREEN, timeout=60)
    on_screen = time.time()
    origin_ms, dom_ms, load_ms = session.run(PAGE_TIMES)
    watch.done.set()
    watch.join()
    session.end()
    navigation = origin_ms / 1000
    steps = {
        "process start": (watch.app_at or start) - start,
        "web process start": (watch.web_at or navigation) - (watch.app_at or start),
        "until navigation": navigation - (watch.web_at or navigation),
        "page load (script parsed and run)": load_ms / 1000,
        "load to first figure (first poll, drawing)": on_screen - navigation - load_ms / 1000,
        "launch to first figure": on_screen - start,
    }
    steps["DOMContentLoaded"] = dom_ms / 1000
    return steps


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--launches", type=int, default=5)
    parser.add_argument("apps", nargs="*")
    options = parser.parse_args()
    apps = [os.path.abspath(a) for a in options.apps or ["build/window/orvane"]]
    with Desktop() as desktop:
        for app in apps:
            runs = []
            for _ in range(options.launches):
                runs.append(launch_once(desktop.driver, app))
                time.sleep(1)
            print(f"{app}: median of {len(runs)} launches")
            for step in runs[0]:
                values = [r[step] * 1000 for r in runs]
                print(f"  {step:<44}{statistics.median(values):8.0f} ms   "
                      f"({', '.join(f'{v:.0f}' for v in values)})")


if __name__ == "__main__":
    main()
