#!/usr/bin/env bash
# Installs what is needed, builds everything once and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
# clang, so that the fuzz targets can use libFuzzer; sanitizers on for every test.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER=clang++
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
cd "$BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc)"
