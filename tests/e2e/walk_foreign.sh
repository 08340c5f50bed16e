# Characters beyond Windows-1252 under a real X server: a UTF-8 file with Polish, Russian, an
# arrow and an emoji opens (form accepted), Backspace takes the emoji whole, a typed ż is kept,
# upper case changes only Windows-1252 letters, and the saved file is that text in UTF-8.
w="$E2E_ROOT/foreign"; mkdir -p "$w"
# «”KYLÄ” Łódź → Gdańsk Привет 😀»
printf '\xe2\x80\x9dKYL\xc3\x84\xe2\x80\x9d \xc5\x81\xc3\xb3d\xc5\xba \xe2\x86\x92 Gda\xc5\x84sk \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xf0\x9f\x98\x80\r\n' >"$w/ulkomaiset.txt"
start_editor "$w" "$w/ulkomaiset.txt"
check "the UTF-8 question" wait_until 30 window_shown '^Zem-Editori - ulkomaiset.txt$'
activate '^Zem-Editori - ulkomaiset.txt$'  # asked while the window starts: the user clicks the box
key Return
check "the file opens in the UTF-8 form" wait_until 15 title_is 'ulkomaiset.txt - Zem-Editori'
sleep 0.5
screenshot foreign-opened
key ctrl+Home shift+End
sleep 0.3
screenshot foreign-selected
key ctrl+Home End BackSpace
# ż from a key of its own: a keycode mapped to it, as a Polish layout would have it.
xmodmap -e "keycode 252 = zabovedot" 2>/dev/null; sleep 0.5
key 252
key ctrl+Home shift+ctrl+End ctrl+alt+i
sleep 0.3
screenshot foreign-upper
key ctrl+s
# «”KYLÄ” ŁóDź → GDAńSK Привет ż»: ł, ź, ń and the Cyrillic letters have no Windows-1252 form,
# and ó no upper case in the case table.
printf '\xe2\x80\x9dKYL\xc3\x84\xe2\x80\x9d \xc5\x81\xc3\xb3D\xc5\xba \xe2\x86\x92 GDA\xc5\x84SK \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xc5\xbc\r\n' >"$w/want.txt"
check "the saved file keeps every foreign character and ”KYLÄ”" wait_until 5 cmp -s "$w/ulkomaiset.txt" "$w/want.txt"
check "the saved file is well-formed UTF-8" iconv -f UTF-8 -t UTF-16 "$w/ulkomaiset.txt" -o /dev/null
# A new document has no UTF-8 form: pasted foreign characters get their best fits, and the
# status line says so.
key ctrl+n
printf '\xc5\x81\xc3\xb3d\xc5\xba \xe2\x86\x92 \xf0\x9f\x98\x80' | xclip -selection clipboard
key ctrl+v
sleep 0.3
screenshot foreign-replaced
key ctrl+Home shift+ctrl+End ctrl+c
check "a document of another form gets best fits" wait_until 5 sh -c "xclip -o -selection clipboard | grep -qx 'Lódz -> ?'"
check "the editor still runs" editor_running
stop_editor
