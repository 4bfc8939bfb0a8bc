#!/usr/bin/env bash
# The program ended by a signal (as a session's logout or `kill` ends it) while it makes a disc
# image of a large root: xorriso stops with it and no partial image is left beside the root.
# Usage: test_image_on_termination.sh PKR_BINARY SCREENSHOT_DIR
set -euo pipefail
pkr=$1
shots=$2
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

pkr_start_session "$shots" 'large disc'
root_dir=$PKR_ROOT
truncate -s 3G "$root_dir/movie.bin" # sparse: a few seconds of xorriso, no disk
printf '[autorun]\r\nopen=movie.bin\r\n' >"$root_dir/Autorun.inf"
parent=$(dirname "$root_dir")

pkr_start_at_root "$pkr" "$root_dir" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_focus "$main"
e2e_key "$main" ctrl+i
check=$(e2e_wait_window 'ポコリン　 ～ ディスクの検査') # the size over a CD-R's: a notice
e2e_probe wait-text --window 'ポコリン　 ～ ディスクの検査' --role label --name 'エラー 0 件、注意 1 件' --field name \
    --equals 'エラー 0 件、注意 1 件' >/dev/null
e2e_key "$check" Escape
image_window=$(e2e_wait_window 'ポコリン　 ～ ディスクイメージの作成')
e2e_key "$image_window" Return

# Once xorriso writes, the signal.
# The image has no name while it is made: xorriso writing into an unnamed file in $parent
# ("#NUMBER (deleted)" among its descriptors) with some of it written is the moment.
writing() {
    local xorriso=$1 fd
    for fd in /proc/"$xorriso"/fd/*; do
        [[ "$(readlink "$fd" 2>/dev/null)" == "$parent/#"* ]] && [[ "$(stat -L -c %s "$fd" 2>/dev/null)" -gt 0 ]] && return 0
    done
    return 1
}
end=$(_e2e_deadline 30)
xorriso=
until [[ -n "$xorriso" ]] && writing "$xorriso"; do
    _e2e_before "$end" || e2e_fail "xorriso did not start writing the image"
    xorriso=$(pgrep -P "$E2E_APP_PID" xorriso || true)
    sleep 0.05
done
kill -TERM "$E2E_APP_PID"
e2e_wait_app_exit 20

leftovers=$(find "$parent" -maxdepth 1 -name '*.iso' -o -maxdepth 1 -name '.*.part')
[[ -z "$leftovers" ]] || e2e_fail "left behind: $leftovers"
if kill -0 "$xorriso" 2>/dev/null; then
    e2e_fail "xorriso still runs: $(ps -o pid,args -p "$xorriso")"
fi
echo "1 passed, 0 failed"
