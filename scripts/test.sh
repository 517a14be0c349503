#!/usr/bin/env bash
# Set-up, build, then every test, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# The areas of src/ include one another downward only, and the core library just built needs no widget.
scripts/layers.sh build/libdongmun_core.so
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 300
