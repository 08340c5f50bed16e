# "Avaa uudelleen" stays usable after the mouse rested on it while it was empty.
w="$E2E_ROOT/recent"; mkdir -p "$w"
start_editor "$w"
popups() { xdotool search --onlyvisible --class ZemEdit32 2>/dev/null | wc -l; }
# Rests the mouse on the third item of the open "Tiedosto" menu ("A&vaa uudelleen").
hover_recent() {
  local menu g x y
  menu=$(xdotool search --onlyvisible --class ZemEdit32 | while read -r m; do
           [[ "$(xdotool getwindowname "$m" 2>/dev/null)" =~ Zem-Editori$ ]] || echo "$m"; done | head -n 1)
  [ -n "$menu" ] || return 1
  g=$(xdotool getwindowgeometry --shell "$menu") && eval "$g"
  x=$((X + 40)); y=$((Y + 54))
  # A menu opened by the keyboard follows the mouse only after it has really moved.
  for step in 0 4 8 12 16 20 24 28; do xdotool mousemove $((x + step)) "$y"; sleep 0.03; done
}
key alt+t
check "the menu opens" wait_until 5 test "$(popups)" -ge 2
hover_recent
stays_false 1 test "$(popups)" -ge 3   # the submenu's delay passes: an empty one opens nothing
key Escape; key Escape
check "the menu closes" wait_until 5 test "$(popups)" -eq 1
activate 'Zem-Editori$'
type_text "muistiin"; key ctrl+s
wait_until 10 not_title 'Zem-Editori'
key ctrl+a; type_text "$w/muisti.txt"; key Return
check "saved" wait_until 10 test -s "$w/muisti.txt"
key alt+t
wait_until 5 test "$(popups)" -ge 2
hover_recent
check "the mouse opens the submenu with its file" wait_until 5 test "$(popups)" -ge 3
screenshot recent-submenu
key Escape; key Escape
key ctrl+n
check "a new tab" wait_until 5 title_is 'Zem-Editori'
key alt+t; key v; key Return
check "the submenu's file reopens" wait_until 5 title_is 'muisti.txt - Zem-Editori'
stop_editor
