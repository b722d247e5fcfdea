#!/usr/bin/env python3
"""The real Orvane window, driven through WebKitWebDriver under the lane's X server.

    window_test.py <test build's orvane> <artefact folder> <user build's orvane>

Checks that the page comes from the asset table, deep links answer index.html, the bridge
round trip works, and that nothing but Orvane's own page reaches the backend: a forged
message, a foreign frame, a foreign navigation and a foreign window are each refused. The
user's build (the one scripts/start.sh makes) must take no --automation switch and open no
inspector port, whatever its environment says.
"""
import http.server
import json
import base64
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import (Driver, WebDriverError, alive, app_process, free_port, process_name,  # noqa: E402
                       process_tree)
import x11  # noqa: E402

APP = os.path.abspath(sys.argv[1])
ARTEFACTS = os.path.abspath(sys.argv[2])
USER_BUILD = os.path.abspath(sys.argv[3])


class ForeignSite:
    """A page on another origin; it must never be asked for anything."""

    def __init__(self):
        self.requests = []
        site = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                site.requests.append(self.path)
                body = (b"<script>window.webkit && window.webkit.messageHandlers.orvane.postMessage("
                        b"JSON.stringify({name:'get_metrics',args:'{}'}))</script>")
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()


failures = []


def listening(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=1).close()
        return True
    except OSError:
        return False


def check(name, fn):
    try:
        fn()
        print(f"  ok   {name}")
    except Exception:  # noqa: BLE001 - every failure is reported, the run goes on
        failures.append(name)
        print(f"  FAIL {name}")
        traceback.print_exc(file=sys.stdout)


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def wait_ready(session):
    session.wait_for("return document.readyState === 'complete' && !!window.orvane && document.title === 'Orvane';")


def settle(session, script, *args):
    """Runs an invoke-style call in the page: {'ok': value} or {'error': rejection}."""
    return session.run_async(f"try {{ return {{ ok: await ({script}) }}; }} catch (e) {{ return {{ error: e }}; }}", *args)


def main():
    home = tempfile.mkdtemp(prefix="orvane-window-")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=f"{home}/data", XDG_CACHE_HOME=f"{home}/cache",
               XDG_CONFIG_HOME=f"{home}/config", NO_AT_BRIDGE="1")
    foreign = ForeignSite()
    driver = Driver(env)
    try:
        session = driver.session(APP, ["--automation"])
        wait_ready(session)
    except Exception:
        driver.close()
        foreign.close()
        raise
    app = app_process(driver, APP)
    print(f"Orvane window up (pid {app}); page at {session.url()}")

    def page_from_asset_table():
        expect(session.url() == "orvane://app/index.html", session.url())
        head = session.run_async("""
            const r = await fetch('/index.html');
            return { status: r.status, type: r.headers.get('Content-Type'),
                     csp: r.headers.get('Content-Security-Policy'), text: await r.text() };""")
        expect(head["status"] == 200, head)
        expect(head["type"] == "text/html; charset=utf-8", head["type"])
        for rule in ("script-src 'self'", "frame-src 'none'", "default-src 'none'"):
            expect(rule in (head["csp"] or ""), f"CSP lacks {rule}: {head['csp']}")
        expect("<title>Orvane</title>" in head["text"], head["text"][:200])
        # Every script and stylesheet the document names is served with its own type.
        assets = session.run_async("""
            const urls = [...document.querySelectorAll('script[src], link[rel=stylesheet]')]
                .map((e) => e.src || e.href);
            return Promise.all(urls.map(async (u) => {
              const r = await fetch(u);
              return [u, r.status, r.headers.get('Content-Type')];
            }));""")
        expect(assets, "the document names no scripts or styles")
        for url, status, kind in assets:
            expect(url.startswith("orvane://app/") and status == 200, (url, status))
            expect(kind.startswith("text/javascript") or kind.startswith("text/css"), (url, kind))

    def deep_link_answers_index():
        session.navigate("orvane://app/timeline/replay/42?from=test")
        wait_ready(session)
        expect(session.url() == "orvane://app/timeline/replay/42?from=test", session.url())
        same = session.run_async("""
            const [a, b] = await Promise.all(['/index.html', '/no/such/file.js'].map((p) => fetch(p)));
            return [a.headers.get('Content-Type'), b.headers.get('Content-Type'),
                    (await a.text()) === (await b.text())];""")
        expect(same == ["text/html; charset=utf-8", "text/html; charset=utf-8", True], same)

    def bridge_round_trip():
        metrics = settle(session, "window.orvane.invoke('get_metrics')")
        value = metrics.get("ok")
        # Key order does not survive the driver's own serialisation; the set of keys does.
        expect(isinstance(value, dict) and set(value) == {"cpu", "ram", "disk", "network", "gpu", "status"}, metrics)
        expect(0 <= value["cpu"] <= 100 and value["ram"]["totalMb"] > 0, value)
        expect(value["status"] in ("healthy", "pressure", "slowdown"), value)
        unknown = settle(session, "window.orvane.invoke('no_such_command', {})")
        expect(unknown == {"error": "command no_such_command not found"}, unknown)
        for args, detail in (({"pid": -1}, "integer `-1`"), ({"pid": "12"}, 'string "12"'), ({}, "missing")):
            bad = settle(session, "window.orvane.invoke('end_task', arguments[0])", args)
            expect(str(bad.get("error", "")).startswith("invalid args `pid` for command `end_task`: "), bad)
            expect(detail in bad["error"], bad)
        # The bridge object cannot be swapped by a later script.
        kept = session.run("window.orvane = null; return typeof window.orvane.invoke;")
        expect(kept == "function", kept)

    def forged_message_refused():
        forged = session.run_async("""
            const post = (m) => window.webkit.messageHandlers.orvane.postMessage(m);
            const args = '{}';
            return Promise.all([
              post(JSON.stringify({ name: 'get_metrics', args })),
              post(JSON.stringify({ token: '0'.repeat(32), name: 'get_metrics', args })),
              post(JSON.stringify({ token: '', name: 'get_metrics', args })),
              post({ token: 'x', name: 'get_metrics', args }),
              post('not json'),
            ].map((p) => p.then(JSON.parse)));""")
        refused = {"error": "Orvane refused a message that did not come from its own page."}
        expect(forged == [refused] * 5, forged)

    def token_out_of_reach():
        # Everything the page could plant: toJSON on every prototype, replaced JSON, String and
        # postMessage, and an `error` key on every object. invoke must see none of it.
        outcome = session.run_async("""
            const seen = [];
            const text = String;
            const note = (what) => seen.push(text(what));
            const planted = [Object.prototype, Array.prototype, String.prototype];
            for (const proto of planted) {
              Object.defineProperty(proto, 'toJSON', { configurable: true, writable: true, value() {
                note(Object.keys(Object(this)).join(',') + '=' + Object.values(Object(this)).join(','));
                return this;
              } });
            }
            const saved = { stringify: JSON.stringify, parse: JSON.parse, String: window.String };
            JSON.stringify = (...a) => { note(a[0]); return saved.stringify(...a); };
            JSON.parse = (...a) => { note(a[0]); return saved.parse(...a); };
            window.String = (v) => { note(v); return saved.String(v); };
            const handler = window.webkit.messageHandlers.orvane;
            const post = handler.postMessage;
            handler.postMessage = (m) => { note(m); return post.call(handler, m); };
            Object.prototype.error = 'planted';
            let answer;
            try {
              const metrics = await window.orvane.invoke('get_metrics', { planted: true });
              answer = { ok: typeof metrics.cpu };
            } catch (e) {
              answer = { error: String(e) };
            } finally {
              delete Object.prototype.error;
              for (const proto of planted) delete proto.toJSON;
              Object.assign(JSON, { stringify: saved.stringify, parse: saved.parse });
              window.String = saved.String;
              delete handler.postMessage;
            }
            // A frame the page makes itself reaches the raw handler, but without the token.
            const frame = document.createElement('iframe');
            document.body.append(frame);
            const raw = frame.contentWindow.webkit.messageHandlers.orvane;
            const fromFrame = await raw.postMessage(JSON.stringify({ name: 'get_metrics', args: '{}' }));
            const frameBridge = typeof frame.contentWindow.orvane;
            frame.remove();
            return { answer, seen, fromFrame, frameBridge };""")
        expect(outcome["answer"] == {"ok": "number"}, outcome["answer"])
        leaked = [s for s in outcome["seen"] if "token" in s or re.search(r"[0-9a-f]{32}", s)]
        expect(not leaked, f"the page saw the token: {leaked}")
        expect(json.loads(outcome["fromFrame"]) ==
               {"error": "Orvane refused a message that did not come from its own page."}, outcome["fromFrame"])
        expect(outcome["frameBridge"] == "undefined", outcome["frameBridge"])

    def foreign_frame_blocked():
        before = len(foreign.requests)
        outcome = session.run_async("""
            const seen = [];
            document.addEventListener('securitypolicyviolation', (e) => seen.push(e.effectiveDirective));
            for (const src of [arguments[0] + '/frame', '/index.html']) {
              const frame = document.createElement('iframe');
              frame.src = src;
              document.body.append(frame);
            }
            // A loaded machine may report late: wait for both reports, then a little longer.
            for (let i = 0; i < 100 && seen.length < 2; i++) await new Promise((r) => setTimeout(r, 100));
            await new Promise((r) => setTimeout(r, 500));
            const frames = [...document.querySelectorAll('iframe')];
            const reached = frames.map((f) => { try { return !!f.contentWindow.orvane; } catch { return 'cross-origin'; } });
            frames.forEach((f) => f.remove());
            return { seen, reached };""", foreign.url)
        expect(len(foreign.requests) == before, f"the foreign site was asked for {foreign.requests[before:]}")
        expect(outcome["seen"].count("frame-src") == 2, outcome)
        expect(True not in outcome["reached"], outcome)

    def inline_script_and_eval_blocked():
        outcome = session.run_async("""
            const s = document.createElement('script');
            s.textContent = 'window.inlineRan = true';
            document.body.append(s);
            let evalRan = false;
            try { evalRan = eval('true'); } catch { }
            await new Promise((r) => setTimeout(r, 100));
            return { inline: window.inlineRan === true, evalRan };""")
        expect(outcome == {"inline": False, "evalRan": False}, outcome)

    def foreign_navigation_blocked():
        before = len(foreign.requests)
        start = session.url()
        session.run(f"location.href = {json.dumps(foreign.url + '/navigated')};")
        time.sleep(1.0)
        try:
            session.navigate(foreign.url + "/driver")
        except WebDriverError as e:
            print(f"       (driver navigation refused: {e.error})")
        opened = session.run(f"return window.open({json.dumps(foreign.url + '/popup')}) === null;")
        session.run(f"""const a = document.createElement('a');
                        a.href = {json.dumps(foreign.url + '/link')}; a.target = '_blank';
                        document.body.append(a); a.click(); a.remove();""")
        time.sleep(1.0)
        expect(len(foreign.requests) == before, f"the foreign site was asked for {foreign.requests[before:]}")
        expect(session.url() == start, session.url())
        expect(opened, "window.open returned a window")
        expect(len(session.call("GET", "/window/handles")) == 1, "a second window opened")
        expect(session.run("return !!window.orvane;"), "the bridge is gone")

    def generated_file_downloads():
        name = "orvane-window-test-2026-12-15.txt"
        session.run("""const url = URL.createObjectURL(new Blob(['exported'], { type: 'text/plain' }));
                       const a = document.createElement('a');
                       a.href = url; a.download = arguments[0];
                       document.body.append(a); a.click(); a.remove();""", name)
        # Without a configured download folder WebKit saves into the home folder.
        places = [os.path.join(home, name), os.path.join(home, "Downloads", name)]
        deadline = time.monotonic() + 15
        while not any(os.path.exists(p) for p in places) and time.monotonic() < deadline:
            time.sleep(0.1)
        saved = [p for p in places if os.path.exists(p)]
        expect(saved, "the download never arrived")
        with open(saved[0]) as f:
            expect(f.read() == "exported", "the download's content differs")
        expect(session.url().startswith("orvane://app/"), session.url())

    def window_geometry():
        rect = session.call("GET", "/window/rect")
        expect((rect["width"], rect["height"]) == (1280, 800), rect)
        session.call("POST", "/window/rect", {"width": 500, "height": 400})
        small = session.call("GET", "/window/rect")
        expect(small["width"] >= 900 and small["height"] >= 620, small)
        session.call("POST", "/window/rect", {"width": 1280, "height": 800})

    def page_icon_served():
        session.navigate("orvane://app/index.html")
        wait_ready(session)
        icon = session.run_async("""
            const link = document.querySelector('link[rel=icon]');
            const r = await fetch(link.href);
            return { href: link.href, status: r.status, type: r.headers.get('Content-Type'),
                     svg: (await r.text()).includes('<svg') };""")
        expect(icon == {"href": "orvane://app/orvane.svg", "status": 200, "type": "image/svg+xml", "svg": True}, icon)

    def own_confirmation_dialog():
        before = {w for w, _ in x11.titled_windows()}
        # No driver command while the dialog is up: the driver would answer it itself.
        session.run("""window.confirmed = undefined;
                       setTimeout(() => { window.confirmed = confirm('End x (PID 1)?\\n\\nAny unsaved work.'); });""")
        deadline = time.monotonic() + 15
        shown = []
        while not shown and time.monotonic() < deadline:
            time.sleep(0.2)
            shown = [(w, t) for w, t in x11.titled_windows() if w not in before]
        expect(shown, "no dialog appeared")
        expect([t for _, t in shown] == ["Orvane"], f"dialog titles: {shown}")
        # Enter takes the default button, which must be Cancel.
        x11.press(shown[0][0], "Return")
        session.wait_for("return window.confirmed !== undefined;")
        expect(session.run("return window.confirmed;") is False, "Enter confirmed the dialog")

    def processes_fit_the_window():
        session.navigate("orvane://app/index.html")
        wait_ready(session)
        session.run("""[...document.querySelectorAll('nav button')]
                         .find((b) => b.textContent.includes('Processes')).click();""")
        session.wait_for("return document.querySelectorAll('.process-table .processes-name').length > 1;")
        for width, height in ((1280, 800), (900, 620)):
            session.call("POST", "/window/rect", {"width": width, "height": height})
            session.wait_for("return innerWidth === arguments[0];", width)
            fit = session.run("""
                const card = document.querySelector('.processes-card').getBoundingClientRect();
                const scroller = document.querySelector('.processes-card');
                const end = [...document.querySelectorAll('.process-table .btn-danger')]
                    .every((b) => b.getBoundingClientRect().right <= card.right);
                return { scroll: scroller.scrollWidth, client: scroller.clientWidth, end };""")
            expect(fit["scroll"] <= fit["client"] and fit["end"], f"at {width}x{height}: {fit}")
            path = os.path.join(ARTEFACTS, f"window-processes-{width}x{height}.png")
            session.screenshot(path)
            print(f"       screenshot: {path}")
        session.call("POST", "/window/rect", {"width": 1280, "height": 800})

    def screenshot():
        session.navigate("orvane://app/index.html")
        wait_ready(session)
        time.sleep(2.5)  # two refresh rounds, so live figures are on screen
        path = os.path.join(ARTEFACTS, "window.png")
        session.screenshot(path)
        with open(path, "rb") as f:
            expect(f.read(8) == b"\x89PNG\r\n\x1a\n", "the screenshot is not a PNG")
        print(f"       screenshot: {path}")

    def checkup_reports_this_machine():
        session.navigate("orvane://app/index.html")
        wait_ready(session)
        # The Dashboard's card is drawn once the first metrics sample is in.
        session.wait_for("""
            const card = [...document.querySelectorAll('.card')]
                .find((c) => c.querySelector('.card-title')?.textContent === 'PC Checkup');
            const button = card?.querySelector('button');
            if (!button) return false;
            button.click();
            return true;""")
        session.wait_for("return document.querySelector('.checkup-scan-heading')?.textContent"
                         " === 'Checkup complete' || !!document.querySelector('.checkup-error');")
        shown = session.run("""
            return { error: document.querySelector('.checkup-error')?.textContent ?? null,
                     categories: document.querySelectorAll('.checkup-category').length,
                     stored: JSON.parse(localStorage.getItem('orvane.checkupHistory') ?? '[]').length };""")
        expect(shown == {"error": None, "categories": 13, "stored": 1}, shown)
        # The Dashboard's card shows the stored report.
        session.run("[...document.querySelectorAll('nav button')]"
                    ".find((b) => b.textContent.trim() === 'Dashboard').click();")
        session.wait_for("return [...document.querySelectorAll('.card')].some((c) =>"
                         " c.querySelector('.card-title')?.textContent === 'PC Checkup'"
                         " && c.textContent.includes('Last run '));")
        started = time.monotonic()
        shot = session.driver.request("GET", session.path + "/screenshot", timeout=120)
        print(f"       screenshot took {time.monotonic() - started:.1f} s")
        path = os.path.join(ARTEFACTS, "window-checkup.png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot))
        print(f"       screenshot: {path}")

    def page_returns_after_web_process_dies():
        # The driver's session ends with the web process it drove, so this runs last and
        # watches the window from outside: a new web process, and the page storing again.
        root = app_process(driver, APP)
        web = [pid for pid in process_tree(root) if process_name(pid) == "WebKitWebProces"]
        expect(len(web) == 1, f"web processes: {web}")
        store = f"{home}/data/orvane/localstorage"

        def stored_at():
            return max(os.stat(os.path.join(store, name)).st_mtime_ns for name in os.listdir(store))

        try:
            os.kill(web[0], signal.SIGKILL)
            killed = time.time_ns()
            deadline = time.monotonic() + 30
            while True:
                now = [pid for pid in process_tree(root) if process_name(pid) == "WebKitWebProces"]
                if now and web[0] not in now and stored_at() > killed:
                    break
                expect(time.monotonic() < deadline, f"the page never came back: {now}")
                time.sleep(0.2)
        finally:
            os.kill(root, signal.SIGTERM)

    # The stored timeline: its snapshots in numbered parts beside the timeline key (a timeline
    # stored whole by an older build keeps them in the key itself).
    recorded_snapshots = (
        "const whole = JSON.parse(localStorage.getItem('orvane.performanceTimeline') ?? 'null')?.s ?? [];"
        "const prefix = 'orvane.performanceTimeline.s';"
        "const parts = Object.keys(localStorage).filter((k) => k.startsWith(prefix))"
        "  .sort((a, b) => Number(a.slice(prefix.length)) - Number(b.slice(prefix.length)));"
        "return whole.concat(...parts.map((k) => JSON.parse(localStorage.getItem(k))));"
    )

    def storage_persists_and_close_leaves_nothing():
        nonlocal session
        marker = f"kept-{os.getpid()}-{time.time()}"
        session.run("localStorage.setItem('orvane.windowTest', arguments[0]);", marker)
        # Live samples of this machine are recorded into the stored timeline.
        session.wait_for(f"return (() => {{ {recorded_snapshots} }})().length >= 2;")
        recorded = session.run(recorded_snapshots)
        tree = process_tree(app)
        session.end()
        deadline = time.monotonic() + 15
        while any(alive(pid) for pid in tree) and time.monotonic() < deadline:
            time.sleep(0.1)
        left = [pid for pid in tree if alive(pid)]
        expect(not left, f"processes left after the window closed: {left}")
        session = driver.session(APP, ["--automation"])
        wait_ready(session)
        kept = session.run("return localStorage.getItem('orvane.windowTest');")
        expect(kept == marker, f"stored {marker!r}, read {kept!r} after a restart")
        again = session.run(recorded_snapshots)
        expect(again[: len(recorded)] == recorded, "the recorded timeline was not found after a restart")
        expect(os.path.isdir(f"{home}/data/orvane"), "nothing stored under XDG_DATA_HOME/orvane")

    def user_build_has_no_automation():
        with open(USER_BUILD, "rb") as f:
            expect(b"--automation" not in f.read(), "the user's build still knows --automation")
        ports = [free_port(), free_port()]
        own = tempfile.mkdtemp(prefix="orvane-user-build-")
        inspector = dict(env, HOME=own, XDG_DATA_HOME=f"{own}/data", XDG_CACHE_HOME=f"{own}/cache",
                         WEBKIT_INSPECTOR_SERVER=f"127.0.0.1:{ports[0]}",
                         WEBKIT_INSPECTOR_HTTP_SERVER=f"127.0.0.1:{ports[1]}")
        window = subprocess.Popen([USER_BUILD, "--automation"], env=inspector,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # The page is up once the web process (its name cut to 15 characters) runs; give the
            # inspector the time it would need.
            deadline = time.monotonic() + 30
            while "WebKitWebProces" not in [process_name(p) for p in process_tree(window.pid)]:
                expect(time.monotonic() < deadline and window.poll() is None, "the user's build never came up")
                time.sleep(0.1)
            time.sleep(3)
            expect(window.poll() is None, "the user's build ended")
            opened = [port for port in ports if listening(port)]
            expect(not opened, f"the user's build listens on inspector port(s) {opened}")
        finally:
            window.terminate()
            window.wait(timeout=15)

    try:
        check("the page loads from the asset table with its types and policy", page_from_asset_table)
        check("a deep link is answered with index.html", deep_link_answers_index)
        check("invoke answers, rejects unknown commands and bad arguments", bridge_round_trip)
        check("a message without this launch's token is refused", forged_message_refused)
        check("the bridge token stays out of the page's reach", token_out_of_reach)
        check("foreign and same-scheme frames are blocked", foreign_frame_blocked)
        check("inline script and eval are blocked", inline_script_and_eval_blocked)
        check("navigation and new windows to another origin are blocked", foreign_navigation_blocked)
        check("a file the page generates downloads", generated_file_downloads)
        check("the window opens at 1280x800 and stays at least 900x620", window_geometry)
        check("the page icon is the SVG from the asset table", page_icon_served)
        check("a confirmation is Orvane's own dialog, Cancel by default", own_confirmation_dialog)
        check("the Processes table fits at 1280x800 and 900x620", processes_fit_the_window)
        check("a screenshot of the window is saved", screenshot)
        check("a checkup started from the Dashboard reports on this machine", checkup_reports_this_machine)
        check("local storage and the recorded timeline survive a restart; closing leaves no process",
              storage_persists_and_close_leaves_nothing)
        check("the page comes back when its web process dies", page_returns_after_web_process_dies)
        check("the user's build takes no automation switch and opens no inspector port", user_build_has_no_automation)
    finally:
        try:
            session.end()
        except Exception:  # noqa: BLE001 - the session may already be gone
            pass
        driver.close()
        foreign.close()
    if failures:
        print(f"{len(failures)} window check(s) failed")
        return 1
    print("All window checks passed.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
