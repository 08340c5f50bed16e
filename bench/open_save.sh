#!/usr/bin/env bash
# Opening a big Windows-1252 file into the editor window and saving it, with and without the
# DOS conversion: time to a ready window, time to save, peak memory; each saved file is checked
# byte for byte, and cp / iconv on the same files show what the disk and a plain conversion cost.
# Usage: bench/open_save.sh [megabytes]   (default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
BUILD=build-bench-open-save
DATA=bench/data

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_gui_open_save bench_gen_text >/dev/null

mkdir -p "$DATA"
ansi=$DATA/open-save-$MB-ansi.txt
dos=$DATA/open-save-$MB-dos.txt
[ -s "$ansi" ] || "$BUILD/bench/bench_gen_text" "$MB" "$ansi"
[ -s "$dos" ] || iconv -f CP1252 -t CP437 "$ansi" >"$dos"

for f in "$ansi" "$dos"; do
  out=$DATA/open-save-saved.txt
  "$BUILD/bench/bench_gui_open_save" "$f" "$out"
  cmp -s "$f" "$out" || { echo "saved file differs from $f" >&2; exit 1; }
  rm -f "$out"
done
s=$(date +%s.%N); cp "$ansi" "$DATA/open-save-copy.txt"; sync "$DATA/open-save-copy.txt"; e=$(date +%s.%N)
echo "cp + sync of the file:  $(echo "$e - $s" | bc) s"
s=$(date +%s.%N); iconv -f CP437 -t CP1252 "$dos" >/dev/null; e=$(date +%s.%N)
echo "iconv CP437 -> CP1252:  $(echo "$e - $s" | bc) s"
rm -f "$DATA/open-save-copy.txt"
