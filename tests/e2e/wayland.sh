#!/usr/bin/env bash
# The real ZemEdit32 on Wayland, through Qt's Wayland platform under the weston compositor.
#   tests/e2e/wayland.sh BUILD_DIR
# First on weston's headless backend: the editor starts natively and its window is mapped. That
# backend has no seat (no keyboard, no pointer, no clipboard), so the rest runs under weston's X11
# backend inside Xvfb: keys sent to weston's window with xdotool reach the editor as Wayland
# keyboard events, as a user's typing would. What the compositor was asked for is read from the
# editor's own protocol log (WAYLAND_DEBUG), which names every window it maps and destroys.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?build folder}" && pwd)"
E2E_WM=none
source "$here/lib.sh"

skip() { echo "e2e Wayland: SKIPPED: $1"; exit 0; }
for tool in weston wl-copy wl-paste Xvfb xdotool import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh installs it when run as root)"
done
qt_plugins="$(dirname "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)")"
[ "$qt_plugins" != . ] || skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"

E2E_ROOT=$(mktemp -d /tmp/zem-wayland.XXXXXX)
E2E_SHOTS="$E2E_ROOT/shots"; mkdir -p "$E2E_SHOTS"
export XDG_RUNTIME_DIR="$E2E_ROOT/runtime"; mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {  # the last started first: the editor, then its compositor, then the X server under it
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  [ "$E2E_FAILED" -eq 0 ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_ROOT"
}
trap cleanup EXIT

# start_weston NAME BACKEND [options...]: a compositor on the socket NAME, ready once it listens.
start_weston() {
  local name=$1 backend=$2; shift 2
  weston --backend="$backend" --socket="$name" --no-config --log="$E2E_ROOT/$name.log" "$@" & pids+=($!)
  WESTON_PID=$!
  export WAYLAND_DISPLAY=$name
  wait_until 10 test -S "$XDG_RUNTIME_DIR/$name"
}
stop_weston() { kill "$WESTON_PID" 2>/dev/null; wait "$WESTON_PID" 2>/dev/null; }

# The editor from a fresh folder of its own (its settings file lives beside it), on Wayland only;
# E2E_AS=ZemEdit starts it through a link of that name, as the package installs the earlier build.
start_editor() {  # start_editor FOLDER [files...]
  local dir=$1 program=${E2E_AS:-ZemEdit32}; shift
  mkdir -p "$dir/bin" "$dir/tmp" "$dir/home"
  cp "$build/app/ZemEdit32" "$dir/bin/"
  [ -e "$dir/bin/$program" ] || ln -s ZemEdit32 "$dir/bin/$program"
  EDITOR_LOG="$dir/editor.log"
  (cd "$dir" && exec env -u DISPLAY HOME="$dir/home" TMP="$dir/tmp" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
     "$dir/bin/$program" "$@" >"$EDITOR_LOG" 2>&1) &
  EDITOR_PID=$!; pids+=("$EDITOR_PID")
}
stop_editor() { kill "$EDITOR_PID" 2>/dev/null; wait "$EDITOR_PID" 2>/dev/null; }
editor_running() { kill -0 "$EDITOR_PID" 2>/dev/null; }

# The titles of the editor's windows that are mapped now: each toplevel's last title, until the
# toplevel is destroyed (Qt destroys it when the window hides; its number may then be reused).
open_windows() {
  awk '/ -> xdg_toplevel@[0-9]+\.(set_title|destroy)\(/ {
         id = $0; sub(/.*xdg_toplevel@/, "", id); sub(/\..*/, "", id)
         if ($0 ~ /destroy\(/) { delete title[id]; next }
         t = $0; sub(/.*set_title\("/, "", t); sub(/"\)$/, "", t); title[id] = t
       }
       END { for (id in title) print title[id] }' "$EDITOR_LOG"
}
window_open() { open_windows | grep -qE "$1"; }
window_closed() { ! window_open "$1"; }
# The clipboard tools and a closing dialog take the keyboard from the editor for a moment, and keys
# sent before it comes back are lost: `mark` before such a step, then wait for `keys_back`, the
# keyboard entering one of the editor's windows after the mark.
mark() { MARK=$(wc -l <"$EDITOR_LOG"); }
keys_back() {
  awk -v m="$MARK" 'NR > m && /wl_keyboard@[0-9]+\.(enter|leave)\(/ { last = $0 }
                    END { exit !(last ~ /\.enter\(/) }' "$EDITOR_LOG"
}

echo "e2e walks on Wayland (weston $(weston --version | awk '{print $NF}'))"

echo "headless:"
w="$E2E_ROOT/headless"; mkdir -p "$w"
if start_weston wayland-zem-headless headless-backend.so --width=1280 --height=900; then
  start_editor "$w"
  check "the editor maps its window on Wayland" wait_until 20 window_open '^Zem-Editori$'
  check "the window is named after its desktop entry" grep -q 'set_app_id("ZemEdit32")' "$EDITOR_LOG"
  check "it keeps running without a seat" stays_false 2 sh -c "! kill -0 $EDITOR_PID"
  stop_editor
  E2E_AS=ZemEdit start_editor "$w/earlier"
  check "through the link ZemEdit it is the earlier build, named after its own entry" \
    wait_until 20 grep -q 'set_app_id("ZemEdit")' "$EDITOR_LOG"
  stop_editor
  stop_weston
else
  fail "weston's headless backend starts" "$(tail -3 "$E2E_ROOT/wayland-zem-headless.log")"
fi

echo "under a seat (weston's X11 backend in Xvfb):"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$E2E_ROOT/display" 2>"$E2E_ROOT/xvfb.log" & pids+=($!)
wait_until 10 test -s "$E2E_ROOT/display" || skip "Xvfb did not start"
export DISPLAY=":$(cat "$E2E_ROOT/display")"
start_weston wayland-zem-seat x11-backend.so --use-pixman --width=1280 --height=900 ||
  skip "weston's X11 backend did not start: $(tail -3 "$E2E_ROOT/wayland-zem-seat.log")"
# Weston's output is one X window; the keys typed into it go to the focused Wayland window.
wait_until 10 window_shown '^Weston' && xdotool windowfocus --sync "$(windows_named '^Weston' | head -n 1)"
w="$E2E_ROOT/seat"; mkdir -p "$w"
start_editor "$w" "$w/wayland.txt"
check "the editor opens the file" wait_until 20 window_open '^wayland\.txt - Zem-Editori$'
MARK=0; wait_until 10 keys_back  # a window is mapped before it has the keyboard: a key then is lost
type_text "Hei Wayland"; key Return
# The clipboard in: another Wayland client's selection, pasted with Ctrl+V and saved.
mark; printf '«äö€–»' | wl-copy
check "the keyboard comes back after wl-copy" wait_until 10 keys_back
key ctrl+v ctrl+s
printf 'Hei Wayland\r\n\xab\xe4\xf6\x80\x96\xbb\r\n' >"$w/expected.txt"
check "typed and pasted text is saved in Windows-1252" wait_until 10 cmp -s "$w/wayland.txt" "$w/expected.txt"
screenshot wayland-typed
# And out: the pasted line selected and copied with Ctrl+C over another selection.
mark; printf 'vanha' | wl-copy
wait_until 10 keys_back
key shift+Home ctrl+c
mark
check "Ctrl+C gives «äö€–» to the other clients" wait_until 10 sh -c '[ "$(wl-paste --no-newline)" = "«äö€–»" ]'
wait_until 10 keys_back
mark; key ctrl+f
check "Ctrl+F opens the find dialog" wait_until 10 window_open '^Etsi$'
wait_until 10 keys_back
screenshot wayland-find
mark; key Escape
check "Escape closes it" wait_until 10 window_closed '^Etsi$'
wait_until 10 keys_back
mark; key ctrl+p
check "Ctrl+P opens the print dialog" wait_until 10 window_open '^Tulosta$'
wait_until 10 keys_back
screenshot wayland-print
mark; key Escape
check "Escape closes it" wait_until 10 window_closed '^Tulosta$'
check "the editor still runs" editor_running
stop_editor

echo "e2e Wayland: $E2E_PASSED passed, $E2E_FAILED failed"
[ "$E2E_FAILED" -eq 0 ]
