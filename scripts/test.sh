#!/usr/bin/env bash
# Set-up, build, then every test, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The areas of src/ include one another downward only.
scripts/layers.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 300
