# One editor per user and display: a second start hands its file to the running window; with
# --new-window two windows each back up their own text, and after one is killed and the other
# quits normally, the next start offers exactly the killed one's text.
w="$E2E_ROOT/instances"; mkdir -p "$w"
printf 'toinen\r\n' >"$w/toinen.txt"
# The shortest backup interval the settings allow: a minute of unsaved changes.
mkdir -p "$w/bin"; printf '[Zem-Editori]\r\nVarakopioMinuutit=1\r\n' >"$w/bin/ZemEdit32.ini"
start_editor "$w"
first=$EDITOR_PID
again() { (cd "$w" && HOME="$w/home" TMP="$w/tmp" exec timeout 30 "$w/bin/ZemEdit32" "$@"); }
again toinen.txt >"$w/second.log" 2>&1
check "a second start hands its file over and ends" test $? -eq 0
check "the file opens as a tab in the running window" wait_until 10 window_shown '^toinen\.txt - Zem-Editori$'
check "no second window" test "$(count_windows 'Zem-Editori$')" -eq 1
screenshot instances-handed-over
activate '^toinen\.txt - Zem-Editori$'
type_text "ensimmaisen "
# A separate instance: its own window, its own backup.
(cd "$w" && HOME="$w/home" TMP="$w/tmp" exec "$w/bin/ZemEdit32" --new-window >"$w/third.log" 2>&1) &
third=$!; pids+=("$third")
check "--new-window starts a window of its own" wait_until 15 window_shown '^Zem-Editori$'
activate '^Zem-Editori$'
type_text "toisen ikkunan teksti"
check "each window backs up its own text (after a minute)" \
  wait_until 100 sh -c "grep -qs ensimmaisen '$w'/tmp/~ZemEdit-*-$first.txt && grep -qs ikkunan '$w'/tmp/~ZemEdit-*-$third.txt"
check "neither writes over the other's" sh -c "! grep -qs ikkunan '$w'/tmp/~ZemEdit-*-$first.txt && ! grep -qs ensimmaisen '$w'/tmp/~ZemEdit-*-$third.txt"
kill -9 "$third"; wait "$third" 2>/dev/null
activate '^toinen\.txt - Zem-Editori$'
key alt+t; key l
check "quitting the other asks about its changes" wait_until 5 window_shown '^Tiedosto suljetaan$'
key Return
check "and it ends" wait_until 10 sh -c "! kill -0 $first"
check "its clean end left no backup of its own" sh -c "! ls '$w'/tmp/~ZemEdit-*-$first.* 2>/dev/null | grep -q ."
start_editor "$w"
check "the next start offers a backup" wait_until 15 window_shown '^Varmuuskopio$'
screenshot instances-offer
activate '^Varmuuskopio$'  # asked while the window starts: the user clicks the box
key Return
check "only one is offered" stays_false 2 window_shown '^Varmuuskopio$'
key ctrl+s
check "the offered text is in a tab to save" wait_until 10 not_title 'Zem-Editori'
key ctrl+a; type_text "$w/pelastettu.txt"; key Return
check "it is the killed window's text" wait_until 10 grep -q 'toisen ikkunan teksti' "$w/pelastettu.txt"
check "the backup stays in its folder" sh -c "ls '$w'/tmp/~ZemEdit-*-$third.txt >/dev/null"
stop_editor
