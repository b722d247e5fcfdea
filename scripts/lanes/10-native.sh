#!/usr/bin/env bash
# Native build and its unit and integration tests.
set -euo pipefail
cmake --preset linux >/dev/null
cmake --build --preset linux
ctest --preset linux
