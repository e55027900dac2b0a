# Key mode under several keyboard layouts: the key at the release letter's
# place releases the lock also where that key types no Latin letter (it
# counts as the letter at its place on a US keyboard), while Latin layouts
# keep their own letters (AZERTY's key printed Q releases, the one at the US
# Q place, printed A, does not). Keys are sent by keycode, as physical keys.
source "$(dirname "$0")/lib.sh"
start_x 640x480

# layout [variant] | keycode that releases | keycode that must not
while IFS='|' read -r layout releases other; do
    # shellcheck disable=SC2086
    setxkbmap $layout || fail "setxkbmap $layout"
    start_program
    lock_with 0
    "$WINDOW_TEST_TOOLS/xtest_key" "$other"
    keeps_running "$layout: keycode $other"
    "$WINDOW_TEST_TOOLS/xtest_key" "$releases"
    expect_exit 5 "$layout: keycode $releases"
done <<'CASES'
-layout us|24|38
-layout fr|38|24
-layout de|24|29
-layout ru|24|38
-layout jp|24|25
-layout jp -variant kana|24|38
-layout gr|24|38
CASES
echo PASS
