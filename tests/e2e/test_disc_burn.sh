#!/usr/bin/env bash
# Burning from the keyboard in the built program in a real X server, on xorriso's pseudo-drive
# on a file (PKR_TEST_DRIVES): Ctrl+B says the check found nothing, the burn window lists the
# file as a drive, Enter burns and the message says the disc verified; the file's Joliet tree,
# read back here with xorriso, holds the Autorun.inf and its target byte for byte. Burnt once,
# the file holds data: Ctrl+B and Enter ask before erasing it, and Enter (いいえ) leaves it
# as it was.
# Usage: test_disc_burn.sh PKR_BINARY SCREENSHOT_DIR PROGRAM_FILE
set -euo pipefail
pkr=$1
shots=$2
program=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

command -v xorriso >/dev/null || { echo "SKIP: xorriso is not installed (sudo apt install xorriso)"; exit 0; }

burn_title='ポコリン　 ～ ディスクへの書き込み'
box_title='ディスクへの書き込み'

pkr_start_session "$shots" 'burn'
root=$PKR_ROOT
cp "$program" "$root/setup.exe"
printf '[autorun]\r\nopen=setup.exe\r\nicon=setup.exe\r\n' >"$root/Autorun.inf"
disc="$E2E_RUN_DIR/disc.img"
device="stdio:$disc"
export PKR_TEST_DRIVES="$device"

# Ctrl+B in the main window, the clean check's message taken with Enter; prints the burn
# window's id once its list shows the pseudo-drive with what it holds.
open_burn_window() {
    local main=$1 holds=$2 clean
    e2e_focus "$main"
    e2e_key "$main" ctrl+b
    clean=$(e2e_wait_window 'ディスクの検査')
    e2e_probe get --window 'ディスクの検査' --role label --name '問題は見つかりませんでした。' >/dev/null
    e2e_key "$clean" Return
    e2e_wait_window "$burn_title" >"$E2E_RUN_DIR/burn.wid"
    e2e_probe wait-text --window "$burn_title" --role 'list item' --field name --contains "$device — $holds" >/dev/null
    cat "$E2E_RUN_DIR/burn.wid"
}

pkr_start_at_root "$pkr" "$root" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
burn=$(open_burn_window "$main" 'ファイル 空き ')
label=$(basename "$root" | tr '[:lower:] ' '[:upper:]_')
e2e_probe wait-text --window "$burn_title" --role text --description \
    'ディスクの名前です（英字・数字・「_」の 32 文字まで）' --equals "$label" >/dev/null
e2e_screenshot "$burn" "$shots" disc-burn-window >/dev/null
e2e_key "$burn" Return
done_box=$(e2e_wait_window "$box_title" 60)
e2e_probe wait-text --window "$box_title" --role label --field name \
    --contains $'ディスクに書き込みました。\r\nドライブ: '"$device" >/dev/null
e2e_probe wait-text --window "$box_title" --role label --field name \
    --contains 'Autorun.inf と、それが指す対象 1 個がディスクにあることを確かめました。' >/dev/null
e2e_screenshot "$done_box" "$shots" disc-burnt >/dev/null
e2e_key "$done_box" Return
e2e_wait_window_gone "$box_title"
e2e_wait_window_gone "$burn_title"

out=$(mktemp -d "$E2E_RUN_DIR/out.XXXX")
xorriso -report_about FAILURE -local_charset UTF-8 -osirrox on -read_fs norock -indev "$disc" \
    -extract /Autorun.inf "$out/Autorun.inf" -extract /setup.exe "$out/setup.exe" >/dev/null 2>&1
cmp "$out/Autorun.inf" "$root/Autorun.inf" || e2e_fail "the disc's Autorun.inf differs"
cmp "$out/setup.exe" "$root/setup.exe" || e2e_fail "the disc's setup.exe differs"

before=$(cksum <"$disc")
burn=$(open_burn_window "$main" 'ファイル 書き込み済み')
e2e_key "$burn" Return
question=$(e2e_wait_window "$box_title")
e2e_probe wait-text --window "$box_title" --role label --field name \
    --contains "「$device」のディスク（ファイル、ボリューム「$label」、データ " >/dev/null
e2e_screenshot "$question" "$shots" disc-burn-erase-question >/dev/null
e2e_key "$question" Return # いいえ
e2e_wait_window_gone "$box_title"
e2e_app_alive || e2e_fail "the program ended"
[[ "$(cksum <"$disc")" == "$before" ]] || e2e_fail "the disc changed although the answer was No"
burn=$(e2e_wait_window "$burn_title")
e2e_key "$burn" Escape
e2e_wait_window_gone "$burn_title"
e2e_focus "$main"
e2e_key "$main" Escape
e2e_wait_app_exit
[[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"
echo "2 passed, 0 failed"
