#!/usr/bin/env bash
# The page in Debian's Chromium through Playwright: the built preview on demo data, and the page
# against the real backend through one `orvane-cli --stdio`. Screenshots land in
# build/artifacts/page/.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset linux >/dev/null
cmake --build --preset linux --target orvane-cli
cd ui
npm run --silent build
npx --no-install playwright test
