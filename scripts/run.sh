#!/usr/bin/env bash
# Installs what is missing, builds Veltrano and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target veltrano
exec build/bin/veltrano
