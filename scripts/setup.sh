#!/usr/bin/env bash
# Installs what the build needs on a Debian/Ubuntu machine (skipping what is there),
# then the pinned npm data package, then configures and builds into $BUILD_DIR.
# Usage: scripts/setup.sh [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build}

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev libssl-dev
  nlohmann-json3-dev libsimdjson-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-lxgw-wenkai
  libopencc-dev libopencc-data
  clang libclang-rt-dev sqlite3
)
# Node.js reads the pinned dictionary package. Some Node.js builds ship without a
# working npm; corepack (bundled with Node.js) then provides the pinned npm.
if ! command -v node >/dev/null 2>&1; then
  PACKAGES+=(nodejs npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The dictionary data comes pinned by the lock file; scripts of packages never run.
if [ -f package-lock.json ]; then
  stamp=node_modules/.lock-stamp
  if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
    echo "setup: npm ci --ignore-scripts"
    if npm --version >/dev/null 2>&1; then
      npm ci --ignore-scripts --no-audit --no-fund
    elif command -v corepack >/dev/null 2>&1; then
      COREPACK_ENABLE_DOWNLOAD_PROMPT=0 corepack npm ci --ignore-scripts --no-audit --no-fund
    else
      SUDO=""
      if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q npm
      npm ci --ignore-scripts --no-audit --no-fund
    fi
    cp package-lock.json "$stamp"
  fi
fi

cmake -S . -B "$BUILD_DIR" -G Ninja "$@"
cmake --build "$BUILD_DIR"
