#!/usr/bin/env bash
# Installs the dependencies, builds and starts the demo host.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build/bin
exec ./intercom-host "$@"
