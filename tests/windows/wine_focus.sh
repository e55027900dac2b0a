# Whose choice the keyboard focus on the set-up window is: a click on an
# option puts the focus there for the keys after it, and a move of the
# focus that no click made (another program's) leaves the focus where the
# keys last put it. Seen from what the keys after it come to, as in
# wine_keyboard.sh: shift+Tab from the clicked click-only option reaches
# the key-mode option; Tab from the key-mode option (where Space on
# "Select" put the focus) reaches the click-only one, wherever the other
# program put the focus.
source "$(dirname "$0")/wine.sh"
start_x 800x600

# what moves the focus to the click-only option | keys after | what came of them
while IFS='|' read -r move keys expected; do
    start_wine_program
    SETUP=$(wait_for_window "ミルフェアドーガン")
    click_setup 6000 1600 # the bare surface: the window has the keyboard
    poll 10 has_focus "$SETUP" || true
    xdotool key space # Select: the options show, the focus on the key-mode option
    await_change "$WORK/select.png" 285 2600 "$GREEN" || fail "$move: the options did not appear"
    case $move in
    click) click_setup 2000 2820 ;;
    other) "$WINE" "$WINDOW_TEST_TOOLS/focus-at.exe" $((SETUP_X + 2000 / 15)) $((SETUP_Y + 2820 / 15)) ||
        fail "$move: could not move the focus as another program" ;;
    esac
    # shellcheck disable=SC2086
    xdotool key --delay 100 $keys
    seen_after_keys "$expected" click_setup 700 2700
    [ "$SEEN" = "$expected" ] || fail "focus moved by $move, then $keys: $SEEN, expected $expected"
    echo "focus moved by $move, then $keys: $SEEN"
    if running; then kill "$APP_PID"; fi
    await_exit 10
done <<'TABLE'
click|shift+Tab space|key-mode
other|Tab space|click-only
TABLE
echo PASS
