# A save in place killed part way: a big file with a second name is written where it lies; the
# editor is killed (SIGKILL) in the middle of it, and the next start offers the old content back.
w="$E2E_ROOT/journal"; mkdir -p "$w"
unset XDG_STATE_HOME  # the state folder is the walk's own, under its home
"$build/bench/bench_gen_text" 200 "$w/iso.txt" >/dev/null 2>&1 ||
  python3 -c "
import sys
line = b'Pitka suomenkielinen rivi, jossa on sanoja ja valimerkkeja riittavasti. ' * 2 + b'\r\n'
with open(sys.argv[1], 'wb') as f:
    f.write(line * 1400000)
" "$w/iso.txt"
cp "$w/iso.txt" "$w/old.txt"
ln "$w/iso.txt" "$w/toinen.txt"  # two names: the save must write in place
journals="$w/home/.local/state/ZemEdit"
start_editor "$w" "$w/iso.txt"
check "a big file asks first" wait_until 20 window_shown 'Tiedoston avaus$'
activate 'Tiedoston avaus$'
key Return
check "the file opens" wait_until 120 title_is 'iso.txt - Zem-Editori'
key ctrl+Home
type_text "X"
key ctrl+s
# The first new byte in place: the copy and its journal are on disk by then.
first_byte_new() { [ "$(head -c 1 "$w/iso.txt")" = X ]; }
check "the save writes in place" wait_until 120 first_byte_new
kill -KILL "$EDITOR_PID"; wait "$EDITOR_PID" 2>/dev/null
check "the killed save leaves its journal" sh -c "ls '$journals'/save-*.journal >/dev/null"
check "and a visible safety copy with the old content" cmp -s "$w/old.txt" "$w/iso.txt.zem-tallennus-1"
check "the file is torn" sh -c "! cmp -s '$w/old.txt' '$w/iso.txt'"
wait_until 10 window_gone '^iso.txt - Zem-Editori'
cp "$w/iso.txt" "$w/torn.txt"
start_editor "$w"
check "the next start tells of the interrupted save" wait_until 30 window_shown 'Keskeytynyt tallennus'
screenshot journal-offer
activate 'Keskeytynyt tallennus'
key Return
check "the question closes" wait_until 60 window_gone 'Keskeytynyt tallennus'
no_journal() { ! ls "$journals"/save-*.journal; }
check "the restore ends with the journal gone" wait_until 120 no_journal
screenshot journal-restored
check "OK puts the old bytes back" cmp -s "$w/old.txt" "$w/iso.txt"
check "under both names" cmp -s "$w/old.txt" "$w/toinen.txt"
check "the torn file is kept under a visible name" cmp -s "$w/torn.txt" "$w/iso.txt.zem-keskeytynyt-1"
check "and so is the copy" test ! -e "$w/iso.txt.zem-tallennus-1"
stop_editor
rm -f "$w"/*.txt "$w"/*.txt.zem-*
