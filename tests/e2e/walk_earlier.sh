# The earlier build, ZemEdit: a UTF-8 file (Finnish letters and a line that looks like RTF) opens
# without any question and Ctrl+S writes it back byte for byte; a DOS file still gets its question.
w="$E2E_ROOT/earlier"; mkdir -p "$w"
# UTF-8 for "Hyvää päivää, öljyä ja Åland" ("Ä" would hold a DOS byte: left out on purpose).
printf 'Hyv\xc3\xa4\xc3\xa4 p\xc3\xa4iv\xc3\xa4\xc3\xa4, \xc3\xb6ljy\xc3\xa4 ja \xc3\x85land\r\n{\\rtf1 ei RTF:\xc3\xa4\xc3\xa4}\r\nloppu\r\n' >"$w/utf8.txt"
cp "$w/utf8.txt" "$w/expected-utf8.txt"
touch -d '2001-01-01 00:00' "$w/utf8.txt"
E2E_PROGRAM=ZemEdit start_editor "$w" "$w/utf8.txt"
check "ZemEdit opens the file" wait_until 30 title_is 'utf8.txt - Zem-Editori'
check "no question about its character form" stays_false 2 window_shown '^Zem-Editori - '
check "the file's window is the only one" test "$(count_windows 'Zem-Editori')" -eq 1
screenshot earlier-utf8-open
old_mtime=$(stat -c %Y "$w/utf8.txt")
key ctrl+s
check "Ctrl+S writes the file" wait_until 10 sh -c "[ \$(stat -c %Y '$w/utf8.txt') != $old_mtime ]"
check "byte for byte as it was" cmp -s "$w/utf8.txt" "$w/expected-utf8.txt"
check "no question on saving" window_gone '^Zem-Editori - '
printf 'P\x84iv\x84\r\n' >"$w/dos.txt"
key ctrl+o
check "Ctrl+O opens the file dialog" wait_until 10 not_title_matches 'Zem-Editori$'
type_text "$w/dos.txt"; key Return
check "a DOS file gets its question" wait_until 10 window_shown '^Zem-Editori - dos\.txt$'
screenshot earlier-dos-question
key Return
check "the question closes on OK" wait_until 5 window_gone '^Zem-Editori - dos\.txt$'
check "the DOS file is open" wait_until 5 title_is 'dos.txt - Zem-Editori'
screenshot earlier-dos-open
# Quitting from the menu stores the settings: the earlier build (a copy of the ZemEdit link to the
# one program file) keeps its own settings file, named after it, beside it.
key alt+t; key l
check "quitting asks about the converted file" wait_until 5 window_shown '^Tiedosto suljetaan$'
key Return
check "the menu's quit ends it" wait_until 10 sh -c "! kill -0 $EDITOR_PID"
check "its settings are in ZemEdit.ini beside it" test -f "$w/bin/ZemEdit.ini" -a ! -e "$w/bin/ZemEdit32.ini"
stop_editor
