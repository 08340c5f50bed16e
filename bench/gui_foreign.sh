#!/usr/bin/env bash
# Foreign characters in the window: a big UTF-8 file with a character beyond Windows-1252 in every
# twenty characters (ł, →, Ж, 😀 in turn; some five million), one with one in every twenty lines,
# and the same text without them, each opened, moved in, typed in and saved by its own process,
# alternating; each saved file is checked against its input.
# Usage: bench/gui_foreign.sh [megabytes] [rounds]   (default 100 MB, 2 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
ROUNDS=${2:-2}
BUILD=build-bench-edit-control
DATA=bench/data

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target bench_gui_foreign bench_gen_text >/dev/null

mkdir -p "$DATA"
base=$DATA/edit-$MB.txt
plain=$DATA/utf8-$MB.txt
foreign=$DATA/utf8-foreign-$MB.txt
lines=$DATA/utf8-foreign-lines-$MB.txt
[ -s "$base" ] || "$BUILD/bench/bench_gen_text" "$MB" "$base"
[ -s "$plain" ] || iconv -f CP1252 -t UTF-8 "$base" >"$plain"
if [ ! -s "$foreign" ]; then
  perl -CSD -pe 'my $k = 0; my @f = ("\x{142}", "\x{2192}", "\x{416}", "\x{1F600}");
                 s/([^\r\n]{19})[^\r\n]/$1 . $f[$k++ % 4]/ge' "$plain" >"$foreign"
fi
[ -s "$lines" ] || perl -CSD -pe 's/^([^\r\n]{10})[^\r\n]/$1\x{142}/ if $. % 20 == 0' "$plain" >"$lines"
for round in $(seq 1 "$ROUNDS"); do
  for file in "$plain" "$foreign" "$lines"; do
    echo "== round $round: $(basename "$file") ($(du -m "$file" | cut -f1) MB)"
    QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_gui_foreign" "$file" "$DATA/foreign-saved.txt" 5
    # The save holds the file's text, the ten typed letters (five in the middle, five on a new last
    # line with its break) and every foreign character.
    want=$(( $(wc -c <"$file") + 10 + 2 ))
    [ "$(wc -c <"$DATA/foreign-saved.txt")" -eq "$want" ] || { echo "the saved file has the wrong size"; exit 1; }
    count() { perl -CSD -ne '$n += () = /[\x{142}\x{2192}\x{416}\x{1F600}]/g; END { print $n + 0 }' "$1"; }
    [ "$(count "$file")" -eq "$(count "$DATA/foreign-saved.txt")" ] || { echo "foreign characters lost"; exit 1; }
    rm -f "$DATA/foreign-saved.txt"
  done
done
