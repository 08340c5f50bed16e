# A screen reader's view of the editor: an AT-SPI client (a11y_client.py) on a private session
# bus types, selects, edits through the reader, switches tabs, opens the find and print dialogs
# and a UTF-8 file, checking the events, names, text and character boxes it receives.
w="$E2E_ROOT/accessibility"; mkdir -p "$w/bin" "$w/tmp" "$w/home"
if ! command -v dbus-run-session >/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ] ||
  ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "  skipped: dbus-run-session, at-spi2-core or python3-pyatspi is missing (scripts/deps.sh: zem_install_a11y_deps)"
else
  cp "$build/app/ZemEdit32" "$w/bin/"
  E2E_WM=$E2E_WM timeout 180 dbus-run-session -- /usr/bin/python3 "$here/a11y_client.py" "$w" >"$w/client.log" 2>&1
  while IFS= read -r line; do
    case $line in
      "ok   "*) pass "${line#ok   }" ;;
      "FAIL "*) rest=${line#FAIL }; fail "${rest%%: *}" "$([ "$rest" != "${rest#*: }" ] && echo "${rest#*: }")" ;;
    esac
  done <"$w/client.log"
  # The last check is reported only by a client that went through the whole walk.
  grep -Eq '^(ok   |FAIL )the text reads as the events say' "$w/client.log" ||
    fail "the reader client goes through the walk" "$(grep -v '^event ' "$w/client.log" | tail -n 5)"
  echo "  the reader received $(grep -c '^event ' "$w/client.log") events (listed in $w/client.log)"
fi
