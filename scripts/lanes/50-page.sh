#!/usr/bin/env bash
# The page's static checks and unit tests: types, lint, formatting, Vitest.
set -euo pipefail
cd "$(dirname "$0")/../../ui"
npx --no-install tsc --noEmit
npx --no-install eslint .
npx --no-install prettier --check . >/dev/null
npx --no-install vitest run
