#!/usr/bin/env bash
# Builds and starts Orvane: the window on a desktop, a readable summary without one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The user's build: never the automation switch of a test build.
cmake --preset linux -DORVANE_AUTOMATION=OFF >/dev/null
cmake --build --preset linux
if [ -x build/linux/orvane ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/linux/orvane
fi
exec build/linux/tools/orvane-cli --summary
