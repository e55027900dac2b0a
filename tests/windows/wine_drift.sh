# The drift on the lock window of the Windows program under Wine: every
# place a picture shows at is one the drift puts it at, as on Linux
# (tests/window/lib_drift.sh).
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/../window/lib_drift.sh"

start_x 640x480
start_wine_program
lock_wine_program 1
await_pictures
check_drift
echo PASS
