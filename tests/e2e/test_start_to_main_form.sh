#!/usr/bin/env bash
# The built program in a real X server, driven from outside as a user would: type a folder into
# the root window's path box, press OK, find it in MainForm's root label, then quit.
# Usage: test_start_to_main_form.sh PKR_BINARY SCREENSHOT_DIR
set -euo pipefail
pkr=$1
shots=$2
source "$(dirname "$0")/e2e_lib.sh"

mkdir -p "$shots"
e2e_require_tools
e2e_start_session
root_dir=$(mktemp -d "$E2E_RUN_DIR/ディスク XXXX")
lbl_root_tip='選択したﾙｰﾄﾌｫﾙﾀﾞが表示されています'
path_tip='選択されたﾌｫﾙﾀﾞのパスを表示します'

e2e_start_app "$pkr"
wid=$(e2e_wait_window 'ポコリン')
e2e_probe wait-window --title 'ポコリン' >/dev/null
e2e_screenshot "$wid" "$shots" root-folder-window >/dev/null

# The path box: select what the folder list put there and type the folder over it.
e2e_click_node --role text --description "$path_tip"
e2e_key "$wid" ctrl+a
e2e_type "$wid" "$root_dir"
e2e_probe wait-text --role text --description "$path_tip" --equals "$root_dir" >/dev/null
e2e_key "$wid" Return

e2e_probe wait-text --role label --description "$lbl_root_tip" --field name --equals "$root_dir" >/dev/null
main=$(e2e_wait_window 'ポコリン')
e2e_screenshot "$main" "$shots" main-form >/dev/null

# Nothing was chosen yet, so quitting asks nothing and ends the program.
e2e_focus "$main"
e2e_key "$main" Escape
e2e_wait_app_exit
[[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"
echo "1 passed, 0 failed"
