#!/usr/bin/env bash
# The native suites under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cmake --preset asan >/dev/null
cmake --build --preset asan --target orvane_tests orvane-cli
ctest --preset asan
