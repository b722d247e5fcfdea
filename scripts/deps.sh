#!/usr/bin/env bash
# Installs what Orvane needs to build and test on Debian 12; does nothing when all is present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  nlohmann-json3-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libbrotli-dev brotli libproc2-dev
  mingw-w64 g++-mingw-w64-x86-64-posix wine64
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver xvfb xauth python3 librsvg2-bin icoutils
  chromium pci.ids poppler-utils qpdf
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ -f ui/package-lock.json ] && { [ ! -d ui/node_modules ] || [ ui/package-lock.json -nt ui/node_modules/.package-lock.json ]; }; then
  (cd ui && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
