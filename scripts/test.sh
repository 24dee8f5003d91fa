#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: once with
# AddressSanitizer + UndefinedBehaviorSanitizer, once as shipped. Tests that need real
# OpenGL get an Xvfb server; the rest run on Qt's offscreen platform. The output ends
# with ctest's summary of the shipped build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
  xvfb-run --auto-servernum --server-args="-screen 0 1920x1200x24 -nolisten tcp" \
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
}

run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DVELTRANO_SANITIZE=ON -DVELTRANO_BUILD_BENCH=OFF
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
