#!/usr/bin/env bash
# Spelling as the user types on a big text, through the real edit control: scrolling, repainting
# and typing with spelling off and on in the same run, wrap off and on.
# Usage: bench/gui_spell.sh [megabytes] [frames] [rounds]   (default 100 MB, 200 frames, 3 rounds;
# BUILD=folder of a built tree)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
BUILD=${BUILD:-build-bench-edit-control}
DATA=bench/data

source scripts/deps.sh
zem_install_spelling_deps >/dev/null
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null  # a given tree keeps its own
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_gui_spell bench_gen_text >/dev/null

mkdir -p "$DATA"
text=$DATA/edit-$MB.txt
[ -s "$text" ] || "$BUILD/bench/bench_gen_text" "$MB" "$text"
echo "$(nproc) cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_gui_spell" "$text" "${2:-200}" "${3:-3}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
