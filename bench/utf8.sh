#!/usr/bin/env bash
# The UTF-8 reader and writer (with foreign marks) as whole processes next to iconv on the same
# files, timed as bench/pairs.sh describes: a generated Windows-1252 text, its UTF-8 form made by
# iconv, and a UTF-8 text with a character Windows-1252 lacks in every twentieth place (read into
# a Windows-1252 text with a marks file, written back from them; the timed marked read writes its
# marks file too). Every output is checked: equal to iconv's, or for the marked text, the file it
# came from. iconv is given -c for the marked text, which it cannot convert whole.
# Usage: bench/utf8.sh [megabytes] [runs]   (default 100 MB, 3 runs; BUILD names the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
RUNS=${2:-3}
BUILD=${BUILD:-build-bench-utf8}
DATA=bench/data
export LC_ALL=C

[ -f "$BUILD/build.ninja" ] ||
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEM_WITH_QT=OFF >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_utf8 bench_gen_text >/dev/null
B=$BUILD/bench/bench_utf8
mkdir -p "$DATA"
text=$DATA/utf8-$MB-ansi.txt
[ -s "$text" ] || "$BUILD/bench/bench_gen_text" "$MB" "$text"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
utf=$out/utf8.txt marked=$out/marked.txt doc=$out/doc.txt marks=$out/doc.marks
iconv -f CP1252 -t UTF-8 "$text" >"$utf"
"$B" mark "$utf" >"$marked"
"$B" read "$marked" "$marks" >"$doc"

. bench/pairs.sh

echo "$MB MB of generated text; marked: $(($(stat -c %s "$marks") / 8)) foreign characters in $(stat -c %s "$marked") bytes of UTF-8"
pairs_header
pair "write" "iconv CP1252 -> UTF-8" -- "$B" write "$text" -- iconv -f CP1252 -t UTF-8 "$text"
check same "$out/z" "$out/p"
pair "write, marked" "iconv CP1252 -> UTF-8" -- "$B" write "$doc" "$marks" -- iconv -f CP1252 -t UTF-8 "$doc"
check same "$out/z" "$marked"
pair "read" "iconv UTF-8 -> CP1252" -- "$B" read "$utf" -- iconv -f UTF-8 -t CP1252 "$utf"
check same "$out/z" "$out/p"
pair "read, marked" "iconv -c UTF-8 -> CP1252" -- "$B" read "$marked" "$out/marks" -- iconv -c -f UTF-8 -t CP1252 "$marked"
check same "$out/z" "$doc"
check same "$out/marks" "$marks"
exit $fail
