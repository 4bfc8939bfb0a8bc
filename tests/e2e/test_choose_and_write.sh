#!/usr/bin/env bash
# The built program in a real X server, driven from outside as a user would: choose an autoplay
# program, its icon number 1 in the index chooser and a folder for a shortcut entry, all in the
# real chooser windows, then write Autorun.inf and check its bytes.
# Usage: test_choose_and_write.sh PKR_BINARY SCREENSHOT_DIR PROGRAM_WITH_TWO_ICONS
set -euo pipefail
pkr=$1
shots=$2
program=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

pkr_start_session "$shots" 'ディスク'
root_dir=$PKR_ROOT
cp "$program" "$root_dir/Setup.EXE"
mkdir "$root_dir/Data"
index_title='EXEﾌｧｲﾙのｱｲｺﾝのｲﾝﾃﾞｯｸｽを抽出'

double_click_node() {
    local pos
    pos=$(e2e_probe center "$@")
    # shellcheck disable=SC2086
    xdotool mousemove --sync $pos click --repeat 2 --delay 80 1
}

pkr_start_at_root "$pkr" "$root_dir" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")

# Autoplay: a double click on the program takes it.
e2e_click_node --role 'push button' --description "$PKR_CHOOSE_TIP" --nth 0
e2e_wait_window "$PKR_CHOOSER_TITLE" >/dev/null
double_click_node --window "$PKR_CHOOSER_TITLE" --role 'list item' --name 'Setup.EXE'
e2e_wait_window_gone "$PKR_CHOOSER_TITLE"

# Icon: the program, then its icon number 1 in the index chooser, then OK.
e2e_click_node --role 'push button' --description "$PKR_CHOOSE_TIP" --nth 1
chooser=$(e2e_wait_window "$PKR_CHOOSER_TITLE")
e2e_click_node --window "$PKR_CHOOSER_TITLE" --role 'list item' --name 'Setup.EXE'
e2e_probe wait-text --window "$PKR_CHOOSER_TITLE" --role label --name '0' --field name --equals '0' >/dev/null
e2e_click_node --window "$PKR_CHOOSER_TITLE" --role 'push button' --name 'ｲﾝﾃﾞｯｸｽ指定'
index=$(e2e_wait_window "$index_title")
e2e_click_node --window "$index_title" --name 'アイコン 1'
e2e_probe wait-text --window "$index_title" --role label --name '1' --field name --equals '1' >/dev/null
e2e_screenshot "$index" "$shots" index-chooser >/dev/null
e2e_click_node --window "$index_title" --role 'push button' --name '決定'
e2e_wait_window_gone "$index_title"
e2e_probe wait-text --window "$PKR_CHOOSER_TITLE" --role label --name '1' --field name --equals '1' >/dev/null
e2e_screenshot "$chooser" "$shots" icon-chosen >/dev/null
e2e_click_node --window "$PKR_CHOOSER_TITLE" --role 'push button' --name 'OK！'
e2e_wait_window_gone "$PKR_CHOOSER_TITLE"

# Shortcut 1: the folder Data, chosen as a folder.
e2e_click_node --role 'push button' --description "$PKR_CHOOSE_TIP" --nth 2
e2e_wait_window "$PKR_CHOOSER_TITLE" >/dev/null
e2e_click_node --window "$PKR_CHOOSER_TITLE" --role 'check box' --name 'ﾌｫﾙﾀﾞを表示'
double_click_node --window "$PKR_CHOOSER_TITLE" --role 'list item' --name 'Data'
e2e_probe wait-text --window "$PKR_CHOOSER_TITLE" --role 'list item' --name 'Data' --field states --contains 'selected' >/dev/null
e2e_click_node --window "$PKR_CHOOSER_TITLE" --role 'push button' --name 'OK！'
e2e_wait_window_gone "$PKR_CHOOSER_TITLE"
e2e_screenshot "$main" "$shots" main-window-filled >/dev/null

# Write with Ctrl+O, Enter on the proposed name, Enter on the message.
e2e_focus "$main"
e2e_key "$main" ctrl+o
pkr_save_in_dialog "$root_dir" "$shots"
pkr_confirm_written "$shots"

expected=$(mktemp "$E2E_RUN_DIR/expected.XXXX")
printf '[Autorun]\r\nopen=Setup.EXE\r\nicon=Setup.EXE,1\r\nshell\\Menu1=Data\\ を表示\r\nshell\\Menu1\\command=Explorer \\Data\\\r\n' |
    iconv -f UTF-8 -t CP932 >"$expected"
cmp "$expected" "$root_dir/Autorun.inf" ||
    { od -c "$root_dir/Autorun.inf" >&2; e2e_fail "Autorun.inf differs from what was chosen"; }

e2e_stop_app
echo "1 passed, 0 failed"
