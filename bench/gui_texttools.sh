#!/usr/bin/env bash
# The text tools through the real window on a big document, each next to the core routine the
# command calls, measured in the same run: time, system time, minor page faults, peak memory.
# Usage: bench/gui_texttools.sh [megabytes]   (default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
BUILD=build-bench-gui-texttools
DATA=bench/data

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_gui_texttools bench_gen_text >/dev/null

mkdir -p "$DATA"
text=$DATA/texttools-$MB.txt
[ -s "$text" ] || "$BUILD/bench/bench_gen_text" "$MB" "$text"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_gui_texttools" "$text"
