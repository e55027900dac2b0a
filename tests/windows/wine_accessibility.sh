# The set-up window under Wine as a screen reader walks it through Active
# Accessibility (walk-accessible.exe, from another process): the client
# area with the window's caption, the buttons, the options as radio
# buttons with their checked state as real clicks choose them, and the
# labels drawn on the window's surface; hidden ones flagged invisible;
# then OK pressed through its default action, and Q on the lock.
source "$(dirname "$0")/wine.sh"
start_x 1024x768
start_wine_program

# walk: the tree now, in $WORK/tree (its client area: the lines after the first).
walk() {
    "$WINE" "$WINDOW_TEST_TOOLS/walk-accessible.exe" >"$WORK/walk" 2>"$WORK/walk.err" ||
        fail "walk-accessible: $(cat "$WORK/walk.err")"
    tail -n +2 "$WORK/walk" | tr -d '\r' >"$WORK/tree"
}

# node ROLE NAME: the one line of that role and name (indent dropped).
node() {
    local found
    found=$(sed 's/^ *//' "$WORK/tree" | grep -F -- "$1 '$2'") || true
    [ "$(printf '%s' "$found" | grep -c '^')" = 1 ] || return 1
    echo "$found"
}

# flagged ROLE NAME FLAG: whether the node has the state flag.
flagged() { node "$1" "$2" | sed 's/ ([^)]*)$//' | tr ' ' '\n' | grep -qx "$3"; }

# expect "ROLE|NAME|FLAGS SET|FLAGS NOT SET"...: each node once, with those flags.
expect() {
    local row role name set unset flag
    for row in "$@"; do
        IFS='|' read -r role name set unset <<<"$row"
        node "$role" "$name" >/dev/null || return 1
        for flag in $set; do flagged "$role" "$name" "$flag" || return 1; done
        for flag in $unset; do ! flagged "$role" "$name" "$flag" || return 1; done
    done
}

# await ROWS...: walks until the tree holds the rows, for up to 10 s.
await() {
    local what=$1
    shift
    for _ in $(seq 50); do
        walk
        expect "$@" && return 0
        sleep 0.2
    done
    cat "$WORK/tree" >&2
    fail "$what"
}

# click_node ROLE NAME: a real click in the middle of where the tree says it is.
click_node() {
    local x y w h
    read -r x y w h < <(node "$1" "$2" | sed -n 's/.*(\([0-9-]*\),\([0-9-]*\),\([0-9]*\),\([0-9]*\))$/\1 \2 \3 \4/p')
    [ -n "$h" ] && [ "$w" -gt 0 ] && [ "$h" -gt 0 ] || fail "$1 '$2' has no place on the screen"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}

KEY="[ Q] キーで解除" CLICK="クリックのみ"
await "the set-up window as it opens" \
    "client|ミルフェアドーガン||invisible" \
    "push-button|Select|focusable|invisible" "push-button|OK|invisible|" \
    "radio-button|$KEY|invisible|checked" "radio-button|$CLICK|invisible|checked" \
    "static-text|Programing||invisible" "static-text|By||invisible" "static-text|Vek...||invisible" \
    "static-text|ミルフェアドーガン||" "static-text||invisible|"
cat "$WORK/tree"
! grep -q "check-box" "$WORK/tree" || fail "an option is a check box"

click_node push-button Select
await "after Select: the options and OK shown, Select hidden" \
    "push-button|Select|invisible|" "push-button|OK||invisible" \
    "radio-button|$KEY||invisible checked" "radio-button|$CLICK||invisible checked"

for chosen in "$CLICK" "$KEY"; do
    other=$KEY
    [ "$chosen" = "$KEY" ] && other=$CLICK
    click_node radio-button "$chosen"
    await "after a click on $chosen: it checked, $other not" \
        "radio-button|$chosen|checked|invisible" "radio-button|$other||invisible checked"
    echo "after a click on $chosen:"
    cat "$WORK/tree"
done

# OK pressed as a screen reader presses it (its default action); key mode
# was chosen last, so Q releases the lock that follows.
"$WINE" "$WINDOW_TEST_TOOLS/walk-accessible.exe" press OK 2>"$WORK/walk.err" ||
    fail "pressing OK: $(cat "$WORK/walk.err")"
for _ in $(seq 100); do
    screenshot "$WORK/lock.png"
    [ "$(count_colour "$WORK/lock.png" "$ROOT")" = 0 ] && [ "$(count_colour "$WORK/lock.png" "$GREEN")" = 0 ] && break
    sleep 0.1
done
[ "$(count_colour "$WORK/lock.png" "$GREEN")" = 0 ] || fail "the lock window does not cover the screen"
xdotool key q
expect_exit 10 "Q on the lock"
echo PASS
