#!/usr/bin/env bash
# Installs what is needed, builds everything twice and runs every test in
# both builds: a fault that only one compiler shows is caught either way.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS="${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen

# clang, so that the fuzz targets can use libFuzzer; sanitizers on for every test.
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER=clang++
cmake --build "$BUILD_DIR" --parallel "$JOBS"

# The run build's compiler (gcc) without sanitizers, as members run it; its
# odr check links every library once with link-time checks, so two types of
# one name fail the build.
GCC_BUILD_DIR="${GCC_BUILD_DIR:-build-gcc}"
cmake -S . -B "$GCC_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_BENCH=OFF \
  -DQUIB_ODR_CHECK=ON -DCMAKE_CXX_COMPILER=g++
cmake --build "$GCC_BUILD_DIR" --parallel "$JOBS"

# Both suites run even when the first fails, so one run reports every fault.
status=0
echo "== tests, clang with sanitizers ($BUILD_DIR)"
(cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$JOBS") || status=1
echo "== tests, gcc ($GCC_BUILD_DIR)"
(cd "$GCC_BUILD_DIR" && ctest --output-on-failure --parallel "$JOBS") || status=1
exit "$status"
