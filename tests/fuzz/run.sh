#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan, and runs each for
# the given number of seconds (default 60), starting from its seed corpus:
#   tests/fuzz/run.sh [seconds] [target ...]      e.g. tests/fuzz/run.sh 300 charset settings
# New inputs that reach new code are kept in build-fuzz/corpus/<target>/; a failing input is
# written to build-fuzz/findings/. Once the fault is mended, copy that input into
# tests/fuzz/corpus/<target>/ so that ./test replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
zem_install_deps clang libclang-rt-14-dev
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do t=$(basename "$f" .cpp); targets+=("${t#fuzz_}"); done
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DZEM_FUZZ=ON -DZEM_SANITIZE=ON -DZEM_WITH_QT=OFF -DZEM_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target $(printf 'fuzz_%s ' "${targets[@]}")

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/findings
status=0
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "== $t: ${seconds} s"
  ./build-fuzz/tests/fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -artifact_prefix="build-fuzz/findings/$t-" "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" || status=1
done
exit $status
