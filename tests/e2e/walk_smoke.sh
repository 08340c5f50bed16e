# A first walk as a new user: type, save, reopen from the recent list, convert a DOS file, quit
# with a modified tab.
w="$E2E_ROOT/smoke"; mkdir -p "$w"
start_editor "$w"
check "the window opens" title_is 'Zem-Editori'
check "the first window is a comfortable size" window_at_least 'Zem-Editori$' 500 400
type_text "Hei maailma"  # Finnish letters come below, in the DOS file
key ctrl+s
check "Ctrl+S on a new text asks for a name" wait_until 10 not_title 'Zem-Editori'
screenshot smoke-save-dialog
# Qt's file dialog proposes "~uusi.txt" selected in its name field: typing replaces it.
key ctrl+a; type_text "tervehdys.txt"; key Return
printf 'Hei maailma\r\n' >"$w/expected-1.txt"
check "the text is saved in the current folder with CR LF" wait_until 10 cmp -s "$w/tervehdys.txt" "$w/expected-1.txt"
check "the title names the file" wait_until 5 title_is 'tervehdys.txt - Zem-Editori'
key ctrl+w
check "Ctrl+W closes it" wait_until 5 title_is 'Zem-Editori'
key alt+t; key v; key Return
check "the recent list reopens it" wait_until 5 title_is 'tervehdys.txt - Zem-Editori'
# A DOS file: the question, then the letters shown for editing, and saved back in DOS form.
printf 'P\x84iv\x84\r\n' >"$w/dos.txt"
key ctrl+o
check "Ctrl+O opens the file dialog" wait_until 10 not_title_matches 'Zem-Editori$'
type_text "$w/dos.txt"; key Return
check "the DOS letters are recognised" wait_until 10 window_shown '^Zem-Editori - dos\.txt$'
screenshot smoke-dos-question
key Return
check "the question closes" wait_until 5 window_gone '^Zem-Editori - dos\.txt$'
type_text "x"; key ctrl+s
printf 'xP\x84iv\x84\r\n' >"$w/expected-2.txt"
check "saved back in DOS form" wait_until 5 cmp -s "$w/dos.txt" "$w/expected-2.txt"
type_text "y"
screenshot smoke-modified
key alt+t; key l
check "quitting with a modified tab asks" wait_until 5 window_shown '^Tiedosto suljetaan$'
screenshot smoke-quit-question
key Return
check "OK discards and the program ends" wait_until 10 sh -c "! kill -0 $EDITOR_PID"
check "the recent files are stored as full paths" grep -q "=$w/dos.txt" "$w/bin/ZemEdit32.ini"
