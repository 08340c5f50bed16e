# The Finnish options in the settings menu of the real window, and the hyphenating wrap chosen
# there from the keyboard: a word that does not fit is broken at a hyphenation point, as zemtext
# breaks it. "&Tavutus" shares its access key with "&Tallenna asetukset": the key only moves to it,
# Enter picks it.
w="$E2E_ROOT/finnish"; mkdir -p "$w"
if ! printf 'a\r\n' | "$build/zemtext" hyphenate >/dev/null 2>&1; then
  echo "  skipped: no Finnish hyphenation here (libvoikko and voikko-fi)"
else
start_editor "$w"
check "the window opens" title_is 'Zem-Editori'
text="Kaupunginvaltuusto kokoontui tiistaina keskustelemaan valtuutettujen ehdotuksesta perusteellisesti ja tarkoituksenmukaisesti kaupungintalolla."
type_text "$text"
key alt+s
sleep 0.5  # let the menu draw for the screenshot
screenshot finnish-settings-menu
key t Return
key ctrl+Home shift+ctrl+End ctrl+r
key ctrl+s
check "Ctrl+S asks for a name" wait_until 10 not_title 'Zem-Editori'
key ctrl+a; type_text "$w/tavutettu.txt"; key Return
printf '%s\r\n' "$text" | "$build/zemtext" wrap --hyphenate --width 78 >"$w/expected.txt"
check "the wrap hyphenates as zemtext does" wait_until 10 cmp -s "$w/tavutettu.txt" "$w/expected.txt"
check "a row ends in a hyphen that the text did not have" grep -q $'[a-z]-\r$' "$w/tavutettu.txt"
key alt+s
sleep 0.5
screenshot finnish-settings-menu-checked
key Escape
stop_editor
fi
