#!/usr/bin/env python3
"""The real `orvane-cli --stdio` against hostile input: each line gets one small answer line,
the service goes on, and a reader that goes away ends it quietly.

    cli_stdio_test.py <path to orvane-cli>
"""
import json
import subprocess
import sys

CLI = sys.argv[1]
failures = []


def check(name, condition, detail=""):
    print(f"  {'ok  ' if condition else 'FAIL'} {name}")
    if not condition:
        failures.append(name)
        print(f"       {detail}"[:2000])


def serve(lines):
    text = "".join(line + "\n" for line in lines)
    run = subprocess.run([CLI, "--stdio"], input=text.encode(), capture_output=True, timeout=120)
    return run, [json.loads(line) for line in run.stdout.decode().splitlines()]


def main():
    deep = "[" * 100000 + "]" * 100000
    huge = "x" * (10 * 1024 * 1024)
    lines = [
        json.dumps({"id": 1, "cmd": "get_metrics", "args": None})[:-5] + deep + "}",
        json.dumps({"id": 2, "cmd": huge}),
        json.dumps({"id": 3, "cmd": "set_startup_app_enabled", "args": {"id": huge, "enabled": True}}),
        json.dumps({"id": 4, "cmd": "end_task", "args": {"pid": "é" + huge}}),
        '{"id":5,"cmd":"end_task","args":{"pid":-0}}',
        '{"id":6,"cmd":"get_startup_apps"}',
    ]
    run, answers = serve(lines)
    check("the service survives every line", run.returncode == 0 and len(answers) == len(lines),
          f"exit {run.returncode}, {len(answers)} answers, stderr {run.stderr[-500:]!r}")
    by_id = {a.get("id"): a for a in answers}
    check("deep nesting is refused with a sentence",
          answers[:1] == [{"id": None, "error": "request nests deeper than 64 levels"}], answers[:1])
    for request in (2, 3, 4):
        error = by_id.get(request, {}).get("error", "")
        check(f"request {request}: the error quotes at most 200 characters", 0 < len(error) < 400, error[:300])
    check("the not-found sentence ends in the clipped name",
          by_id.get(2, {}).get("error") == "command " + "x" * 200 + "\u2026 not found", by_id.get(2, {}).get("error", "")[:300])
    check("pid -0 is an invalid argument",
          by_id.get(5, {}).get("error", "").startswith("invalid args `pid` for command `end_task`: ") and
          "-0" in by_id[5]["error"], by_id.get(5))
    check("the next request is answered", isinstance(by_id.get(6, {}).get("ok"), list), by_id.get(6))

    # The reader reads one answer and leaves; the service must end without a signal or a word.
    service = subprocess.Popen([CLI, "--stdio"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    service.stdin.write(b'{"id":1,"cmd":"get_startup_apps"}\n')
    service.stdin.flush()
    service.stdout.readline()
    service.stdout.close()
    service.stdin.write(b'{"id":2,"cmd":"get_startup_apps"}\n' * 50)
    service.stdin.close()
    code = service.wait(timeout=60)
    check("a closed standard output ends the service quietly", code == 0 and service.stderr.read() == b"",
          f"exit {code}")

    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("All stdio checks passed.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
