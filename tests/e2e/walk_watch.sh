# The change watch under a window manager: each question is asked once per return to the
# editor; Cancel or OK ends it, and closing a box is not a new return.
w="$E2E_ROOT/watch"; mkdir -p "$w"
printf 'eka rivi\r\n' >"$w/muuttuva.txt"
start_editor "$w" "$w/muuttuva.txt"
check "opens the file from the command line" wait_until 30 title_matches 'muuttuva\.txt'
other_window
printf 'toinen versio\r\n' >"$w/muuttuva.txt"; touch -d '+10 seconds' "$w/muuttuva.txt"
activate 'Zem-Editori$'
check "returning after an outside change asks" wait_until 10 window_shown '^Tiedosto muuttunut$'
screenshot watch-changed
key Escape
check "Cancel ends the question" wait_until 5 window_gone '^Tiedosto muuttunut$'
check "and it does not come back by itself" stays_false 2 window_shown '^Tiedosto muuttunut$'
# A later return by the user asks again; OK with unsaved edits asks about them, Cancel keeps them.
type_text "x"
other_window; activate 'Zem-Editori$'
check "a later return asks again" wait_until 10 window_shown '^Tiedosto muuttunut$'
key Return
check "OK on a modified text asks about the edits" wait_until 5 window_shown '^Tallentamatta$'
key Escape
check "Cancel on the discard question ends it" wait_until 5 window_gone '^Tallentamatta$'
check "no question comes back by itself" stays_false 2 window_shown '^(Tallentamatta|Tiedosto muuttunut)$'
printf 'xeka rivi\r\n' >"$w/expected.txt"
key ctrl+s
check "the edits are kept and saved" wait_until 5 cmp -s "$w/muuttuva.txt" "$w/expected.txt"
# A quick switch away and back (a third of a second) is a return all the same.
printf 'kolmas versio\r\n' >"$w/muuttuva.txt"; touch -d '+20 seconds' "$w/muuttuva.txt"
activate '^Muu$'; sleep 0.3; activate 'Zem-Editori$'
check "a quick return after an outside change asks" wait_until 10 window_shown '^Tiedosto muuttunut$'
screenshot watch-quick-return
key Escape
check "Cancel ends the quick return's question" wait_until 5 window_gone '^Tiedosto muuttunut$'
check "which does not come back by itself" stays_false 2 window_shown '^Tiedosto muuttunut$'
# A removed file: the warning once per return; OK ends it.
rm "$w/muuttuva.txt"
other_window; activate 'Zem-Editori$'
check "a removed file is reported" wait_until 10 window_shown '^Tiedosto puuttuu$'
key Return
check "OK ends the warning" wait_until 5 window_gone '^Tiedosto puuttuu$'
check "the warning does not come back by itself" stays_false 2 window_shown '^Tiedosto puuttuu$'
check "the editor still runs" editor_running
stop_editor
