# Window layout at display scales 1, 1.5 and 2: a window placed on a larger screen opens on this
# one, the print dialog shows every control whole, and many open files wrap into rows of tabs.
w="$E2E_ROOT/layout"; mkdir -p "$w"
# The root window's size in device pixels.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
# The editor's window lies on the screen, below a title bar that is on it too (the frame of
# openbox is a few pixels wide: the window starts at least that far from the edges; a bare X
# server draws no frame).
window_on_screen() {
  local win info x y width height; win=$(windows_named 'Zem-Editori$' | head -n 1); [ -n "$win" ] || return 1
  info=$(xwininfo -id "$win") || return 1
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info"); y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info"); height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  local frame=1 title=10; [ "${E2E_WM:-none}" = none ] && frame=0 title=0
  [ "$x" -ge "$frame" ] && [ "$y" -ge "$title" ] && [ $((x + width)) -lt "$screen_w" ] && [ $((y + height)) -lt "$screen_h" ]
}

for scale in 1 1.5 2; do
  d="$w/scale-$scale"; mkdir -p "$d/bin"
  # Placed on a screen twice as large, or at scale 1 on this one.
  printf '[Zem-Editori]\r\nPaikka=%s\r\n' "200,150,$((screen_w - 300)),$((screen_h - 200))" >"$d/bin/ZemEdit32.ini"
  export QT_SCALE_FACTOR=$scale
  start_editor "$d"
  check "scale $scale: the window opens" wait_until 10 title_is 'Zem-Editori'
  check "scale $scale: the window and its title bar are on the screen" wait_until 5 window_on_screen
  screenshot "layout-window-$scale"
  key ctrl+p
  check "scale $scale: the print dialog opens" wait_until 10 title_is 'Tulosta'
  sleep 0.5  # let it draw for the screenshot
  win=$(windows_named '^Tulosta$' | head -n 1)
  capture "$win" "$E2E_SHOTS/layout-print-$scale.png"
  key Escape
  check "scale $scale: Peru closes it" wait_until 5 window_gone '^Tulosta$'
  stop_editor
  unset QT_SCALE_FACTOR
done

# Many open files: the tabs wrap into rows above the text; a click on a tab of the top row
# switches to that file.
d="$w/tabs"; mkdir -p "$d/files"
files=()
for i in $(seq 1 30); do printf 'tiedosto %s\r\n' "$i" >"$d/files/tiedosto-$i.txt"; files+=("$d/files/tiedosto-$i.txt"); done
start_editor "$d" "${files[@]}"
# By the window's name: on a bare X server the focus may still be on its way to the window.
check "30 files open" wait_until 15 window_shown '^tiedosto-30\.txt - Zem-Editori$'
activate 'Zem-Editori$'
win=$(windows_named 'Zem-Editori$' | head -n 1)
sleep 0.5
capture "$win" "$E2E_SHOTS/layout-tabs.png"
# The top row's first tab, just under the menu bar: the first file's.
xdotool mousemove --window "$win" 30 40 click 1
check "a click on the top row switches to its file" wait_until 5 title_matches '^tiedosto-1\.txt'
sleep 0.5
capture "$win" "$E2E_SHOTS/layout-tabs-clicked.png"
stop_editor
