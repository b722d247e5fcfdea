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
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window"))
from webdriver import Driver, app_process, process_name, process_tree  # noqa: E402

ON_SCREEN = """
  const out = document.getElementById('metrics');
  return !!document.querySelector('.status-card') ||
         (!!out && !out.textContent.startsWith('waiting'));"""


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        return xvfb, ":" + f.readline().strip()


def memory_kib(pid):
    figures = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("Rss", "Pss"):
                figures[key] = int(rest.split()[0])
    return figures


def main():
    app = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/window/orvane")
    launches = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    xvfb, display = start_xvfb()
    home = tempfile.mkdtemp(prefix="orvane-figures-")
    env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=f"{home}/data", XDG_CACHE_HOME=f"{home}/cache",
               NO_AT_BRIDGE="1")
    driver = Driver(env)
    try:
        times = []
        for launch in range(launches):
            start = time.monotonic()
            session = driver.session(app, ["--automation"], page_load_ms=30000)
            session.wait_for(ON_SCREEN, timeout=60)
            times.append(time.monotonic() - start)
            if launch == launches - 1:
                time.sleep(5)
                root = app_process(driver, app)
                rows = [(pid, process_name(pid), memory_kib(pid)) for pid in process_tree(root)]
            session.end()
            time.sleep(1)
    finally:
        driver.close()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)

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
