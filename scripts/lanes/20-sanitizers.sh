#!/usr/bin/env bash
# The native suites under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cmake --preset asan >/dev/null
cmake --build --preset asan --target orvane_tests orvane-cli
# The one-shot check compares the cli's half second with /proc around the whole run, which a
# sanitized start-up stretches past its tolerance; the native lane runs it.
ctest --preset asan -E '^cli_one_shot$'
