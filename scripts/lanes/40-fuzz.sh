#!/usr/bin/env bash
# Bounded libFuzzer runs of every parser of outside input (FUZZ_SECONDS each, 30 by default).
set -euo pipefail
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
seconds=${FUZZ_SECONDS:-30}
for fuzzer in build/fuzz/src/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  corpus=build/fuzz/corpus/$(basename "$fuzzer")
  mkdir -p "$corpus"
  echo "fuzzing $(basename "$fuzzer") for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
  test "${PIPESTATUS[0]}" -eq 0
done
