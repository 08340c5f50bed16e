# Tab keys with a tab strip of many rows, the font dialog's OK without changes, and the captions
# of the colour dialogs.
w="$E2E_ROOT/view"; mkdir -p "$w"
start_editor "$w"
check "the window opens" title_is 'Zem-Editori'
for _ in $(seq 24); do key ctrl+n; done
screenshot view-many-tabs
# With the strip wrapped into rows, Tab must still type a tab, and the letters after it land.
type_text "a"; key Tab; type_text "b"; key shift+Tab; type_text "c"; key Return
type_text "rivi kaksi"; key Return; type_text "rivi kolme"
key ctrl+s
check "Ctrl+S asks for a name" wait_until 10 not_title 'Zem-Editori'
key ctrl+a; type_text "$w/sarkain.txt"; key Return
printf 'a\tb\tc\r\nrivi kaksi\r\nrivi kolme\r\n' >"$w/expected-tabs.txt"
check "Tab and Shift+Tab type tabs and the keys after them are not lost" \
  wait_until 10 cmp -s "$w/sarkain.txt" "$w/expected-tabs.txt"

# The font dialog opens on the text's own font: OK without a change leaves the text as it was.
win=$(windows_named 'Zem-Editori$' | head -n 1)
capture "$win" "$E2E_SHOTS/view-font-before.png"
key alt+s; key f
check "the font dialog opens" wait_until 10 not_title_matches 'Zem-Editori$'
sleep 0.5  # let it draw for the screenshot
screenshot view-font-dialog
key Return
check "OK closes it" wait_until 10 title_matches 'Zem-Editori$'
sleep 0.5
capture "$win" "$E2E_SHOTS/view-font-after.png"
# The caret's blink may differ by a few pixels; a changed style changes hundreds.
same_text() {
  local d; d=$(compare -metric AE "$E2E_SHOTS/view-font-before.png" "$E2E_SHOTS/view-font-after.png" null: 2>&1)
  [ "${d%% *}" -lt 100 ] 2>/dev/null
}
check "the text looks the same after OK" same_text
key alt+s; key t t Return  # "&Tavutus" comes first with the same access key: the key only moves
check "the named font is kept, not its substitute" \
  wait_until 5 grep -qE $'^Font=Courier New,[0-9]+\r?$' "$w/bin/ZemEdit32.ini"

key alt+s; key v; key e
check "the text colour dialog says so" wait_until 10 window_shown '^Valitse tekstin väri$'
screenshot view-text-colour
key Escape
check "it closes" wait_until 5 window_gone '^Valitse tekstin väri$'
key alt+s; key v; key a
check "the background colour dialog says so" wait_until 10 window_shown '^Valitse taustan väri$'
key Escape
check "it closes too" wait_until 5 window_gone '^Valitse taustan väri$'
stop_editor
