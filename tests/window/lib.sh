# Shared by the window tests: a private Xvfb, the real program, X input
# and screenshots. Source it; call start_x first.
set -euo pipefail

MIRUFEA=${MIRUFEA:?the program to test}
WORK=$(mktemp -d)
APP_PID=
XVFB_PID=
HELPERS=() # other programs a test starts in the background (window managers, ...)
GROUPS_STARTED=() # process groups a test started (a window manager with its session bus)

BUS_PID=

cleanup() {
    # Only the test's own shell cleans up. bash 5.2 may run this trap in a
    # command substitution's subshell too (after "wait_for: No record of
    # process" for a process substitution of the parent's), which would end
    # the program, the X server and the test's folder mid-test.
    [ "$BASHPID" = "$$" ] || return 0
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ ${#HELPERS[@]} -gt 0 ] && kill "${HELPERS[@]}" 2>/dev/null || true
    local group
    for group in "${GROUPS_STARTED[@]}"; do kill -- -"$group" 2>/dev/null || true; done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    # The bus and the services it started (the accessibility bus) are one group.
    [ -n "$BUS_PID" ] && kill -- -"$BUS_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# skip REASON: the test cannot do its job here; ctest reports it skipped.
skip() {
    echo "SKIPPED: $*"
    exit 77
}

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds
# (status 0) or SECONDS (may be fractional) have passed (status 1). The
# time is the clock's, however long COMMAND itself takes; COMMAND runs at
# least once.
poll() {
    local deadline
    deadline=$(($(now_us) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')))
    shift
    until "$@"; do
        [ "$(now_us)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# now_us: the clock in microseconds (whatever the locale's decimal point).
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# start_session_bus: a session bus of the test's own, as every desktop
# has one: the program's accessibility bridge talks to it, and neither
# starts a bus of its own. The bus and what it starts keep their files in
# a runtime folder of their own, so a test sees only what the program left.
start_session_bus() {
    mkdir -m 700 "$WORK/bus-runtime"
    # setsid: the bus leads a process group of its own, for cleanup.
    XDG_RUNTIME_DIR="$WORK/bus-runtime" setsid dbus-daemon --session --nofork --nopidfile \
        --address="unix:path=$WORK/bus" >/dev/null 2>"$WORK/bus.log" &
    BUS_PID=$!
    poll 5 test -S "$WORK/bus" || fail "no session bus: $(cat "$WORK/bus.log")"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"
}
start_session_bus

# start_x [WIDTHxHEIGHT [DEPTH [resets]]]: a fresh X server on a free
# display, no window manager. It does not reset when its last client leaves
# (one program ends and the next starts), unless "resets" is given.
start_x() {
    local size=${1:-800x600} depth=${2:-24} noreset=-noreset
    [ "${3:-}" = resets ] && noreset=
    # An earlier server's number must not pass for this one's before the
    # new server has written its own.
    rm -f "$WORK/display"
    Xvfb -displayfd 3 $noreset -screen 0 "${size}x$depth" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$WORK/display")"
}

# start_program: runs the program in the background and waits for its window.
start_program() {
    "$MIRUFEA" 2>"$WORK/stderr" &
    APP_PID=$!
    wait_for_window "ミルフェアドーガン" >/dev/null || fail "the set-up window did not appear$(stuck_report "$APP_PID")"
}

# stuck_report PID: what a program that should have shown a window was
# doing instead, for the failure's message: the machine's load, its stderr
# and each thread's state and stack.
stuck_report() {
    echo
    echo "load: $(cat /proc/loadavg)"
    echo "stderr: $(tail -5 "$WORK/stderr" 2>/dev/null)"
    if [ ! -d "/proc/$1" ]; then
        echo "the program had ended"
        return
    fi
    local task
    for task in /proc/"$1"/task/*; do
        echo "thread ${task##*/} ($(cat "$task/comm")): $(awk '{ print $3 }' "$task/stat") in $(cat "$task/wchan" 2>/dev/null)"
    done
    timeout 30 gdb -batch -p "$1" -ex 'thread apply all bt 12' 2>/dev/null | grep -E '^(Thread|#)' || true
}

# wait_for_window NAME: the id of a visible window with that name.
wait_for_window() {
    poll 20 visible_window "$1"
}

# visible_window NAME: prints the id of a visible window with that name.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && echo "$id"
}

# window_origin ID: "X Y" of the window's client area on the screen.
# (xwininfo: under a window manager xdotool reports the frame's corner).
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF } END { print x, y }'
}

# SCALE: device pixels per pixel (QT_SCALE_FACTOR, when a test sets it).
SCALE=${QT_SCALE_FACTOR:-1}

# px TWIPS: device pixels for a length in twips.
px() { awk -v t="$1" -v s="$SCALE" 'BEGIN { printf "%d", t / 15 * s }'; }

# click_twips ID LEFT TOP: clicks the point LEFT, TOP twips into the window.
click_twips() {
    local x y
    read -r x y <<<"$(window_origin "$1")"
    xdotool mousemove $((x + $(px "$2"))) $((y + $(px "$3"))) click 1
}

# screenshot FILE: the whole screen, without the cursor.
screenshot() { import -window root "$1"; }

# pixel FILE X Y: "r,g,b" of one pixel.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }

# count_colour FILE R,G,B: how many pixels have exactly that colour.
count_colour() {
    convert "$1" -depth 8 -format %c histogram:info:- |
        awk -v want="($2)" '{ gsub(/ /, "") } index($0, want) { sub(/:.*/, ""); n += $0 } END { print n + 0 }'
}

# keeps_running WHAT: the program has not ended 3 s on, or the test fails,
# naming WHAT ended it. What ends the program does so within milliseconds,
# and within 3 s on a loaded 2-core machine too.
keeps_running() {
    poll 3 ended && fail "$1 ended the program"
    return 0
}

# ended: whether the program has ended (see running).
ended() { ! running; }

# running: whether the program is still running.
running() { ! gone "$APP_PID"; }

# gone PID: whether the process has ended. An ended process stays a zombie
# until it is waited for: that counts as ended.
gone() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
    [[ $state == Z* ]]
}

# end_all PID...: ends the test's own background programs: SIGTERM, then
# SIGKILL for any not gone within 3 seconds (some compositors and window
# managers ignore SIGTERM at times); waits for them.
end_all() {
    local pid
    kill "$@" 2>/dev/null || true
    for pid in "$@"; do poll 3 gone "$pid" || kill -KILL "$pid" 2>/dev/null || true; done
    wait "$@" 2>/dev/null || true
}

# expect_exit SECONDS WHAT: the program ends within SECONDS with status 0,
# or the test fails, naming WHAT should have ended it.
expect_exit() {
    await_exit "$1"
    [ "$EXIT_STATUS" = 0 ] || fail "$2: status $EXIT_STATUS, expected 0"
}

# await_exit SECONDS: waits for the program to end and sets EXIT_STATUS to
# its status, or to "running" if it is still there. Call it in the main
# shell, not inside $( ), so that wait can reap the program.
await_exit() {
    local deadline=$((SECONDS + $1))
    while running && [ $SECONDS -lt "$deadline" ]; do sleep 0.05; done
    if running; then EXIT_STATUS=running; return; fi
    EXIT_STATUS=0
    wait "$APP_PID" || EXIT_STATUS=$?
    APP_PID=
}

# lock_with OPTION: Select, then the option (0 key mode, 1 click only, none
# for no choice), then OK; waits until the lock window covers the screen
# and has the keyboard focus.
lock_with() {
    local setup
    setup=$(wait_for_window "ミルフェアドーガン") || fail "no set-up window"
    click_twips "$setup" 700 2220
    poll 15 options_shown "$setup" || fail "Select did not show the options"
    # X delivers the clicks in order, and the program takes them in order.
    case "$1" in
    0) click_twips "$setup" 2200 2340 ;;
    1) click_twips "$setup" 2200 2820 ;;
    esac
    click_twips "$setup" 700 2700
    await_lock_window "$setup"
    poll 15 has_focus "$LOCK" || fail "the lock window did not get the keyboard focus"
}

# options_shown SETUP: whether the key-mode option is on the set-up window;
# while its frame is hidden, the window's green shows there.
options_shown() {
    local w h
    w=$(px 1695) h=$(px 375)
    import -window "$1" -crop "${w}x$h+$(px 1560)+$(px 2160)" +repage "$WORK/options.png" 2>/dev/null || return 1
    [ "$(count_colour "$WORK/options.png" 192,255,192)" -lt $((w * h / 3)) ]
}

# has_focus ID: whether the window has the keyboard focus.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# await_lock_window SETUP: sets LOCK to the visible window of the program's
# caption that is not the set-up window SETUP, once there is one.
await_lock_window() {
    poll 15 find_lock_window "$1" || fail "the lock window did not appear"
}

# lock_window_made: whether the program has made its lock window, shown or
# not (an option's choice makes it; OK shows it).
lock_window_made() { [ "$(xdotool search --name "ミルフェアドーガン" 2>/dev/null | wc -l)" -ge 2 ]; }

# keys_outcome_seen EXPECTED: waits for the sign of what the set-up keys
# just sent should have come to (setup_keys.txt): the lock shown ("ok"),
# or the lock window made by an option's choice and not shown.
keys_outcome_seen() {
    if [ "$1" = ok ]; then poll 15 find_lock_window "$SETUP"; else poll 15 lock_window_made; fi
}

# q_outcome EXPECTED: sets SEEN to what Q on the shown lock came to:
# key-mode (it ended the program) or click-only. The program that should
# end is given 10 s; one that should stay, 3 s to end wrongly.
q_outcome() {
    xdotool key q
    local wait=3
    [ "$1" = key-mode ] && wait=10
    if poll "$wait" ended; then SEEN=key-mode; else SEEN=click-only; fi
}

# seen_after_keys EXPECTED OK-PRESS...: once the set-up keys just typed
# have come to what they should (keys_outcome_seen), sets SEEN to "ok" if
# they showed the lock; else runs OK-PRESS (the press on OK) and sets SEEN
# to what Q does on the lock it shows.
seen_after_keys() {
    local expected=$1
    shift
    keys_outcome_seen "$expected" || true
    if find_lock_window "$SETUP"; then
        SEEN=ok
        return
    fi
    "$@"
    await_lock_window "$SETUP"
    poll 15 has_focus "$LOCK" || fail "the lock window did not get the keyboard focus"
    q_outcome "$expected"
}

find_lock_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "ミルフェアドーガン" 2>/dev/null); do
        if [ "$id" != "$1" ]; then
            LOCK=$id
            return 0
        fi
    done
    return 1
}

# Where the figures lie in the pictures: the planet's magenta outline spans
# x 2-25, y 4-28; the airliner's white and greys x 1-30, y 4-28.
PLANET="255,0,255"
PLANET_BOX=24x25 PLANET_DX=2 PLANET_DY=4
AIRLINER="255,255,255 192,192,192 128,128,128"
AIRLINER_BOX=30x25 AIRLINER_DX=1 AIRLINER_DY=4

# box_of FILE COLOURS...: the box ("WxH+X+Y") around the shot's pixels of
# those colours; nothing when there are none.
box_of() {
    local file=$1 c box marks=()
    shift
    for c in "$@"; do marks+=(-opaque "rgb($c)"); done
    box=$(convert "$file" -fill "rgb(1,2,3)" "${marks[@]}" -fill black +opaque "rgb(1,2,3)" -format %@ info: 2>/dev/null)
    [[ $box =~ ^[1-9] ]] && echo "$box"
}

# picture_at FILE BOX DX DY COLOURS...: "LEFT TOP" in pixels of the picture
# whose figure, drawn in those colours, shows whole and uncovered in the
# shot (its box has exactly the size BOX); nothing otherwise.
picture_at() {
    local file=$1 size=$2 dx=$3 dy=$4 box
    shift 4
    box=$(box_of "$file" "$@") || return 0
    [[ $box =~ ^([0-9]+x[0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" = "$size" ] || return 0
    echo "$((BASH_REMATCH[2] - dx)) $((BASH_REMATCH[3] - dy))"
}
planet_at() { picture_at "$1" $PLANET_BOX $PLANET_DX $PLANET_DY $PLANET; }
airliner_at() { picture_at "$1" $AIRLINER_BOX $AIRLINER_DX $AIRLINER_DY $AIRLINER; }

# planet_box FILE: "X Y" of the planet picture's top-left corner in a
# screenshot, found from its magenta outline (at x 2, y 4 of the picture at
# the earliest); nothing when it is not on screen.
planet_box() {
    local box
    box=$(convert "$1" -fill black +opaque "rgb(255,0,255)" -format "%@" info: 2>/dev/null) || return 0
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
    [ "${BASH_REMATCH[1]}" -gt 1 ] || return 0
    echo "$((BASH_REMATCH[3] - 2)) $((BASH_REMATCH[4] - 4))"
}

# pictures_drawn FILE: whether the screenshot shows the planet and the
# airliner whole, apart and at natural size, each 32 x 32 pixels just as
# its file ($PICTURES) holds them, the airliner over the lock window's
# black (PICTURES_DIFFER tells by how much they differ). A shot where one
# is cut off or covered tells nothing: take another.
pictures_drawn() {
    local shot=$1 width height box px py ax ay at x y planet airliner
    read -r width height <<<"$(convert "$shot" -format "%w %h" info:)"
    # The figures' boxes: the planet's magenta outline at x 2, y 4 of its
    # picture (24 x 25), the airliner's white and greys at x 1, y 4 (30 x 25).
    box=$(convert "$shot" -fill black +opaque "rgb(255,0,255)" -format %@ info: 2>/dev/null) || return 1
    [[ $box =~ ^24x25\+([0-9]+)\+([0-9]+)$ ]] || return 1
    px=$((BASH_REMATCH[1] - 2)) py=$((BASH_REMATCH[2] - 4))
    box=$(convert "$shot" -fill "rgb(1,2,3)" -opaque white -opaque "rgb(192,192,192)" -opaque "rgb(128,128,128)" \
        -fill black +opaque "rgb(1,2,3)" -format %@ info: 2>/dev/null) || return 1
    [[ $box =~ ^30x25\+([0-9]+)\+([0-9]+)$ ]] || return 1
    ax=$((BASH_REMATCH[1] - 1)) ay=$((BASH_REMATCH[2] - 4))
    for at in "$px $py" "$ax $ay"; do
        read -r x y <<<"$at"
        [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + 32)) -le "$width" ] && [ $((y + 32)) -le "$height" ] || return 1
    done
    [ $((px - ax)) -ge 32 ] || [ $((ax - px)) -ge 32 ] || [ $((py - ay)) -ge 32 ] || [ $((ay - py)) -ge 32 ] || return 1
    convert "$shot" -crop "32x32+$px+$py" +repage "$WORK/planet-drawn.png"
    convert "$shot" -crop "32x32+$ax+$ay" +repage "$WORK/airliner-drawn.png"
    convert "${PICTURES:?the folder of the picture files}/airliner.ico[0]" -background black -flatten "$WORK/airliner-file.png"
    planet=$(compare -metric AE "$WORK/planet-drawn.png" "$PICTURES/planet.bmp" null: 2>&1) || true
    airliner=$(compare -metric AE "$WORK/airliner-drawn.png" "$WORK/airliner-file.png" null: 2>&1) || true
    PICTURES_DIFFER="pixels unlike the files: planet $planet, airliner $airliner"
    [ "$planet" = 0 ] && [ "$airliner" = 0 ]
}

# await_pictures: screenshots until one shows both pictures as their files
# hold them (pictures_drawn); fails after sixty.
await_pictures() {
    PICTURES_DIFFER="no shot showed both whole and apart"
    for _ in $(seq 60); do
        screenshot "$WORK/pictures.png"
        pictures_drawn "$WORK/pictures.png" && return 0
    done
    fail "the pictures are not drawn as their files hold them; $PICTURES_DIFFER"
}

# press_on_planet WHAT [COLUMN]: one press where the screen shows the
# planet's middle, as it passes COLUMN (300 unless given); the program
# must end with status 0. press_planet holds the X server from its look to
# the press, so the press is made on the frame it saw, and it never
# presses while the airliner lies over the planet.
press_on_planet() {
    "$WINDOW_TEST_TOOLS/press_planet" "${2:-300}" 20 >"$WORK/press" || fail "$1: the planet did not pass"
    await_exit 5
    [ "$EXIT_STATUS" = 0 ] || fail "$1: a press on the planet as shown gave status $EXIT_STATUS ($(cat "$WORK/press"))"
}

# press_beside_planet WHAT [COLUMN]: one press 3 pixels right of the
# planet's picture as the screen shows it: just behind it (it drifts
# left), where the frames before showed it. The program must keep
# running.
press_beside_planet() {
    "$WINDOW_TEST_TOOLS/press_planet" "${2:-300}" 20 behind >"$WORK/press" || fail "$1: the planet did not pass"
    keeps_running "$1: a press beside the planet as shown ($(cat "$WORK/press"))"
}

# setup_origin: sets X and Y to the set-up window's client area on the
# screen, found by its green (where no window id can say it: under weston,
# or a window manager's frame). click_at XTWIPS YTWIPS then clicks there.
setup_origin() {
    local box
    screenshot "$WORK/screen.png"
    box=$(convert "$WORK/screen.png" -fill black +opaque "rgb(192,255,192)" -format "%@" info: 2>/dev/null) || return 1
    [[ $box =~ ^468x219\+([0-9]+)\+([0-9]+)$ ]] || return 1
    X=${BASH_REMATCH[1]} Y=${BASH_REMATCH[2]}
}
click_at() { xdotool mousemove $((X + $1 / 15)) $((Y + $2 / 15)) click 1; }
