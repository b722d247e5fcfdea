#!/usr/bin/env bash
# Runs every test lane: each scripts/lanes/NN-*.sh in order. A lane's failure fails the run,
# but the remaining lanes still run so one report shows everything.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh || exit 1

failed=()
for lane in scripts/lanes/[0-9]*.sh; do
  name=$(basename "$lane" .sh)
  echo "=== lane $name"
  start=$SECONDS
  if bash "$lane"; then
    echo "=== lane $name passed ($((SECONDS - start)) s)"
  else
    echo "=== lane $name FAILED ($((SECONDS - start)) s)"
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "Failed lanes: ${failed[*]}"
  exit 1
fi
echo "All lanes passed."
