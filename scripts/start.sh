#!/usr/bin/env bash
# Builds and starts Orvane: the window on a desktop, a readable summary without one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The user's build: warnings do not stop it, and it never takes the automation switch of a test build.
cmake --preset app >/dev/null
cmake --build --preset app
if [ -x build/app/orvane ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/orvane
fi
exec build/app/tools/orvane-cli --summary
