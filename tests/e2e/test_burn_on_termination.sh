#!/usr/bin/env bash
# The program ended by a signal (as a session's logout or `kill` ends it) while it burns from
# its window onto xorriso's pseudo-drive on a file that held a disc, agreed to be erased:
# xorriso stops with it, the program says on standard error what the disc holds, as the burn's
# cancel says it, and ends without waiting for anyone.
# Usage: test_burn_on_termination.sh PKR_BINARY SCREENSHOT_DIR
set -euo pipefail
pkr=$1
shots=$2
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

command -v xorriso >/dev/null || { echo "SKIP: xorriso is not installed (sudo apt install xorriso)"; exit 0; }

burn_title='ポコリン　 ～ ディスクへの書き込み'
box_title='ディスクへの書き込み'

pkr_start_session "$shots" 'large disc'
root_dir=$PKR_ROOT
truncate -s 3G "$root_dir/movie.bin" # sparse: a few seconds of xorriso, no disk
printf '[autorun]\r\nopen=movie.bin\r\n' >"$root_dir/Autorun.inf"
disc="$E2E_RUN_DIR/disc.img"
device="stdio:$disc"
mkdir "$E2E_RUN_DIR/old"
echo old >"$E2E_RUN_DIR/old/old.txt"
xorriso -outdev "$device" -volid OLDDISC -map "$E2E_RUN_DIR/old" / -commit >/dev/null 2>&1
held=$(stat -c %s "$disc")
export PKR_TEST_DRIVES="$device"

pkr_start_at_root "$pkr" "$root_dir" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_focus "$main"
e2e_key "$main" ctrl+b
check=$(e2e_wait_window 'ポコリン　 ～ ディスクの検査') # the size over a CD-R's: a notice
e2e_probe wait-text --window 'ポコリン　 ～ ディスクの検査' --role label --name 'エラー 0 件、注意 1 件' --field name \
    --equals 'エラー 0 件、注意 1 件' >/dev/null
e2e_key "$check" Escape
burn=$(e2e_wait_window "$burn_title")
e2e_probe wait-text --window "$burn_title" --role 'list item' --field name \
    --contains "$device — ファイル 書き込み済み" >/dev/null
e2e_key "$burn" Return
question=$(e2e_wait_window "$box_title")
e2e_probe wait-text --window "$box_title" --role label --field name --contains '今あるデータを消して書き込みますか？' \
    >/dev/null
e2e_key "$question" y

# Once xorriso writes over the old disc, the signal.
end=$(_e2e_deadline 30)
xorriso=
until [[ -n "$xorriso" ]] && (($(stat -c %s "$disc") > held + (8 << 20))); do
    _e2e_before "$end" || e2e_fail "xorriso did not start writing the disc"
    xorriso=$(pgrep -P "$E2E_APP_PID" xorriso || true)
    sleep 0.05
done
e2e_screenshot "$burn" "$shots" disc-burn-before-termination >/dev/null
kill -TERM "$E2E_APP_PID"
e2e_wait_app_exit 20
[[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"

if kill -0 "$xorriso" 2>/dev/null; then
    e2e_fail "xorriso still runs: $(ps -o pid,args -p "$xorriso")"
fi
said=$(cat "$E2E_RUN_DIR/app.log")
for line in "$(basename "$pkr"): 書き込みを中止しました。" 'ディスクにあったデータは消えているかもしれません。' \
    "ドライブ: $device" 'ディスク: ファイル 書き込み済み（書き込む前）'; do
    grep -qxF -- "$line" <<<"$said" || e2e_fail "not said: $line"$'\n'"$said"
done
echo "1 passed, 0 failed"
