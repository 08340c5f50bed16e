# Helpers for driving the real editor under Xvfb with a window manager; sourced by run.sh.
# Waits poll a condition with a deadline instead of sleeping a fixed time.

E2E_PASSED=0
E2E_FAILED=0

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# wait_until SECONDS COMMAND...: true as soon as COMMAND succeeds, false after SECONDS.
wait_until() {
  local limit=$(( $1 * 1000 )) start; start=$(now_ms); shift
  until "$@" >/dev/null 2>&1; do
    (( $(now_ms) - start > limit )) && return 1
    sleep 0.05
  done
}

# stays_false SECONDS COMMAND...: true when COMMAND never succeeds within SECONDS. Used only to
# show that something does not come back (a question asked again), which no event can signal.
stays_false() {
  local limit=$(( $1 * 1000 )) start; start=$(now_ms); shift
  while (( $(now_ms) - start < limit )); do
    "$@" >/dev/null 2>&1 && return 1
    sleep 0.05
  done
}

# The visible windows whose title matches the extended regular expression.
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
window_shown() { [ -n "$(windows_named "$1")" ]; }
window_gone() { [ -z "$(windows_named "$1")" ]; }
count_windows() { windows_named "$1" | wc -l; }
# Without a window manager there is no active window, only the input focus.
active_window() {
  if [ "${E2E_WM:-none}" = none ]; then xdotool getwindowfocus; else xdotool getactivewindow; fi 2>/dev/null
}
active_title() { local w; w=$(active_window) && xdotool getwindowname "$w" 2>/dev/null; }
title_is() { [ "$(active_title)" = "$1" ]; }
title_matches() { [[ "$(active_title)" =~ $1 ]]; }
not_title() { local t; t=$(active_title) && [ -n "$t" ] && [ "$t" != "$1" ]; }
not_title_matches() { local t; t=$(active_title) && [ -n "$t" ] && ! [[ "$t" =~ $1 ]]; }
# window_at_least REGEX WIDTH HEIGHT: the first window so named is at least that big.
window_at_least() {
  local w g size; w=$(windows_named "$1" | head -n 1); [ -n "$w" ] || return 1
  g=$(xdotool getwindowgeometry "$w") || return 1
  size=${g##*Geometry: }
  [ "${size%x*}" -ge "$2" ] && [ "${size#*x}" -ge "$3" ]
}

# Activates the first visible window named by the regular expression, as a user's click would.
activate() {
  local w; w=$(windows_named "$1" | head -n 1)
  [ -n "$w" ] || return 1
  if [ "${E2E_WM:-none}" = none ]; then
    xdotool windowraise "$w" windowfocus --sync "$w" >/dev/null 2>&1
  else
    xdotool windowactivate --sync "$w" >/dev/null 2>&1
  fi
}

# Keys go to the window that has the focus, like a user's typing. xdotool types a letter missing
# from the keyboard map (ä on the default map) by remapping a key for a moment, and drops some of
# them; walks type plain letters.
key() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 20 -- "$1"; }

# import grabs the X server while it captures, and waits for the window's events under that grab: a
# window that goes away at that moment held the whole server (and the test) for good.
capture() { timeout -k 2 10 import -window "$1" "$2" 2>/dev/null; }  # capture WINDOW FILE
screenshot() { capture root "$E2E_SHOTS/$1.png" || true; }

pass() { E2E_PASSED=$((E2E_PASSED + 1)); echo "  ok   $1"; }
fail() {
  E2E_FAILED=$((E2E_FAILED + 1)); echo "  FAIL $1"
  screenshot "fail-$E2E_FAILED"
  [ -n "${2:-}" ] && echo "       $2"
}
# check NAME COMMAND...: one checked step of a walk.
check() { local name=$1; shift; if "$@"; then pass "$name"; else fail "$name"; fi; }
