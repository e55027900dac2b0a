# Started under the C locale, the program's windows still carry their
# caption as a name that window tools read in any locale: the legacy
# WM_NAME as well as _NET_WM_NAME.
source "$(dirname "$0")/lib.sh"
start_x 800x600
LANG=C LC_ALL=C "$MIRUFEA" 2>"$WORK/stderr" &
APP_PID=$!
for locale in C C.UTF-8; do
    poll 20 eval 'LC_ALL=$locale xdotool search --onlyvisible --name "^ミルフェアドーガン$" >/dev/null' ||
        fail "not found by its name under LC_ALL=$locale"
done
setup=$(wait_for_window "ミルフェアドーガン")
[ "$(LC_ALL=C.UTF-8 xprop -id "$setup" WM_NAME)" = 'WM_NAME(UTF8_STRING) = "ミルフェアドーガン"' ] ||
    fail "WM_NAME is $(LC_ALL=C.UTF-8 xprop -id "$setup" WM_NAME)"
kill -TERM "$APP_PID"
await_exit 5
echo PASS
