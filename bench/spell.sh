#!/usr/bin/env bash
# zemtext spell next to the spelling wrapper's list mode with the same Voikko behind it
# (enchant-2 -l -d fi), as whole processes on the same generated UTF-8 text in the same run.
# The text gets a misspelled word of its own ("ohjellma") besides the words the dictionary lacks.
# Timed as bench/pairs.sh describes; the unknown words found must be the same, in the same order.
# Usage: bench/spell.sh [megabytes] [runs]   (default 100 MB, 3 runs; BUILD=folder of a built tree)
set -euo pipefail
cd "$(dirname "$0")/.."
MB=${1:-100}
RUNS=${2:-3}
BUILD=${BUILD:-build-bench-zemtext}
DATA=bench/data
export LC_ALL=C.UTF-8

source scripts/deps.sh
zem_install_spelling_deps >/dev/null
zem_install_spelling_bench_deps >/dev/null
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEM_WITH_QT=OFF >/dev/null
flock /tmp/zem-build.lock cmake --build "$BUILD" -j2 --target zemtext bench_gen_text >/dev/null
Z=$BUILD/zemtext
mkdir -p "$DATA"
text=$DATA/spell-$MB.txt
if [ ! -s "$text" ]; then
  "$BUILD/bench/bench_gen_text" "$MB" "$DATA/spell-$MB.cp1252"
  iconv -f CP1252 -t UTF-8 "$DATA/spell-$MB.cp1252" | sed 's/ohjelma/ohjellma/2' >"$text"
  rm "$DATA/spell-$MB.cp1252"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

. bench/pairs.sh

echo "$MB MB of generated UTF-8 text ($(wc -l <"$text") lines, $(wc -w <"$text") words)"
pairs_header
pair "spell --utf8" "enchant-2 -l -d fi" -- "$Z" spell --utf8 "$text" -- enchant-2 -l -d fi "$text"
# Ours: "line:column word" CR LF; the peer's: the word alone.
check same <(cut -d' ' -f2- "$out/z" | tr -d '\r') "$out/p"
echo
echo "unknown words: $(wc -l <"$out/p"), of them distinct: $(sort -u "$out/p" | tr '\n' ' ')"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
[ $fail -eq 0 ] && echo "every output checked"
exit $fail
