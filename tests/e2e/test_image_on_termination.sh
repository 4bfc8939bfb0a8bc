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
end=$(_e2e_deadline 30)
while ! compgen -G "$parent/.*.part" >/dev/null; do
    _e2e_before "$end" || e2e_fail "no partial image appeared"
    sleep 0.05
done
kill -TERM "$E2E_APP_PID"
e2e_wait_app_exit 20

leftovers=$(find "$parent" -maxdepth 1 -name '*.iso' -o -maxdepth 1 -name '.*.part')
[[ -z "$leftovers" ]] || e2e_fail "left behind: $leftovers"
if pgrep -f -- "-outdev $parent/" >/dev/null; then
    e2e_fail "xorriso still runs: $(pgrep -af -- "-outdev $parent/")"
fi
echo "1 passed, 0 failed"
