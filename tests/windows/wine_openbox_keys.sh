# The keyboard alone under a window manager (openbox), with Wine's windows
# managed by it as on a desktop: the set-up window takes the keys when it
# opens, Space and Tab choose key mode and press OK, the lock then has the
# keyboard, and Q ends the program with status 0, no click anywhere.
source "$(dirname "$0")/wine.sh"
start_x 800x600
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
HELPERS+=($!)
poll 10 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

# The program's windows managed by the window manager, for this program
# file only, and only for this test.
key='HKCU\Software\Wine\AppDefaults\'"$(basename "$MIRUFEA")"'\X11 Driver'
"$WINE" reg add "$key" /v Managed /d Y /f >/dev/null 2>&1 || fail "cannot set Managed=Y"
unmanage() { "$WINE" reg delete "${key%\\X11 Driver}" /f >/dev/null 2>&1 || true; wine_cleanup; }
trap unmanage EXIT

start_wine_program
setup=$(wait_for_window "ミルフェアドーガン")
poll 10 has_focus "$setup" || fail "the set-up window did not get the keyboard: $(xdotool getwindowfocus)"
# Select, key mode, Tab to the second option and to OK, OK.
xdotool key --delay 200 space space Tab Tab space
await_lock_window "$setup"
poll 10 has_focus "$LOCK" || fail "the lock window did not get the keyboard: $(xdotool getwindowfocus getwindowname 2>&1)"
xdotool key q
expect_exit 10 "Q"
echo PASS
