# The set-up window as a screen reader reads it over AT-SPI (the
# accessibility bus the session bus starts): the window with its caption,
# the named frames, the buttons, the options as radio buttons with their
# checked state as real clicks choose them, every showing label, the
# focus, what lies at a point, and what it is told as it changes: an
# option checked, the focus moved, the title (drawn on the surface)
# hidden, a hidden label renamed; then OK pressed through its action
# (accessibility_tree.py). The lock that follows, in click-only mode,
# tells its two pictures, and the planet pressed through its action ends
# the program (accessibility_lock.py).
source "$(dirname "$0")/lib.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
start_x 800x600
# Qt serves the accessibility bus even when no screen reader said it runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program
setup=$(wait_for_window "ミルフェアドーガン")
/usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" || fail "the tree a screen reader reads (above)"
# Click only was chosen last, and OK pressed through its action: the lock,
# which the planet's press releases.
await_lock_window "$setup"
/usr/bin/python3 "$(dirname "$0")/accessibility_lock.py" "$(px 480)" || fail "the lock a screen reader reads (above)"
expect_exit 5 "the planet pressed through its action"
echo PASS
