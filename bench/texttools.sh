#!/usr/bin/env bash
# Speed of the text tools next to the standard tools doing the same job on the same data:
#   wrap at 78 (join paragraphs, then wrap)   vs  fmt -w 78
#   join paragraphs                          vs  fmt -w 78
#   sort 1 million mixed lines (scaled)      vs  sort -f
#   statistics                               vs  wc -l -w -c
#   replace-all of "ja" by "jaa"             vs  sed 's/ja/jaa/g'
# Usage: bench/texttools.sh [megabytes]   (default 100; the sort uses 10 000 lines per MB)
# Every figure is the best wall-clock time of three runs, reading the file and writing the
# result to /dev/null. The standard tools run in the C locale, their fastest.
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
LINES=$((MB * 10000))
BUILD=build-bench-texttools
DATA=bench/data
export LC_ALL=C

for tool in fmt sort wc sed; do
  command -v $tool >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEM_WITH_QT=OFF >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_texttools bench_gen_text >/dev/null
BENCH=$BUILD/bench/bench_texttools

mkdir -p "$DATA"
text=$DATA/texttools-$MB.txt
lines=$DATA/texttools-sort-$LINES.txt
[ -s "$text" ] || "$BUILD/bench/bench_gen_text" "$MB" "$text"
[ -s "$lines" ] || "$BENCH" lines "$LINES" "$lines"

# best of three, in seconds
best() {
  local best_ns=0 start end ns
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    ns=$((end - start))
    if [ $best_ns -eq 0 ] || [ $ns -lt $best_ns ]; then best_ns=$ns; fi
  done
  awk -v ns=$best_ns 'BEGIN { printf "%.3f", ns / 1e9 }'
}

row() {  # task, file, our seconds, peer name, peer seconds
  awk -v task="$1" -v bytes="$(stat -c %s "$2")" -v ours="$3" -v peer="$4" -v theirs="$5" 'BEGIN {
    printf "%-22s %7.3f s %7.0f MB/s   %-22s %7.3f s %7.0f MB/s   ratio %.2f\n",
           task, ours, bytes / 1e6 / ours, peer, theirs, bytes / 1e6 / theirs, ours / theirs }'
}

echo "Text tools on $MB MB of Finnish-like text ($(stat -c %s "$text") bytes) and $LINES mixed lines;"
echo "ratio = our time / the standard tool's time (below 1 is faster):"
row "wrap 78" "$text" "$(best "$BENCH" wrap "$text")" "fmt -w 78" "$(best fmt -w 78 "$text")"
row "join paragraphs" "$text" "$(best "$BENCH" join "$text")" "fmt -w 78" "$(best fmt -w 78 "$text")"
row "sort lines" "$lines" "$(best "$BENCH" sort "$lines")" "sort -f" "$(best sort -f "$lines")"
row "sort lines" "$lines" "$(best "$BENCH" sort "$lines")" "sort -f --parallel=1" \
    "$(best sort -f --parallel=1 "$lines")"
row "statistics" "$text" "$(best "$BENCH" stats "$text")" "wc -l -w -c" "$(best wc -l -w -c "$text")"
row "replace ja -> jaa" "$text" "$(best "$BENCH" replace "$text" ja jaa)" "sed s/ja/jaa/g" \
    "$(best sed 's/ja/jaa/g' "$text")"

# The replace-all must give sed's result byte for byte.
if cmp -s <("$BENCH" replace "$text" ja jaa 2>/dev/null) <(sed 's/ja/jaa/g' "$text"); then
  echo "replace-all output equals sed's output"
else
  echo "replace-all output differs from sed's output" >&2
  exit 1
fi
echo "our counts: $("$BENCH" stats "$text" 2>/dev/null)"
echo "wc:         $(wc -l -w -c <"$text")"
