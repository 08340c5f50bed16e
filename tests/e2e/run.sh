#!/usr/bin/env bash
# End-to-end walks: the real ZemEdit32 (and ZemEdit, the earlier build) under Xvfb with a window manager, driven by real key and
# mouse events (xdotool), checked by files, window titles and screenshots.
#   tests/e2e/run.sh BUILD_DIR [openbox|none]
# "none" runs the same walks on a bare X server, for comparison.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?build folder}" && pwd)"
wm="${2:-openbox}"
E2E_WM=$wm
source "$here/lib.sh"

for tool in Xvfb xdotool import xclip; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: SKIPPED: $tool is not installed (scripts/deps.sh installs it when run as root)"
    exit 0
  fi
done
if [ "$wm" != none ] && ! command -v "$wm" >/dev/null; then
  echo "e2e: SKIPPED: the window manager $wm is not installed"; exit 0
fi

E2E_ROOT=$(mktemp -d /tmp/zem-e2e.XXXXXX)
E2E_SHOTS="$E2E_ROOT/shots"; mkdir -p "$E2E_SHOTS"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  [ "$E2E_FAILED" -eq 0 ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_ROOT"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts connections. Without
# -noreset a bare server resets when its last client (a walk's editor) quits, and the next editor
# started in that moment cannot connect.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$E2E_ROOT/display" 2>"$E2E_ROOT/xvfb.log" & pids+=($!)
if ! wait_until 10 test -s "$E2E_ROOT/display"; then echo "e2e: SKIPPED: Xvfb did not start"; exit 0; fi
export DISPLAY=":$(cat "$E2E_ROOT/display")"
if [ "$wm" != none ]; then
  "$wm" >"$E2E_ROOT/wm.log" 2>&1 & pids+=($!)
  # A window manager announces itself on the root window.
  wait_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { echo "e2e: SKIPPED: $wm did not start"; exit 0; }
fi
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

# A fresh copy of the program per walk: its settings file lives beside it. E2E_PROGRAM names the
# program (ZemEdit32 unless a walk says otherwise).
EDITOR_PID=""
start_editor() {  # start_editor FOLDER [files...]
  local dir=$1 program=${E2E_PROGRAM:-ZemEdit32}; shift
  mkdir -p "$dir/bin" "$dir/tmp" "$dir/home"
  cp "$build/app/$program" "$dir/bin/"
  (cd "$dir" && HOME="$dir/home" TMP="$dir/tmp" exec "$dir/bin/$program" "$@" >"$dir/editor.log" 2>&1) &
  EDITOR_PID=$!; pids+=("$EDITOR_PID")
  wait_until 15 window_shown 'Zem-Editori$' && activate 'Zem-Editori$'
}
editor_running() { kill -0 "$EDITOR_PID" 2>/dev/null; }
stop_editor() {
  kill "$EDITOR_PID" 2>/dev/null; wait "$EDITOR_PID" 2>/dev/null
  wait_until 5 window_gone '^Zem-Editori'
}
# Another program's window, for switching away from the editor.
other_window() {
  window_shown '^Muu$' || {
    xmessage -geometry 300x80+900+700 -title Muu "toinen ohjelma" >/dev/null 2>&1 & pids+=($!)
  }
  wait_until 10 window_shown '^Muu$' && activate '^Muu$' && wait_until 5 title_is Muu
  sleep 1  # the user's time in the other program: a flicker of focus is no return to the editor
}

echo "e2e walks under ${wm/none/a bare X server} on $DISPLAY"
for walk in "$here"/walk_*.sh; do
  echo "$(basename "$walk" .sh):"
  source "$walk"
done
echo "e2e: $E2E_PASSED passed, $E2E_FAILED failed"
[ "$E2E_FAILED" -eq 0 ]
