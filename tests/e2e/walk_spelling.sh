# Spelling as the user types: "Oikoluku" from the settings menu puts red wavy lines under the
# unknown words, F7 selects the next one, and the context menu (opened with the Menu key) puts a
# correction in its place.
w="$E2E_ROOT/spelling"; mkdir -p "$w"
printf 'Helsingiss\xe4 kirjoitttaa ja koirra haukkuu.\r\n' >"$w/oikoluku.txt"
start_editor "$w" "$w/oikoluku.txt"
check "the window opens with the file" wait_until 10 title_matches 'oikoluku.txt'
red_pixels() {  # red_pixels SHOT: the pixels of the wavy lines' red, near enough
  convert "$E2E_SHOTS/$1.png" -fuzz 20% -fill black +opaque 'rgb(220,0,0)' -fill white -opaque 'rgb(220,0,0)' \
    -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}
screenshot spelling-off
key alt+s; key o
sleep 1  # the idle check and its repaint
screenshot spelling-on
check "no red lines while spelling is off" test "$(red_pixels spelling-off)" -lt 5
check "the two unknown words are underlined in red" test "$(red_pixels spelling-on)" -gt 40
key F7
key Menu
sleep 0.5
screenshot spelling-menu
key Down; key Return
key ctrl+s
printf 'Helsingiss\xe4 kirjoittaa ja koirra haukkuu.\r\n' >"$w/expected.txt"
check "the first correction replaces the word, and the file is saved" \
  wait_until 10 cmp -s "$w/oikoluku.txt" "$w/expected.txt"
key alt+s; key t t Return  # "&Tavutus" comes first with the same access key: the key only moves
check "the setting is stored" wait_until 5 grep -q $'^Oikoluku=1\r\\?$' "$w/bin/ZemEdit32.ini"
stop_editor
