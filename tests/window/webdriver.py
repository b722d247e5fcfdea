"""A small W3C WebDriver client for WebKitWebDriver, and helpers to find Orvane's processes.

Standard library only: the window lane runs on a bare Debian machine without pip.
"""
import base64
import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request


class WebDriverError(Exception):
    def __init__(self, status, error, message):
        super().__init__(f"{status} {error}: {message}")
        self.error = error
        self.message = message


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Driver:
    """One WebKitWebDriver process."""

    def __init__(self, env):
        self.port = free_port()
        self.process = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        deadline = time.monotonic() + 10
        while True:
            try:
                self.request("GET", "/status")
                return
            except (urllib.error.URLError, ConnectionError):
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)

    def request(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json; charset=utf-8"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            value = json.loads(e.read() or b"{}").get("value", {})
            raise WebDriverError(e.code, value.get("error"), value.get("message")) from None

    def session(self, binary, args, page_load_ms=3000):
        caps = {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": binary, "args": args},
            "timeouts": {"pageLoad": page_load_ms, "script": 15000},
        }}}
        return Session(self, self.request("POST", "/session", caps)["sessionId"])

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Session:
    def __init__(self, driver, session_id):
        self.driver = driver
        self.path = f"/session/{session_id}"

    def call(self, method, path="", body=None):
        return self.driver.request(method, self.path + path, body)

    def run(self, script, *args):
        """Runs a function body in the page and returns its value (awaited when it is a promise)."""
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        """Runs an async function body; its resolved value is returned."""
        wrapped = ("const done = arguments[arguments.length - 1];"
                   f"(async function () {{ {script} }}).apply(null, Array.from(arguments).slice(0, -1))"
                   ".then((v) => done({ ok: v }), (e) => done({ thrown: String(e && e.message || e) }));")
        answer = self.call("POST", "/execute/async", {"script": wrapped, "args": list(args)})
        if "thrown" in answer:
            raise AssertionError(f"page script failed: {answer['thrown']}")
        return answer.get("ok")

    def navigate(self, url):
        return self.call("POST", "/url", {"url": url})

    def url(self):
        return self.call("GET", "/url")

    def title(self):
        return self.call("GET", "/title")

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.call("GET", "/screenshot")))

    def wait_for(self, script, *args, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.run(script, *args)
            except WebDriverError as e:
                # A page still loading answers "timeout" once the page-load limit passes.
                if e.error != "timeout" or time.monotonic() > deadline:
                    raise
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for: {script}")
            time.sleep(0.02)

    def end(self):
        self.call("DELETE")


def children(pid):
    """Direct children of pid, from /proc."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name may hold spaces and parentheses: fields follow the last ')'.
        if int(stat[stat.rindex(")") + 2:].split()[1]) == pid:
            found.append(int(entry))
    return found


def process_name(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return None


def process_tree(pid):
    tree = [pid]
    for child in children(pid):
        tree += process_tree(child)
    return tree


def app_process(driver, binary):
    """The Orvane process the driver started."""
    for pid in children(driver.process.pid):
        try:
            if os.path.realpath(f"/proc/{pid}/exe") == os.path.realpath(binary):
                return pid
        except OSError:
            continue
    return None


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False
