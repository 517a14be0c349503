#!/usr/bin/env bash
# Set-up, build, start the local stand-in online service when the program is pointed at it, start the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

config="${DONGMUN_CONFIG:-${XDG_CONFIG_HOME:-$HOME/.config}/dongmun/}"
base="http://127.0.0.1:34480"
if [ -f "${config%/}/service.txt" ]; then
  base="$(head -n 1 "${config%/}/service.txt" | tr -d '\r')"
fi
standin_pid=""
if [ "$base" = "http://127.0.0.1:34480" ] && [ -x build/dongmun-standin ]; then
  build/dongmun-standin --port 34480 &
  standin_pid=$!
  trap '[ -n "$standin_pid" ] && kill "$standin_pid" 2>/dev/null || true' EXIT
fi
build/dongmun "$@"
