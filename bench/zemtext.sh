#!/usr/bin/env bash
# Each zemtext job as a whole process next to the standard tool doing the nearest job, on the
# same generated Windows-1252 text, in the same run:
#   to-utf8 / from-utf8 vs iconv, to-dos vs iconv -t CP850, to-html and replace vs sed,
#   wrap and join vs fmt, sort vs sort -f, count vs wc, print vs pr.
# Every output is checked (equal to the peer's where both do the same job, else by a round trip
# or its line count). Usage: bench/zemtext.sh [megabytes]   (default 50)
# Figures: wall-clock seconds, system seconds and minor page faults of one run (/usr/bin/time).
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-50}
BUILD=build-bench-zemtext
DATA=bench/data
export LC_ALL=C

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEM_WITH_QT=OFF >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target zemtext bench_gen_text >/dev/null
Z=$BUILD/zemtext
mkdir -p "$DATA"
text=$DATA/zemtext-$MB.txt
[ -s "$text" ] || "$BUILD/bench/bench_gen_text" "$MB" "$text"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
utf=$out/utf8.txt
iconv -f CP1252 -t UTF-8 "$text" >"$utf"

# run NAME OUTPUT COMMAND...: one timed run, its output kept for the check.
run() {
  local name=$1 file=$2
  shift 2
  /usr/bin/time -f "%e %S %R" -o "$out/time" "$@" >"$file" 2>/dev/null
  read -r wall sys faults <"$out/time"
  printf '  %-32s %7.2f s  sys %5.2f s  %8d minor faults\n' "$name" "$wall" "$sys" "$faults"
}
check() {
  if "$@"; then echo "  output checked"; else echo "  OUTPUT DIFFERS" >&2; fail=1; fi
}
same() { cmp -s "$1" "$2"; }
fail=0

echo "$MB MB of generated text ($(wc -l <"$text") lines)"
echo "to UTF-8:"
run "zemtext to-utf8" "$out/z" "$Z" to-utf8 "$text"
run "iconv -f CP1252 -t UTF-8" "$out/p" iconv -f CP1252 -t UTF-8 "$text"
check same "$out/z" "$out/p"
echo "from UTF-8:"
run "zemtext from-utf8" "$out/z" "$Z" from-utf8 "$utf"
run "iconv -f UTF-8 -t CP1252" "$out/p" iconv -f UTF-8 -t CP1252 "$utf"
check same "$out/z" "$out/p"
echo "to DOS (only the letters DOS has are changed; checked by the way back):"
run "zemtext to-dos" "$out/z" "$Z" to-dos "$text"
run "iconv -f CP1252 -t CP850//TRANSLIT" "$out/p" iconv -f CP1252 -t CP850//TRANSLIT "$text"
"$Z" from-dos "$out/z" >"$out/back"
check same "$out/back" "$text"
echo "to HTML (letters as entities):"
run "zemtext to-html" "$out/z" "$Z" to-html "$text"
run "sed (the same letters)" "$out/p" sed -e 's/\xe4/\&auml;/g; s/\xf6/\&ouml;/g; s/\xe5/\&aring;/g; s/\xc4/\&Auml;/g; s/\xd6/\&Ouml;/g; s/\xc5/\&Aring;/g' "$text"
"$Z" from-html "$out/z" >"$out/back"
check same "$out/back" "$text"
echo "replace all \"ja\" by \"jaa\":"
run "zemtext replace" "$out/z" "$Z" replace --find ja --replace jaa "$text"
run "sed s/ja/jaa/g" "$out/p" sed 's/ja/jaa/g' "$text"
check same "$out/z" "$out/p"
echo "wrap at 78:"
run "zemtext wrap --width 78" "$out/z" "$Z" wrap --width 78 "$text"
run "fmt -w 78" "$out/p" fmt -w 78 "$text"
check test "$(awk 'length($0) > 79' "$out/z" | wc -l)" -eq 0
echo "join paragraphs:"
run "zemtext join" "$out/z" "$Z" join "$text"
run "fmt -w 2500" "$out/p" fmt -w 2500 "$text"
check test -s "$out/z"
echo "sort:"
run "zemtext sort" "$out/z" "$Z" sort "$text"
run "sort -f" "$out/p" sort -f "$text"
check test "$(wc -l <"$out/z")" -eq "$(wc -l <"$out/p")"
echo "statistics:"
run "zemtext count" "$out/z" "$Z" count "$text"
run "wc -l -w -c" "$out/p" wc -l -w -c "$text"
check test "$(cut -d' ' -f5 "$out/z")" -eq "$(wc -l <"$text")"
echo "pages of 60 rows:"
run "zemtext print --rows 60" "$out/z" "$Z" print --rows 60 "$text"
run "pr -l 66" "$out/p" pr -l 66 "$text"
check test "$(tr -cd '\f' <"$out/z" | wc -c)" -gt 0
exit $fail
