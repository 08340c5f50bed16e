#!/usr/bin/env bash
# Opening a big Windows-1252 file into the editor window and saving it, with and without the
# DOS conversion: time to a ready window, time to save, peak memory; each saved file is checked
# byte for byte, and cp / iconv on the same files show what the disk and a plain conversion cost.
# Every process is shown with its user and system time and minor page faults (/usr/bin/time),
# with the allocator's defaults and with huge pages for it.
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

# Each whole process with its user and system time and minor page faults, with the allocator's
# defaults and with huge pages for it.
usage='  process: %e s wall, %U s user, %S s system, %R minor faults'
for mode in default huge; do
  env=()
  [ "$mode" = huge ] && env=(env GLIBC_TUNABLES=glibc.malloc.hugetlb=1)
  for f in "$ansi" "$dos"; do
    out=$DATA/open-save-saved.txt
    echo "$(basename "$f"), allocator: $mode"
    /usr/bin/time -f "$usage" "${env[@]}" "$BUILD/bench/bench_gui_open_save" "$f" "$out"
    cmp -s "$f" "$out" || { echo "saved file differs from $f" >&2; exit 1; }
    rm -f "$out"
  done
done
echo "cp + sync of the file:"
/usr/bin/time -f "$usage" sh -c "cp '$ansi' '$DATA/open-save-copy.txt' && sync '$DATA/open-save-copy.txt'"
echo "iconv CP437 -> CP1252:"
/usr/bin/time -f "$usage" iconv -f CP437 -t CP1252 "$dos" >/dev/null
rm -f "$DATA/open-save-copy.txt"
