#!/usr/bin/env bash
# Bounded libFuzzer runs of every parser of outside input (FUZZ_SECONDS each, 30 by default).
# Each target starts from its checked-in seeds (tests/fuzz/<target>/) and what earlier runs
# kept (build/fuzz/corpus/<target>/). A failing target's whole libFuzzer report goes into this
# log and its input into build/fuzz/crashes/<target>/.
set -euo pipefail
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
seconds=${FUZZ_SECONDS:-30}
failed=()
for fuzzer in build/fuzz/src/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds=tests/fuzz/$name
  corpus=build/fuzz/corpus/$name
  crashes=build/fuzz/crashes/$name
  log=build/fuzz/logs/$name.log
  if [ ! -d "$seeds" ]; then
    echo "$name: no seed corpus in $seeds"
    failed+=("$name")
    continue
  fi
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  echo "fuzzing $name for ${seconds}s"
  if "$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 -artifact_prefix="$crashes/" \
      "$corpus" "$seeds" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
  else
    cat "$log"
    echo "$name FAILED; its input is in $crashes/"
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "Failed fuzz targets: ${failed[*]}"
  exit 1
fi
