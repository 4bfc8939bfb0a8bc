#!/usr/bin/env bash
# ./run.sh of a fresh copy of the checkout, on a display, starts the program on the user's
# folder: the one given as its argument (a relative one read from where run.sh was started),
# else the one it was started from; never the checkout's. A folder argument that is no folder
# meets the root window's own message. Qt finds a private runtime folder and prints no warning
# for want of one. The copy's install and build steps are stood in for (the program is the one
# built here), so that only run.sh itself is under test.
# Usage: test_run_script.sh PKR_BINARY SCREENSHOT_DIR SOURCE_DIR
set -euo pipefail
pkr=$1
shots=$2
source_dir=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

pkr_start_session "$shots" 'ディスク'
checkout="$E2E_RUN_DIR/checkout"
mkdir -p "$checkout/scripts" "$checkout/build/src/app"
cp "$source_dir/run.sh" "$checkout/"
for step in install-deps.sh build.sh; do
    printf '#!/bin/sh\nexit 0\n' >"$checkout/scripts/$step"
    chmod +x "$checkout/scripts/$step"
done
ln -s "$(realpath "$pkr")" "$checkout/build/src/app/pkr"
elsewhere="$E2E_RUN_DIR/elsewhere"
mkdir "$elsewhere"

# Takes the offered root, checks the program's runtime folder and that it warned of nothing,
# then quits (nothing was chosen, so Esc ends it without a question).
take_root_and_quit() {
    local main runtime
    pkr_take_offered_root "$PKR_ROOT" "$@" >"$E2E_RUN_DIR/main.wid"
    main=$(<"$E2E_RUN_DIR/main.wid")
    runtime=$(tr '\0' '\n' <"/proc/$E2E_APP_PID/environ" | sed -n 's/^XDG_RUNTIME_DIR=//p')
    [[ -d "$runtime" && -O "$runtime" && "$(stat -c %a "$runtime")" == 700 ]] ||
        e2e_fail "the program's XDG_RUNTIME_DIR '$runtime' is no private folder of ours"
    [[ "$(readlink "/proc/$E2E_APP_PID/cwd")" != "$checkout" ]] || e2e_fail "the program runs in the checkout"
    e2e_key "$main" Escape
    e2e_wait_app_exit
    [[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"
    if grep -q 'XDG_RUNTIME_DIR' "$E2E_RUN_DIR/app.log"; then
        e2e_fail "Qt warned: $(grep 'XDG_RUNTIME_DIR' "$E2E_RUN_DIR/app.log")"
    fi
}

# The disc folder named relative to where run.sh was started.
take_root_and_quit "$shots" env -u XDG_RUNTIME_DIR --chdir="$E2E_RUN_DIR" \
    "$checkout/run.sh" "$(basename "$PKR_ROOT")"
# Its full path, from elsewhere.
take_root_and_quit "" env -u XDG_RUNTIME_DIR --chdir="$elsewhere" "$checkout/run.sh" "$PKR_ROOT"
# No argument, started inside it.
take_root_and_quit "" env -u XDG_RUNTIME_DIR --chdir="$PKR_ROOT" "$checkout/run.sh"

# A file is no folder: the root window keeps it as typed and its OK says so.
touch "$PKR_ROOT/readme.txt"
e2e_start_app env --chdir="$elsewhere" "$checkout/run.sh" "$PKR_ROOT/readme.txt"
root=$(e2e_wait_window 'ポコリン')
e2e_probe wait-text --role text --description "$PKR_PATH_TIP" --equals "$PKR_ROOT/readme.txt" >/dev/null
e2e_key "$root" Return
title='フォルダ 選択エラー'
message=$(e2e_wait_window "$title")
e2e_probe get --window "$title" --role label \
    --name "$PKR_ROOT/readme.txt"$' フォルダは存在しないか、特殊なフォルダです。\r\n正しく選択してください。' >/dev/null
e2e_screenshot "$message" "$shots" run-script-not-a-folder >/dev/null
e2e_key "$message" Return
e2e_wait_window_gone "$title"
e2e_app_alive || e2e_fail "the program ended after the message"
[[ ! -e "$checkout/Autorun.inf" ]] || e2e_fail "an Autorun.inf was written into the checkout"
echo "4 passed, 0 failed"
