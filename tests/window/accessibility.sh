# The set-up window as a screen reader reads it over AT-SPI (the
# accessibility bus the session bus starts): the window with its caption,
# the buttons, the options as radio buttons with their checked state as
# real clicks choose them, every showing label, and what it is told as it
# changes: an option checked, the title (drawn on the surface) hidden;
# then OK pressed through its action (accessibility_tree.py), and Q
# releases the lock.
source "$(dirname "$0")/lib.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
start_x 800x600
# Qt serves the accessibility bus even when no screen reader said it runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program
setup=$(wait_for_window "ミルフェアドーガン")
/usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" || fail "the tree a screen reader reads (above)"
# Key mode was chosen last, and OK pressed through its action: the lock,
# which Q releases.
await_lock_window "$setup"
poll 15 has_focus "$LOCK" || fail "the lock window did not get the keyboard focus"
xdotool key q
expect_exit 5 "Q on the lock"
echo PASS
