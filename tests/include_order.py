#!/usr/bin/env python3
"""Fails on an include that points up the layer order: a lower folder must never reach a higher one.

Usage: include_order.py <source root>
"""

import pathlib
import re
import sys

# What each folder builds on directly; the folders beneath those are allowed too. Any folder may
# include its own headers. A folder missing here is an error, so a new one takes a place first.
# A test (*_test.cpp) may also drive a command end to end through commands/.
BUILDS_ON = {
    "base": [],
    "platform": ["base"],
    "wire": ["base"],
    "telemetry": ["platform", "wire"],
    "control": ["telemetry"],
    "health": ["telemetry"],
    "diagnosis": ["control", "health"],
    "commands": ["diagnosis"],
    "shell": ["commands"],
    "tools": ["commands"],
    "main.cpp": ["shell"],
    "bench": ["commands"],
    "tests": ["commands"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".cpp"}


def allowed_beneath(folder):
    seen = set()
    pending = list(BUILDS_ON[folder])
    while pending:
        below = pending.pop()
        if below not in seen:
            seen.add(below)
            pending.extend(BUILDS_ON[below])
    return seen


def folder_of(root, path):
    parts = path.relative_to(root).parts
    return parts[1] if parts[0] == "src" else parts[0]


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    problems = []
    checked = 0
    for top in ("src", "tools", "bench", "tests"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            folder = folder_of(root, path)
            name = path.relative_to(root)
            if folder not in BUILDS_ON:
                problems.append(f"{name}: folder {folder} has no place in the layer order")
                continue
            allowed = allowed_beneath(folder) | {folder}
            if path.name.endswith("_test.cpp"):
                allowed |= {"commands"}
            for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if "/" not in header:
                    continue  # a header beside the file
                checked += 1
                target = header.split("/", 1)[0]
                if target not in allowed:
                    problems.append(f"{name}: includes {header}, but {folder} may not reach {target}")
    if checked == 0:
        problems.append(f"no includes found under {root}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
