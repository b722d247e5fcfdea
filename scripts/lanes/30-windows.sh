#!/usr/bin/env bash
# The Windows cross build; its suites run under Wine with a warm wine server.
set -euo pipefail
cmake --preset windows >/dev/null
cmake --build --preset windows
scripts/wine-run --start-server
trap 'scripts/wine-run --stop-server' EXIT
ctest --preset windows
