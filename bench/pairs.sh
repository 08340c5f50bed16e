# Shared by the benchmark scripts that time whole processes next to a standard tool: sourced, with
# $out (a scratch folder) and $RUNS set. Each pair runs RUNS times, ours and the peer alternating,
# first with the allocator's defaults and then with huge pages for it
# (GLIBC_TUNABLES=glibc.malloc.hugetlb=1). For each, the run with the least CPU time (user +
# system) is shown with its wall time, user and system time and minor page faults (getrusage of
# the process, through /usr/bin/time); the ratio is ours / peer in CPU time, below 1 is faster.

if [ ! -x /usr/bin/time ]; then
  ${SUDO:-$( [ "$(id -u)" = 0 ] || echo sudo )} apt-get install -y -qq time >/dev/null
fi

# measure OUTPUT MODE COMMAND...: one run, printing "wall user sys faults".
measure() {
  local file=$1 mode=$2
  shift 2
  local env=()
  [ "$mode" = huge ] && env=(env GLIBC_TUNABLES=glibc.malloc.hugetlb=1)
  /usr/bin/time -f "%e %U %S %R" -o "$out/time" "${env[@]}" "$@" >"$file" 2>/dev/null
  cat "$out/time"
}

# The least-CPU run of those listed ("wall user sys faults cpu" per line).
least() { sort -k5,5g | head -1; }

pairs_header() {
  echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "Per job: wall s, user+sys s, minor faults of the least-CPU run of $RUNS; ratio = our CPU / peer CPU."
  echo
  echo "| job | allocator | ours: wall, user+sys, faults | peer | peer: wall, user+sys, faults | ratio |"
  echo "|---|---|---|---|---|---|"
}

# pair NAME PEER-NAME -- OUR COMMAND... -- PEER COMMAND...: the outputs of the last runs stay in
# $out/z (ours) and $out/p (the peer's) for a check.
pair() {
  local name=$1 peer=$2 mode
  shift 3
  local ours=()
  while [ "$1" != -- ]; do ours+=("$1"); shift; done
  shift
  for mode in default huge; do
    : >"$out/ours"
    : >"$out/peer"
    for _ in $(seq "$RUNS"); do
      measure "$out/z" "$mode" "${ours[@]}" | awk '{ print $0, $2 + $3 }' >>"$out/ours"
      measure "$out/p" "$mode" "$@" | awk '{ print $0, $2 + $3 }' >>"$out/peer"
    done
    paste -d' ' <(least <"$out/ours") <(least <"$out/peer") | awk -v n="$name" -v p="$peer" -v m="$mode" '{
      printf "| %-22s | %-7s | %5.2f s %5.2f+%4.2f %7d | %-24s | %5.2f s %5.2f+%4.2f %7d | %5.2f |\n",
             n, m, $1, $2, $3, $4, p, $6, $7, $8, $9, $5 / ($10 > 0 ? $10 : 0.01) }'
  done
}

fail=0
check() {
  if ! "$@"; then
    echo "  OUTPUT DIFFERS: $*" >&2
    fail=1
  fi
}
same() { cmp -s "$1" "$2"; }
