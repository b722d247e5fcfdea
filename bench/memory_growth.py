#!/usr/bin/env python3
"""Leak check of the window (not run by CI):

    bench/memory_growth.py [--minutes 60] [--every 10] [app]

Starts the real window with the refresh interval at 1 s, idle on the Dashboard, and prints the
anonymous memory (smaps_rollup "Anonymous") of each process of its tree and of the whole tree
at 1 minute and at the end, and the growth between them. A leak-free run stays within a few
MiB. With --every, the whole tree's figure is also printed every that many minutes as the run
goes, which tells growth that levels off from growth that keeps on. Runs its own Xvfb; local
storage goes to a temporary folder.
"""
import argparse
import os
import time

from window_bench import ON_SCREEN, Desktop, app_process, process_name, process_tree, smaps_rollup_kib


def anonymous_kib(tree):
    return {pid: smaps_rollup_kib(pid).get("Anonymous", 0) for pid in tree}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--every", type=float, default=0)
    parser.add_argument("app", nargs="?", default="build/window/orvane")
    options = parser.parse_args()
    app = os.path.abspath(options.app)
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
            names = {pid: process_name(pid) for pid in tree}
            first = anonymous_kib(tree)
            end = started + options.minutes * 60
            while options.every > 0 and time.monotonic() + options.every * 60 < end:
                time.sleep(options.every * 60)
                now = anonymous_kib(tree)
                print(f"  at {(time.monotonic() - started) / 60:5.1f} min: "
                      + "  ".join(f"{names[pid] or '?'} {now[pid] / 1024:.1f}" for pid in tree)
                      + f"  tree {sum(now.values()) / 1024:.1f} MiB", flush=True)
            time.sleep(max(0.0, end - time.monotonic()))
            last = anonymous_kib(tree)
            polls = session.run("return localStorage.getItem('orvane.refreshMs');")
        finally:
            session.end()
    print(f"{app}: refresh {polls} ms, anonymous memory at 1 min and at {options.minutes:g} min")
    for pid in tree:
        print(f"  {names[pid] or '?':<24}{first[pid] / 1024:9.1f} MiB {last[pid] / 1024:9.1f} MiB "
              f"{(last[pid] - first[pid]) / 1024:+8.1f} MiB")
    total_first, total_last = sum(first.values()), sum(last.values())
    print(f"  {'whole tree':<24}{total_first / 1024:9.1f} MiB {total_last / 1024:9.1f} MiB "
          f"{(total_last - total_first) / 1024:+8.1f} MiB")


if __name__ == "__main__":
    main()
