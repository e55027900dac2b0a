# Under a Japanese locale (where fontconfig lists the IPA faces under their
# Japanese names as well) the program finds its faces as it does in any
# other locale: no font warnings, and "Programing" drawn in the same face
# (IPA Mincho) as under C.UTF-8.
source "$(dirname "$0")/lib.sh"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$WORK/locale"
localedef -i ja_JP -f UTF-8 "$WORK/locale/ja_JP.UTF-8" || fail "cannot make the ja_JP.UTF-8 locale"
start_x 800x600

# programing_in LANG: a picture of the "Programing" label with the program
# run under that locale (4080, 2160 twips into the set-up window, 1335 x
# 375 twips).
programing_in() {
    LOCPATH="$WORK/locale" LANG=$1 LC_ALL=$1 "$MIRUFEA" 2>"$WORK/stderr.$1" &
    APP_PID=$!
    local setup
    setup=$(wait_for_window "ミルフェアドーガン") || fail "$1: no set-up window"
    poll 10 label_drawn "$setup" "$WORK/programing.$1.png" || fail "$1: \"Programing\" not drawn"
    kill -TERM "$APP_PID"
    await_exit 5
}

# label_drawn SETUP FILE: the label, once its magenta letters are there.
label_drawn() {
    import -window "$1" -crop "$(px 1335)x$(px 375)+$(px 4080)+$(px 2160)" +repage "$2" 2>/dev/null &&
        [ "$(convert "$2" -fx "r > g + 0.2" -format "%[fx:int(mean * w * h + 0.5)]" info:)" -gt 50 ]
}

programing_in C.UTF-8
programing_in ja_JP.UTF-8
! grep -i font "$WORK/stderr.ja_JP.UTF-8" || fail "font warnings under ja_JP.UTF-8"
[ "$(compare -metric AE "$WORK/programing.C.UTF-8.png" "$WORK/programing.ja_JP.UTF-8.png" null: 2>&1)" = 0 ] ||
    fail "\"Programing\" is drawn differently under ja_JP.UTF-8"
echo PASS
