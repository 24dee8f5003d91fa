#!/usr/bin/env bash
# Installs what is missing, builds Veltrano as shipped and makes its Debian package,
# veltrano_<version>_<arch>.deb, in the project's folder. Made on Debian 12 it is for
# Debian 12, made on Debian 13 for Debian 13: its dependencies are this system's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DVELTRANO_BUILD_TESTS=OFF \
  -DVELTRANO_BUILD_BENCH=OFF >/dev/null
cmake --build build-package --parallel "$(nproc)"
(cd build-package && cpack -G DEB)
cp build-package/veltrano_*.deb .
ls -1 veltrano_*.deb
