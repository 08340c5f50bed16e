#!/usr/bin/env bash
# Each zemtext job as a whole process (reading the file, writing the result) next to the
# standard tool doing the nearest job, on the same generated Windows-1252 text, in the same run:
#   wrap and join vs fmt, sort vs sort -f, count vs wc, replace vs sed,
#   to-utf8 / from-utf8 / to-dos / from-dos vs iconv, HTML and RTF vs sed and vs iconv's own
#   conversion of the same file, print vs pr.
# Timed as bench/pairs.sh describes (both allocator modes, user and system time, minor faults).
# Every output is checked (equal to the peer's where both do the same job, else by a round trip
# or its line count).
# Usage: bench/zemtext.sh [megabytes] [runs]   (default 100 MB, 3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
RUNS=${2:-3}
BUILD=build-bench-zemtext
DATA=bench/data
export LC_ALL=C

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEM_WITH_QT=OFF >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target zemtext bench_gen_text bench_texttools >/dev/null
Z=$BUILD/zemtext
mkdir -p "$DATA"
text=$DATA/zemtext-$MB.txt
[ -s "$text" ] || "$BUILD/bench/bench_gen_text" "$MB" "$text"
mixed=$DATA/texttools-sort-$((MB * 10000)).txt  # words, integers, decimals and dates
[ -s "$mixed" ] || "$BUILD/bench/bench_texttools" lines $((MB * 10000)) "$mixed"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The other forms of the same text, made by the standard tools.
utf=$out/utf8.txt dos=$out/dos.txt html=$out/html.txt rtf=$out/rtf.txt
iconv -f CP1252 -t UTF-8 "$text" >"$utf"
iconv -f CP1252 -t CP850 "$text" >"$dos"
to_html='s/\xe4/\&auml;/g; s/\xf6/\&ouml;/g; s/\xe5/\&aring;/g; s/\xc4/\&Auml;/g; s/\xd6/\&Ouml;/g; s/\xc5/\&Aring;/g; s/\xfc/\&uuml;/g; s/\xdc/\&Uuml;/g'
from_html='s/&auml;/\xe4/g; s/&ouml;/\xf6/g; s/&aring;/\xe5/g; s/&Auml;/\xc4/g; s/&Ouml;/\xd6/g; s/&Aring;/\xc5/g; s/&uuml;/\xfc/g; s/&Uuml;/\xdc/g'
sed -e "$to_html" "$text" >"$html"
# RTF body: the RTF specials and the twenty letters as \'hh, "\par " at the end, tabs as "\tab ".
to_rtf='s/\\/\\'"'"'5C/g; s/{/\\'"'"'7B/g; s/}/\\'"'"'7D/g'
from_rtf=''
for hex in c4 e4 d6 f6 c5 e5 dc fc c9 e9 c6 e6 f8 c7 e7 d1 f1 b0 b2 b3; do
  to_rtf+="; s/\\x$hex/\\\\'${hex^^}/g"
  from_rtf+="s/\\\\'${hex^^}/\\x$hex/g; "
done
from_rtf+='s/\\par \r$/\r/; s/\\tab /\t/g; '"s/\\\\'7B/{/g; s/\\\\'7D/}/g; s/\\\\'5C/\\\\/g"
to_rtf_body="$to_rtf"'; s/\r$//; s/$/\\par \r/; s/\t/\\tab /g'
"$Z" to-rtf "$text" >"$rtf"

. bench/pairs.sh

echo "$MB MB of generated text ($(wc -l <"$text") lines); $(wc -l <"$mixed") mixed lines to sort"
pairs_header
pair "wrap --width 78" "fmt -w 78" -- "$Z" wrap --width 78 "$text" -- fmt -w 78 "$text"
check test "$(awk 'length($0) > 79' "$out/z" | wc -l)" -eq 0
pair "join" "fmt -w 78" -- "$Z" join "$text" -- fmt -w 78 "$text"
check test -s "$out/z"
pair "sort" "sort -f" -- "$Z" sort "$text" -- sort -f "$text"
check test "$(wc -l <"$out/z")" -eq "$(wc -l <"$out/p")"
pair "sort mixed lines" "sort -f" -- "$Z" sort "$mixed" -- sort -f "$mixed"
check test "$(wc -l <"$out/z")" -eq "$(wc -l <"$out/p")"
pair "count" "wc -l -w -c" -- "$Z" count "$text" -- wc -l -w -c "$text"
check test "$(cut -d' ' -f5 "$out/z")" -eq "$(wc -l <"$text")"
pair "replace ja -> jaa" "sed s/ja/jaa/g" -- "$Z" replace --find ja --replace jaa "$text" -- sed 's/ja/jaa/g' "$text"
check same "$out/z" "$out/p"
pair "to-utf8" "iconv CP1252 -> UTF-8" -- "$Z" to-utf8 "$text" -- iconv -f CP1252 -t UTF-8 "$text"
check same "$out/z" "$out/p"
pair "from-utf8" "iconv UTF-8 -> CP1252" -- "$Z" from-utf8 "$utf" -- iconv -f UTF-8 -t CP1252 "$utf"
check same "$out/z" "$out/p"
# DOS: only the letters DOS has are changed, so the checks go by the way back.
pair "to-dos" "iconv CP1252 -> CP850" -- "$Z" to-dos "$text" -- iconv -f CP1252 -t CP850//TRANSLIT "$text"
"$Z" from-dos "$out/z" >"$out/back"
check same "$out/back" "$text"
pair "from-dos" "iconv CP850 -> CP1252" -- "$Z" from-dos "$dos" -- iconv -f CP850 -t CP1252 "$dos"
check same "$out/z" "$text"
pair "to-html" "sed (the letters)" -- "$Z" to-html "$text" -- sed -e "$to_html" "$text"
"$Z" from-html "$out/z" >"$out/back"
check same "$out/back" "$text"
pair "to-html" "iconv CP1252 -> UTF-8" -- "$Z" to-html "$text" -- iconv -f CP1252 -t UTF-8 "$text"
pair "from-html" "sed (the letters)" -- "$Z" from-html "$html" -- sed -e "$from_html" "$html"
check same "$out/z" "$out/p"
pair "from-html" "iconv UTF-8 -> CP1252" -- "$Z" from-html "$html" -- iconv -f UTF-8 -t CP1252 "$utf"
pair "to-rtf" "sed (escapes)" -- "$Z" to-rtf "$text" -- sed -e "$to_rtf_body" "$text"
check same <(tail -n +4 "$out/z" | head -n -1) "$out/p"
pair "to-rtf" "iconv CP1252 -> UTF-8" -- "$Z" to-rtf "$text" -- iconv -f CP1252 -t UTF-8 "$text"
pair "from-rtf" "sed (escapes)" -- "$Z" from-rtf "$rtf" -- sed -e "$from_rtf" "$rtf"
check same <(tail -n +4 "$out/z" | head -n -1) <(tail -n +4 "$out/p" | head -n -1)
pair "from-rtf" "iconv UTF-8 -> CP1252" -- "$Z" from-rtf "$rtf" -- iconv -f UTF-8 -t CP1252 "$utf"
pair "print --rows 60" "pr -l 66" -- "$Z" print --rows 60 "$text" -- pr -l 66 "$text"
check test "$(tr -cd '\f' <"$out/z" | wc -c)" -gt 0
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ $fail -eq 0 ] && echo "every output checked"
exit $fail
