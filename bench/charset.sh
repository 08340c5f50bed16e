#!/usr/bin/env bash
# Speed of the character-form line converters next to iconv on the same data.
# Usage: bench/charset.sh [megabytes]   (default 100)
# Generates a Finnish-like Windows-1252 text, derives its DOS, UTF-8, HTML-entity and RTF-body
# forms with standard tools, runs every converter in both directions over the whole line list
# (checking each result against the derived form) and times iconv on the same files; every
# process with its user and system time and minor page faults (/usr/bin/time).
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
BUILD=build-bench-charset
DATA=bench/data

command -v iconv >/dev/null || { echo "iconv is missing" >&2; exit 1; }
if [ ! -x /usr/bin/time ]; then
  ${SUDO:-$( [ "$(id -u)" = 0 ] || echo sudo )} apt-get install -y -qq time >/dev/null
fi

mkdir -p "$DATA"
log=$DATA/charset-build.log
if ! { cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEM_WITH_QT=OFF &&
       flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_charset bench_gen_text
     } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

ansi=$DATA/charset-$MB-ansi.txt
if [ ! -s "$ansi" ]; then
  "$BUILD/bench/bench_gen_text" "$MB" "$ansi"
  iconv -f CP1252 -t CP437 "$ansi" >"$DATA/charset-$MB-dos.txt"
  iconv -f CP1252 -t UTF-8 "$ansi" >"$DATA/charset-$MB-utf.txt"
  LC_ALL=C sed -e 's/\xC4/\&Auml;/g; s/\xE4/\&auml;/g; s/\xD6/\&Ouml;/g; s/\xF6/\&ouml;/g' \
               -e 's/\xC5/\&Aring;/g; s/\xE5/\&aring;/g; s/\xDC/\&Uuml;/g; s/\xFC/\&uuml;/g' \
               "$ansi" >"$DATA/charset-$MB-html.txt"
  # RTF body: the RTF specials and the twenty letters as \'hh, "\par " at the end, tabs as "\tab ".
  rtf_letters='s/\\/\\'"'"'5C/g; s/{/\\'"'"'7B/g; s/}/\\'"'"'7D/g'
  for hex in C4 E4 D6 F6 C5 E5 DC FC C9 E9 C6 E6 F8 C7 E7 D1 F1 B0 B2 B3; do
    rtf_letters+="; s/\\x$hex/\\\\'$hex/g"
  done
  LC_ALL=C sed -e "$rtf_letters" -e 's/\r$//; s/$/\\par \r/; s/\t/\\tab /g' \
               "$ansi" >"$DATA/charset-$MB-rtf.txt"
fi

usage='      process: %e s wall, %U s user, %S s system, %R minor faults'
# iconv: the best of three runs by the clock, with its user and system time and minor faults.
run_iconv() {
  local from=$1 to=$2 file=$3 start end ns best= usage_best=
  for _ in 1 2 3; do
    start=$(date +%s%N)
    /usr/bin/time -f "$usage" -o "$DATA/charset-time" iconv -f "$from" -t "$to" "$file" >/dev/null
    end=$(date +%s%N)
    ns=$((end - start))
    if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; usage_best=$(cat "$DATA/charset-time"); fi
  done
  awk -v f="$from" -v t="$to" -v bytes="$(stat -c %s "$file")" -v ns="$best" 'BEGIN {
    printf "iconv -f %-6s -t %-6s %6.1f MB %7.3f s %6.0f MB/s\n", f, t, bytes / 1e6, ns / 1e9, bytes / 1e3 / (ns / 1e6) }'
  echo "$usage_best"
}

# The converters over the line list in one process (three runs), with the allocator's defaults
# and with huge pages for it.
for mode in default huge; do
  env=()
  [ "$mode" = huge ] && env=(env GLIBC_TUNABLES=glibc.malloc.hugetlb=1)
  echo "Line converters over the whole line list ($MB MB of Windows-1252 text), allocator: $mode"
  for form in dos utf html rtf; do
    /usr/bin/time -f "$usage" "${env[@]}" "$BUILD/bench/bench_charset" $form read "$DATA/charset-$MB-$form.txt" "$ansi"
    /usr/bin/time -f "$usage" "${env[@]}" "$BUILD/bench/bench_charset" $form write "$ansi" "$DATA/charset-$MB-$form.txt"
  done
done
echo "Standard tool on the same data:"
run_iconv CP437 CP1252 "$DATA/charset-$MB-dos.txt"
run_iconv CP1252 CP437 "$ansi"
run_iconv UTF-8 CP1252 "$DATA/charset-$MB-utf.txt"
run_iconv CP1252 UTF-8 "$ansi"
rm -f "$DATA/charset-time"
