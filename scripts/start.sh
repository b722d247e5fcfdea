#!/usr/bin/env bash
# Builds and starts Orvane: the window on a desktop, a readable summary without one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux
if [ -x build/linux/orvane ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/linux/orvane
fi
exec build/linux/tools/orvane-cli --summary
