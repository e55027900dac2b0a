# The drift on the real lock window: every place a picture shows at is one
# the drift puts it at (lib_drift.sh).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_drift.sh"

start_x 640x480
start_program
lock_with 1
await_pictures
check_drift
echo PASS
