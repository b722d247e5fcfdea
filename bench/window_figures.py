#!/usr/bin/env python3
"""Figures of the real Orvane window (not run by CI):

    bench/window_figures.py [build/window/orvane] [launches]   (the test build: preset window)

- launch to the first get_metrics answer on screen (from the WebDriver session request, which
  starts the app, to the dashboard's status card or the stand-in page's live line), median;
- RSS and PSS of the whole process tree (app, web process, network process) once the page
  has run for a few seconds, with the hardware-acceleration policy the app sets ("never");
- the size of the stripped executable.
Runs its own Xvfb; local storage goes to a temporary folder.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

from window_bench import ON_SCREEN, Desktop, app_process, process_name, process_tree, smaps_rollup_kib


def main():
    app = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/window/orvane")
    launches = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with Desktop() as desktop:
        driver = desktop.driver
        times = []
        for launch in range(launches):
            start = time.monotonic()
            session = driver.session(app, ["--automation"], page_load_ms=30000)
            session.wait_for(ON_SCREEN, timeout=60)
            times.append(time.monotonic() - start)
            if launch == launches - 1:
                time.sleep(5)
                root = app_process(driver, app)
                rows = [(pid, process_name(pid), smaps_rollup_kib(pid)) for pid in process_tree(root)]
            session.end()
            time.sleep(1)

    print(f"launch to first metrics on screen: median {statistics.median(times) * 1000:.0f} ms "
          f"(runs: {', '.join(f'{t * 1000:.0f}' for t in times)} ms)")
    print(f"{'process':<24}{'RSS MiB':>10}{'PSS MiB':>10}")
    for pid, name, mem in rows:
        print(f"{name + ' ' + str(pid):<24}{mem['Rss'] / 1024:>10.1f}{mem['Pss'] / 1024:>10.1f}")
    print(f"{'whole tree':<24}{sum(m['Rss'] for _, _, m in rows) / 1024:>10.1f}"
          f"{sum(m['Pss'] for _, _, m in rows) / 1024:>10.1f}")
    with tempfile.TemporaryDirectory() as tmp:
        stripped = os.path.join(tmp, "orvane")
        subprocess.run(["strip", "--strip-all", "-o", stripped, app], check=True)
        print(f"stripped executable: {os.path.getsize(stripped) / 1024:.0f} KiB "
              f"(unstripped {os.path.getsize(app) / 1024:.0f} KiB)")


if __name__ == "__main__":
    main()
