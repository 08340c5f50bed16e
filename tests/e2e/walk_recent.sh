# "Avaa uudelleen" stays usable after it was opened while empty.
w="$E2E_ROOT/recent"; mkdir -p "$w"
start_editor "$w"
key alt+t; key Down; key Down; key Right   # onto the empty submenu, and into it
key Escape; key Escape; key Escape
check "the menu closes" wait_until 5 title_is 'Zem-Editori'
type_text "muistiin"; key ctrl+s
wait_until 10 not_title 'Zem-Editori'
key ctrl+a; type_text "$w/muisti.txt"; key Return
check "saved" wait_until 10 test -s "$w/muisti.txt"
key ctrl+n
check "a new tab" wait_until 5 title_is 'Zem-Editori'
key alt+t; key v; key Return
check "the submenu opens and its file reopens" wait_until 5 title_is 'muisti.txt - Zem-Editori'
stop_editor
