#!/usr/bin/env bash
# Installs the dependencies, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen TZ=UTC LANG=C.UTF-8 ctest --output-on-failure --parallel "$(nproc)"
