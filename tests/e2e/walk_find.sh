# The find dialog under a window manager: after "Ei löytynyt enempää" the focus is back in the
# dialog, so the next Enter finds again instead of replacing the match with a line break.
w="$E2E_ROOT/find"; mkdir -p "$w"
{ for i in $(seq 1 60); do printf 'rivi %s\r\n' "$i"; done; printf 'kissa koira\r\n'; } >"$w/etsi.txt"
cp "$w/etsi.txt" "$w/expected.txt"
start_editor "$w" "$w/etsi.txt"
check "opens the file" wait_until 30 title_matches 'etsi\.txt'
key ctrl+f
check "Ctrl+F shows the find dialog" wait_until 5 title_is 'Etsi'
type_text "kissa"; key Return
sleep 0.5
screenshot find-match
key Return  # no further match: the box, captioned like the main window
check "past the last match a box says so" wait_until 5 sh -c "[ \$(xdotool search --onlyvisible --name '^etsi\.txt - Zem-Editori\$' | wc -l) -eq 2 ]"
screenshot find-not-found
key Return
check "the box closes and the find dialog has the focus again" wait_until 5 title_is 'Etsi'
key Return  # finds again from the top
sleep 0.5
screenshot find-again
key Escape
check "Escape closes the find dialog" wait_until 5 title_matches 'etsi\.txt - Zem-Editori$'
key ctrl+s
sleep 0.5
check "the text got no line break" cmp -s "$w/etsi.txt" "$w/expected.txt"
check "the editor still runs" editor_running
stop_editor
