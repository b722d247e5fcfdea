"""What the window benchmarks share: their own Xvfb and temporary home, a WebKitWebDriver, and
readings of a process's CPU time and memory from /proc."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window"))
from webdriver import Driver, app_process, children, process_name, process_tree  # noqa: E402,F401

TICKS = os.sysconf("SC_CLK_TCK")

# True once the first get_metrics answer is on screen: the dashboard's status card, or the
# stand-in page's live line.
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


class Desktop:
    """An Xvfb, a temporary home for local storage and caches, and a WebDriver on that display."""

    def __enter__(self):
        self.xvfb, display = start_xvfb()
        self.home = tempfile.mkdtemp(prefix="orvane-bench-")
        env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=f"{self.home}/data",
                   XDG_CACHE_HOME=f"{self.home}/cache", NO_AT_BRIDGE="1")
        self.driver = Driver(env)
        return self

    def __exit__(self, *exc):
        self.driver.close()
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def cpu_seconds(pid):
    """User + system time of one process; None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rpartition(")")[2].split()
    except OSError:
        return None
    return (int(fields[11]) + int(fields[12])) / TICKS


def smaps_rollup_kib(pid):
    """The kB figures of /proc/<pid>/smaps_rollup (Rss, Pss, Anonymous, …); empty once it is gone."""
    figures = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                key, _, rest = line.partition(":")
                parts = rest.split()
                if len(parts) == 2 and parts[1] == "kB":
                    figures[key] = int(parts[0])
    except OSError:
        pass
    return figures
