#!/usr/bin/env bash
# Printing 100 000 lines as plain text to a file next to saving them with the save command, in
# the same run, alternating: wall, user and system time and minor page faults of each.
# Usage: bench/print.sh [lines] [rounds]   (default 100000 lines, 5 alternating rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
LINES=${1:-100000}
BUILD=build-bench-print
DATA=bench/data

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_gui_print >/dev/null
mkdir -p "$DATA"
uptime
"$BUILD/bench/bench_gui_print" "$LINES" "$DATA" "${2:-5}"
