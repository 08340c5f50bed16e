# The edit control under a real X server: Finnish text, control bytes (a form feed with a sign of
# its own, the others as hex boxes), a long line, the mouse selecting a word (offered as the
# primary selection) and a middle click pasting it, wrapping at the window edge.
w="$E2E_ROOT/control"; mkdir -p "$w"
{
  printf 'Hyv\xe4\xe4 p\xe4iv\xe4\xe4, \xe4iti ja \xc5ke! \xd6ljy\xe4 ja ty\xf6t\xe4.\r\n'
  printf 'Toinen rivi: \x80 \xa7 \xbd \xb5 \x96 sivunvaihto \x0c ESC \x1b BEL \x07 \x81 DEL \x7f\tsarkain\r\n'
  for i in $(seq 1 120); do printf 'pitk\xe4 rivi %d ' "$i"; done; printf '\r\n'
  printf 'Viimeinen rivi\r\n'
} >"$w/suomi.txt"
cp "$w/suomi.txt" "$w/original.txt"
start_editor "$w" "$w/suomi.txt"
check "the Finnish file opens without a question" wait_until 30 title_is 'suomi.txt - Zem-Editori'
sleep 0.5
screenshot control-finnish
# Positions inside the window: the memo begins below the menu bar and the tab strip.
win=$(windows_named 'suomi.txt - Zem-Editori$' | head -n 1)
text_at() { xdotool mousemove --window "$win" --sync "$1" "$2"; }
first_line_y=${E2E_TEXT_TOP:-54}
text_at 16 "$first_line_y"; xdotool click --repeat 2 --delay 60 1
sleep 0.3
screenshot control-word-selected
# The word goes to the primary selection; a middle click at the start of the last line pastes it.
check "double-click offers the word as the primary selection" wait_until 5 sh -c "xclip -o -selection primary 2>/dev/null | grep -qx 'Hyvää'"
key ctrl+End; key ctrl+s
check "the text is unchanged so far" wait_until 5 cmp -s "$w/suomi.txt" "$w/original.txt"
text_at 1 $((first_line_y + 3 * ${E2E_LINE_HEIGHT:-14})); xdotool click 2
key ctrl+s
printf 'Hyv\xe4\xe4Viimeinen rivi\r\n' >"$w/last.txt"
check "a middle click pastes it where it was clicked" wait_until 5 sh -c "tail -n 1 '$w/suomi.txt' | cmp -s - '$w/last.txt'"
# Shift+Ctrl+Right selects word-wise across the Finnish letters.
key ctrl+Home; key shift+ctrl+Right shift+ctrl+Right
key ctrl+c
check "word moves treat ä as a letter" wait_until 5 sh -c "xclip -o -selection clipboard | grep -qx 'Hyvää päivää'"
key shift+Down
screenshot control-selection
key Down End; type_text "Z"
sleep 0.3
screenshot control-long-line-end
key ctrl+s
check "End goes to the end of the long line" wait_until 5 sh -c "sed -n 3p '$w/suomi.txt' | grep -q 'rivi 120 Z'"
key alt+s; key k
sleep 0.5
screenshot control-wrapped
check "the editor still runs" editor_running
# A copy of over a megabyte goes on the clipboard as the text's bytes, made text only when a
# program asks: another program still reads all of it, line breaks as LF.
seq -f 'rivi %g' 1 200000 | sed 's/$/\r/' >"$w/big.txt"
key ctrl+o
check "Ctrl+O opens the file dialog" wait_until 10 not_title_matches 'Zem-Editori$'
type_text "$w/big.txt"; key Return
check "the large-file question" wait_until 10 window_shown '^ - Tiedoston avaus$'
key Return
check "the big file opens" wait_until 30 title_is 'big.txt - Zem-Editori'
key ctrl+Home shift+ctrl+End ctrl+c
want=$(tr -d '\r' <"$w/big.txt" | wc -c)
check "another program reads the whole big copy" wait_until 10 sh -c "[ \$(xclip -o -selection clipboard | wc -c) -eq $want ]"
check "the editor still runs" editor_running
stop_editor
