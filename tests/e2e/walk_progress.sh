# The progress window of a long operation: on the screen with its bar drawn while the work runs.
w="$E2E_ROOT/progress"; mkdir -p "$w"
"$build/bench/bench_gen_text" 60 "$w/iso.txt" >/dev/null 2>&1 ||
  python3 -c "
import sys
line = 'Pitkä suomenkielinen rivi, jossa on sanoja ja välimerkkejä riittävästi rivitettäväksi. '
with open(sys.argv[1], 'wb') as f:
    for i in range(400000):
        f.write((line * 2).encode('cp1252') + b'\r\n' + (b'\r\n' if i % 5 == 4 else b''))
" "$w/iso.txt"
start_editor "$w" "$w/iso.txt"
check "a big file asks first" wait_until 20 window_shown 'Tiedoston avaus$'
activate 'Tiedoston avaus$'  # asked while the window starts: the user clicks the box
key Return
check "the file opens" wait_until 60 title_is 'iso.txt - Zem-Editori'
wait_until 5 window_gone 'Tiedoston avaus$'

# Captures the progress window itself (not the screen) while it is shown.
watch_progress() {  # watch_progress NAME
  local id i=0
  wait_until 30 window_shown 'odota$' || return 1
  while id=$(windows_named 'odota$' | head -n 1) && [ -n "$id" ] && [ $i -lt 6 ]; do
    capture "$id" "$E2E_SHOTS/$1-$i.png" && i=$((i + 1))
    [ $i -eq 1 ] && screenshot "$1-screen"
    sleep 0.2
  done
  [ $i -gt 0 ]
}
# A drawn window has its own grey round the bar and the bar's filled part at its left end; an
# unpainted one shows whatever lies beneath it.
drawn_bar() {  # drawn_bar NAME: some capture shows the window and its bar drawn
  local f grey='srgb(239,239,239)'
  for f in "$E2E_SHOTS/$1"-[0-9].png; do
    [ -f "$f" ] || continue
    set -- $(convert "$f" -format '%[pixel:p{2,2}] %[pixel:p{300,29}] %[fx:int(255*p{12,16}.b-255*p{12,16}.r)]' info: 2>/dev/null)
    [ "$1" = "$grey" ] && [ "$2" = "$grey" ] && [ "${3:-0}" -gt 60 ] && return 0
  done
  return 1
}
for step in "wrap ctrl+r" "join ctrl+y"; do
  name=${step% *}
  key ctrl+Home ctrl+shift+End "${step#* }"
  check "the $name shows the progress window" watch_progress "progress-$name"
  check "its bar is drawn while the $name runs" drawn_bar "progress-$name"
  check "the window goes when the $name ends" wait_until 120 window_gone 'odota$'
done
# Saving in the DOS form converts every line on its way out, behind the progress window.
key alt+m; key m; key d
check "the DOS form asks first" wait_until 10 not_title_matches 'Zem-Editori$'
key Return
check "the question closes" wait_until 60 title_is 'iso.txt - Zem-Editori'
key ctrl+s
check "the save shows the progress window" watch_progress progress-save
check "its bar is drawn while the save runs" drawn_bar progress-save
check "the window goes when the save ends" wait_until 120 window_gone 'odota$'
stop_editor
