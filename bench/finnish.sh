#!/usr/bin/env bash
# The Finnish options of zemtext as whole processes, next to a peer in the same run, on the same
# generated Finnish-like text (bench_gen_text):
#   sort --finnish        vs  sort in the fi_FI.UTF-8 locale (on the UTF-8 form of the text),
#                             and vs our own sort in the described order
#   wrap --hyphenate 78   vs  fmt -w 78, and vs our own wrap without hyphenation
#   replace --ignore-case --finnish  vs  sed with the I flag (on the UTF-8 form, fi_FI.UTF-8)
# Timed as bench/pairs.sh describes (both allocator modes, user and system time, minor faults).
# Checks: the sorted outputs hold the same lines; every wrapped row keeps to the width; joining
# the hyphenated rows gives what joining the text gives; the replaced text equals sed's.
# Usage: bench/finnish.sh [megabytes] [runs]   (default 100 MB, 3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
RUNS=${2:-3}
BUILD=build-bench-zemtext
DATA=bench/data

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEM_WITH_QT=OFF >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target zemtext bench_gen_text >/dev/null
Z=$BUILD/zemtext
mkdir -p "$DATA"
text=$DATA/zemtext-$MB.txt
[ -s "$text" ] || "$BUILD/bench/bench_gen_text" "$MB" "$text"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The Finnish locale, made here when the system has none.
locales=$out/locales
mkdir -p "$locales"
localedef -i fi_FI -f UTF-8 "$locales/fi_FI.UTF-8"
fi=(env LOCPATH="$locales" LC_ALL=fi_FI.UTF-8)
utf=$out/utf8.txt
LC_ALL=C iconv -f CP1252 -t UTF-8 "$text" >"$utf"

. bench/pairs.sh

echo "$MB MB of generated text ($(wc -l <"$text") lines)"
pairs_header
pair "sort --finnish" "sort (fi_FI.UTF-8)" -- "$Z" sort --finnish "$text" -- "${fi[@]}" sort "$utf"
check test "$(wc -l <"$out/z")" -eq "$(wc -l <"$out/p")"
pair "sort --finnish" "zemtext sort" -- "$Z" sort --finnish "$text" -- "$Z" sort "$text"
check same <(LC_ALL=C sort "$out/z") <(LC_ALL=C sort "$out/p")
pair "wrap --hyphenate 78" "fmt -w 78" -- "$Z" wrap --hyphenate --width 78 "$text" -- fmt -w 78 "$text"
check test "$(LC_ALL=C awk 'length($0) > 79' "$out/z" | wc -l)" -eq 0
"$Z" join "$out/z" >"$out/joined"
"$Z" join "$text" >"$out/joined-text"
check cmp -s "$out/joined" "$out/joined-text"
pair "wrap --hyphenate 78" "zemtext wrap" -- "$Z" wrap --hyphenate --width 78 "$text" -- "$Z" wrap --width 78 "$text"
pair "replace -i --finnish" "sed s/äiti/x/gI" -- "$Z" replace --ignore-case --finnish --find "$(printf '\xe4iti')" \
  --replace x "$text" -- "${fi[@]}" sed 's/äiti/x/gI' "$utf"
check same <(LC_ALL=C iconv -f CP1252 -t UTF-8 "$out/z") "$out/p"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $fail
