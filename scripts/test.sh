#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: once with
# AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer, once as shipped, and the
# shipped build again under a decimal-comma locale and at a device pixel ratio of 2.
# Tests marked as needing a display run in an Xvfb server; the rest run on Qt's offscreen
# platform. The output ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh

jobs=$(nproc)
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
}
# run_tests DIR SCREEN [ctest arguments...]
run_tests() {
  local dir=$1 screen=$2
  shift 2
  xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24 -nolisten tcp" \
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "$@"
}

build build-asan -DCMAKE_BUILD_TYPE=Debug -DVELTRANO_SANITIZE=ON -DVELTRANO_BUILD_BENCH=OFF
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== sanitizer build"
run_tests build-asan 1920x1200
echo "== decimal-comma locale"
LC_ALL=de_DE.UTF-8 run_tests build 1920x1200 --label-exclude "storm|package"
echo "== device pixel ratio 2"
QT_SCALE_FACTOR=2 run_tests build 3840x2400 --label-exclude "storm|package"
echo "== as shipped"
run_tests build 1920x1200
