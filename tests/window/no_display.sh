# Without a display the program says so in one line and exits non-zero:
# found by its own check before Qt starts, or (where Qt is told to try a
# list of platforms itself) by Qt failing to start, which must not abort.
# A Wayland display that is named but takes no client counts as none.
set -uo pipefail
MIRUFEA=${MIRUFEA:?the program to test}
err=$(mktemp)
runtime=$(mktemp -d)
trap 'rm -rf "$err" "$runtime"' EXIT
for case in "|" ":98765|" ":98765|xcb;nosuch"; do
    display=${case%%|*} platform=${case#*|}
    env -u QT_QPA_PLATFORM ${platform:+QT_QPA_PLATFORM="$platform"} DISPLAY="$display" "$MIRUFEA" 2>"$err"
    status=$?
    [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || { echo "FAIL: DISPLAY='$display' QT_QPA_PLATFORM='$platform' status $status"; exit 1; }
    [ "$(wc -l <"$err")" -eq 1 ] || { echo "FAIL: DISPLAY='$display' QT_QPA_PLATFORM='$platform' said:"; cat "$err"; exit 1; }
    grep -q "display" "$err" || { echo "FAIL: no word of the display:"; cat "$err"; exit 1; }
done
# WAYLAND_DISPLAY names no compositor: "nosuch" in an empty runtime folder,
# with and without Qt told to use Wayland, and a path to no socket.
for case in "nosuch|" "nosuch|wayland" "$runtime/nosuch|"; do
    wayland=${case%%|*} platform=${case#*|}
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_SOCKET ${platform:+QT_QPA_PLATFORM="$platform"} \
        XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$wayland" "$MIRUFEA" 2>"$err"
    status=$?
    [ "$status" -eq 1 ] || { echo "FAIL: WAYLAND_DISPLAY='$wayland' QT_QPA_PLATFORM='$platform' status $status"; exit 1; }
    [ "$(cat "$err")" = "mirufea: cannot open Wayland display $wayland" ] ||
        { echo "FAIL: WAYLAND_DISPLAY='$wayland' QT_QPA_PLATFORM='$platform' said:"; cat "$err"; exit 1; }
done
echo PASS
