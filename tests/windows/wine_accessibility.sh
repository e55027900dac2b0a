# The set-up window under Wine as a screen reader walks it through Active
# Accessibility (walk-accessible.exe, from another process): the client
# area with the window's caption, the named frames, the buttons, the
# options as radio buttons with their checked state as real clicks choose
# them, and the labels drawn on the window's surface; hidden ones flagged
# invisible; the control with the focus (get_accFocus and the focused
# state), what lies at a point (accHitTest), and what the program tells
# as it happens (focus and name changes, heard through SetWinEventHook);
# then OK pressed through its default action, with click only chosen, and
# the lock: its flag, the airliner and the planet, whose default action
# ends the program.
source "$(dirname "$0")/wine.sh"
start_x 1024x768
start_wine_program

# tool ARGS...: walk-accessible under the program's Japanese locale (the
# names it is given are Japanese).
tool() { LOCPATH=$WINE_RUN/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$WINE" "$WINDOW_TEST_TOOLS/walk-accessible.exe" "$@"; }

# walk: the tree now, in $WORK/tree (its client area: the lines after the first).
walk() {
    tool >"$WORK/walk" 2>"$WORK/walk.err" || fail "walk-accessible: $(cat "$WORK/walk.err")"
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

# box ROLE NAME: the node's place, "x y w h".
box() {
    local x y w h
    read -r x y w h < <(node "$1" "$2" | sed -n 's/.*(\([0-9-]*\),\([0-9-]*\),\([0-9]*\),\([0-9]*\))$/\1 \2 \3 \4/p')
    [ -n "$h" ] && [ "$w" -gt 0 ] && [ "$h" -gt 0 ] || fail "$1 '$2' has no place on the screen"
    echo "$x $y $w $h"
}

# centre ROLE NAME: the middle of the node's place, "x y".
centre() {
    local x y w h
    read -r x y w h < <(box "$1" "$2")
    echo "$((x + w / 2)) $((y + h / 2))"
}

# click_node ROLE NAME: a real click in the middle of where the tree says it is.
click_node() {
    local x y
    read -r x y < <(centre "$1" "$2")
    xdotool mousemove "$x" "$y" click 1
}

# says WHAT LINE ARGS...: walk-accessible ARGS answers the node LINE.
says() {
    local what=$1 want=$2 got
    shift 2
    got=$(tool "$@" 2>"$WORK/walk.err" | tr -d '\r') || fail "walk-accessible $*: $(cat "$WORK/walk.err")"
    [ "$got" = "$want" ] || fail "$what: told '$got', not '$want'"
}

# told [-E] LINE: the program told a screen reader that (focus or name,
# then the line of the node as the reader read it next; with -E a pattern
# of it) within 10 s.
told() {
    local match=-F
    [ "$1" = -E ] && match=-E && shift
    poll 10 heard "$match" "$1" || {
        cat "$WORK/events" >&2
        fail "never told: $1"
    }
}
heard() {
    tr -d '\r' <"$WORK/events.raw" >"$WORK/events"
    grep -qx "$1" -- "$2" "$WORK/events"
}

# Listening, as a screen reader does, until the set-up window goes.
tool events 120 >"$WORK/events.raw" 2>&1 &
HELPERS+=($!)
poll 10 grep -q listening "$WORK/events.raw" || fail "walk-accessible does not listen: $(cat "$WORK/events.raw")"

KEY="[ Q] キーで解除" CLICK="クリックのみ"
await "the set-up window as it opens" \
    "client|ミルフェアドーガン||invisible" \
    "grouping|解除|invisible|" "grouping|Select||invisible" \
    "push-button|Select|focusable focused|invisible" "push-button|OK|invisible|focused" \
    "radio-button|$KEY|invisible|checked focused" "radio-button|$CLICK|invisible|checked focused" \
    "static-text|Programing||invisible" "static-text|By||invisible" "static-text|Vek...||invisible" \
    "static-text|ミルフェアドーガン||" "static-text||invisible|"
cat "$WORK/tree"
! grep -q "check-box" "$WORK/tree" || fail "an option is a check box"
says "the focus" "$(node push-button Select)" focus

# What lies where: a label, a button inside its frame, the frame beside it,
# the client area's bare surface, and a point outside the window.
read -r fx fy _ _ < <(box grouping Select)
read -r cx cy cw ch < <(box client ミルフェアドーガン)
says "at Programing" "$(node static-text Programing)" at $(centre static-text Programing)
says "at Select" "$(node push-button Select)" at $(centre push-button Select)
says "at the frame beside Select" "$(node grouping Select)" at $((fx + 3)) $((fy + 3))
says "at the bare surface" "$(node client ミルフェアドーガン)" at $((cx + cw - 3)) $((cy + ch - 3))
says "outside the window" none at $((cx + cw + 20)) $((cy + ch + 20))

# The hidden label that holds the title's restart flag is set at the end of
# the first blink and cleared 50 ms later; the program tells each new
# name (which a loaded reader may read only once it is empty again).
flag_place=$(node static-text '' | sed 's/.* (/(/; s/[()]/\\&/g')

click_node push-button Select
await "after Select: the options and OK shown, Select hidden, the focus on the first option" \
    "push-button|Select|invisible|" "push-button|OK||invisible" \
    "radio-button|$KEY|focused|invisible checked" "radio-button|$CLICK||invisible checked"
told "focus $(node radio-button "$KEY")"
says "the focus after Select" "$(node radio-button "$KEY")" focus

for chosen in "$KEY" "$CLICK"; do
    other=$KEY
    [ "$chosen" = "$KEY" ] && other=$CLICK
    click_node radio-button "$chosen"
    await "after a click on $chosen: it checked, $other not" \
        "radio-button|$chosen|checked|invisible" "radio-button|$other||invisible checked"
    echo "after a click on $chosen:"
    cat "$WORK/tree"
done

# Tab moves the focus on from the option clicked last: to OK.
xdotool key Tab
await "after Tab: the focus on OK" "push-button|OK|focused|" "radio-button|$CLICK||focused"
says "the focus after Tab" "$(node push-button OK)" focus
told "focus $(node push-button OK)"
told -E "name static-text '0?' invisible $flag_place"
echo "told:"
cat "$WORK/events"

# OK pressed as a screen reader presses it (its default action); click only
# was chosen last, so the planet, pressed the same way, releases the lock.
tool press OK 2>"$WORK/walk.err" || fail "pressing OK: $(cat "$WORK/walk.err")"
for _ in $(seq 100); do
    screenshot "$WORK/lock.png"
    [ "$(count_colour "$WORK/lock.png" "$ROOT")" = 0 ] && [ "$(count_colour "$WORK/lock.png" "$GREEN")" = 0 ] && break
    sleep 0.1
done
[ "$(count_colour "$WORK/lock.png" "$GREEN")" = 0 ] || fail "the lock window does not cover the screen"
await "the lock: the flag at click only, the planet a button, the airliner a picture" \
    "static-text|1|invisible|" "push-button|惑星||invisible" "graphic|旅客機||invisible"
cat "$WORK/tree"
[ "$(wc -l <"$WORK/tree")" = 4 ] || fail "the lock tells more than its flag and two pictures"
for picture in "push-button 惑星" "graphic 旅客機"; do
    read -r _ _ w h < <(box $picture)
    [ "$w $h" = "32 32" ] || fail "$picture is $w x $h on the screen, not 32 x 32"
done
tool press 惑星 2>"$WORK/walk.err" || fail "pressing the planet: $(cat "$WORK/walk.err")"
expect_exit 10 "the planet pressed through its default action"
echo PASS
