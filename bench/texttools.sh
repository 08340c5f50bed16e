#!/usr/bin/env bash
# Speed of the core routines behind the editor's text commands (bench_texttools: the whole file
# read once, the routine the command calls, the result written) next to the standard tools doing
# the same job on the same data:
#   wrap at 78 (join paragraphs, then wrap)   vs  fmt -w 78
#   join paragraphs                          vs  fmt -w 78
#   sort 10 000 mixed lines per MB           vs  sort -f
#   statistics                               vs  wc -l -w -c
#   replace-all of "ja" by "jaa"             vs  sed 's/ja/jaa/g' (the outputs must be equal)
# Timed as bench/pairs.sh describes (both allocator modes, user and system time, minor faults);
# the standard tools run in the C locale, their fastest.
# Usage: bench/texttools.sh [megabytes] [runs]   (default 100 MB, 3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
RUNS=${2:-3}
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
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. bench/pairs.sh

echo "Text tools on $MB MB of Finnish-like text ($(stat -c %s "$text") bytes) and $LINES mixed lines"
pairs_header
pair "wrap 78" "fmt -w 78" -- "$BENCH" wrap "$text" -- fmt -w 78 "$text"
pair "join paragraphs" "fmt -w 78" -- "$BENCH" join "$text" -- fmt -w 78 "$text"
pair "sort mixed lines" "sort -f" -- "$BENCH" sort "$lines" -- sort -f "$lines"
pair "statistics" "wc -l -w -c" -- "$BENCH" stats "$text" -- wc -l -w -c "$text"
pair "replace ja -> jaa" "sed s/ja/jaa/g" -- "$BENCH" replace "$text" ja jaa -- sed 's/ja/jaa/g' "$text"
check same "$out/z" "$out/p"
echo
echo "our counts: $("$BENCH" stats "$text" 2>/dev/null)"
echo "wc:         $(wc -l -w -c <"$text")"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ $fail -eq 0 ] && echo "replace-all output equals sed's output"
exit $fail
