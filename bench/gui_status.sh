#!/usr/bin/env bash
# The status line's cost per key and the cost of a tab switch on a document of about a million
# lines, next to one whole-text copy for scale.
# Usage: bench/gui_status.sh [megabytes]   (default 70, about one million lines)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-70}
BUILD=build-bench-status
DATA=bench/data

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_gui_status bench_gen_text >/dev/null

mkdir -p "$DATA"
text=$DATA/status-$MB.txt
[ -s "$text" ] || "$BUILD/bench/bench_gen_text" "$MB" "$text"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_gui_status" "$text"
