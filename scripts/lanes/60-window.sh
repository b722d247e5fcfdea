#!/usr/bin/env bash
# The real Orvane window under a private X server, driven through WebKitWebDriver. The test build
# (preset window) takes --automation; the user's build (preset linux, the one scripts/start.sh
# makes) is checked to take no such switch. The screenshot lands in build/artifacts/window.png.
set -euo pipefail
cmake --preset window >/dev/null
cmake --build --preset window --target orvane
cmake --preset linux >/dev/null
cmake --build --preset linux --target orvane

# Xvfb picks a free display itself and writes its number to the pipe.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo"

DISPLAY=":$display" python3 tests/window/window_test.py build/window/orvane build/artifacts build/linux/orvane
