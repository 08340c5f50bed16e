#!/usr/bin/env bash
# The edit control on big texts through the real window: open and save, Ctrl+End / Ctrl+Home,
# the first keystroke at the top after one at the bottom (beside the next one there),
# keystrokes, caret moves and repaints on a 5 MB single line with wrap off and on, idle CPU.
# Usage: bench/gui_edit_control.sh [megabytes] [repeats]   (default 100 MB, worst of 5)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
BUILD=build-bench-edit-control
DATA=bench/data

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_gui_edit_control bench_gen_text >/dev/null

mkdir -p "$DATA"
text=$DATA/edit-$MB.txt
[ -s "$text" ] || "$BUILD/bench/bench_gen_text" "$MB" "$text"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_gui_edit_control" "$text" "$DATA/edit-saved.txt" "${2:-5}"
