#!/usr/bin/env bash
# "出力" → "Windows での見え方" by its key from the main window: the window shows the drive's
# icon at each size with the frame it was drawn from, the name from label=, the menu with the
# greyed entry and its reason, and the program AutoPlay offers with its publisher; Esc closes it
# and leaves the program running.
# Usage: test_windows_view.sh PKR_BINARY SCREENSHOT_DIR PROGRAM_WITH_ICONS_AND_VERSION
set -euo pipefail
pkr=$1
shots=$2
program=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

pkr_start_session "$shots" 'Windows'
cp "$program" "$PKR_ROOT/Setup.exe"
# label= and the menu's own lines are kept from the file read back.
printf '[Autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe\r\nlabel=Pokorin Disc\r\nshell=install\r\nshell\\install=&Install\r\nshell\\install\\command=Setup.exe\r\nshell\\Read me=Read && see\r\nshell\\Read me\\command=Setup.exe\r\n' \
    >"$PKR_ROOT/Autorun.inf"

pkr_start_in_root "$pkr" "$PKR_ROOT" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_focus "$main"
e2e_key "$main" ctrl+r
# The lines the settings do not hold are named once, as the file is read.
report=$(e2e_wait_window '読み込み')
e2e_key "$report" Return
e2e_wait_window_gone '読み込み'
e2e_probe wait-text --role label --name 'Setup.exe' --field name --equals 'Setup.exe' >/dev/null
e2e_focus "$main"
e2e_key "$main" ctrl+w

title='ポコリン　 ～ Windows での見え方'
view=$(e2e_wait_window "$title")
# A label of the window with exactly this text.
shows() {
    e2e_probe wait-text --window "$title" --role label --name "$1" --field name --equals "$1" >/dev/null
}
shows '256×256 32 ビット PNG'
shows '96 なし: 256×256 を縮小'
shows '名前: Pokorin Disc（label= の最初の 32 文字まで）'
shows $'プログラム: Setup.exe（open=）\n説明: セットアップ\n製品名: ポコリン\n発行元: ポコリン工房'
# The verb with a blank: greyed, its reason in its tooltip.
e2e_probe wait-text --window "$title" --role label --description \
    'コマンド名「Read me」に「 」(U+0020)が含まれているため、Windows では動きません。' \
    --field name --equals 'Read & see' >/dev/null
e2e_screenshot "$view" "$shots" windows-view >/dev/null

e2e_key "$view" Escape
e2e_wait_window_gone "$title"
e2e_app_alive || e2e_fail "the program ended with the window"

e2e_key "$main" Escape
e2e_wait_app_exit
[[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"
echo "1 passed, 0 failed"
