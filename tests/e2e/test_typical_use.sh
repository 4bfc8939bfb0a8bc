#!/usr/bin/env bash
# One typical use, in the built program in a real X server, driven from outside as a user
# would: start the program inside the disc folder and take it as the root as offered, press the autoplay choose button (the chooser opens at the
# root), pick setup.exe and press OK, press the write button (the save dialog opens at the
# root), and find "[Autorun]" and "open=setup.exe" in the file, then the finished message. Then
# the About box, and a quit after a change: the question, No keeps the program, Yes ends it.
# Usage: test_typical_use.sh PKR_BINARY SCREENSHOT_DIR PROGRAM_FILE
set -euo pipefail
pkr=$1
shots=$2
program=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

pkr_start_session "$shots" 'cd'
root_dir=$PKR_ROOT
cp "$program" "$root_dir/setup.exe"
touch "$root_dir/readme.txt"
about_title='ポコリンのﾊﾞｰｼﾞｮﾝ情報'

pkr_start_in_root "$pkr" "$root_dir" "$shots" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_screenshot "$main" "$shots" main-window >/dev/null

# The autoplay choose button: the chooser opens at the root, where setup.exe is picked.
e2e_click_node --role 'push button' --description "$PKR_CHOOSE_TIP" --nth 0
chooser=$(e2e_wait_window "$PKR_CHOOSER_TITLE")
e2e_probe wait-text --window "$PKR_CHOOSER_TITLE" --role 'list item' --name "$(basename "$root_dir")" \
    --field states --contains selected >/dev/null
e2e_click_node --window "$PKR_CHOOSER_TITLE" --role 'list item' --name 'setup.exe'
e2e_probe wait-text --window "$PKR_CHOOSER_TITLE" --role 'list item' --name 'setup.exe' \
    --field states --contains selected >/dev/null
e2e_screenshot "$chooser" "$shots" file-chooser >/dev/null
e2e_click_node --window "$PKR_CHOOSER_TITLE" --role 'push button' --name 'OK！'
e2e_wait_window_gone "$PKR_CHOOSER_TITLE"
e2e_probe wait-text --role label --name 'setup.exe' --field name --equals 'setup.exe' >/dev/null

# The write button: the save dialog proposes Autorun.inf in the root; Enter writes it.
e2e_click_node --role 'push button' --description '書き出します'
pkr_save_in_dialog "$root_dir" "$shots" save-dialog
pkr_confirm_written "$shots" write-finished
printf '[Autorun]\r\nopen=setup.exe\r\n' | cmp - "$root_dir/Autorun.inf" ||
    e2e_fail "Autorun.inf holds: $(od -An -c "$root_dir/Autorun.inf")"

# The About box, from the Help menu's shortcut.
e2e_focus "$main"
e2e_key "$main" ctrl+v
about=$(e2e_wait_window "$about_title")
e2e_screenshot "$about" "$shots" about-box >/dev/null
e2e_key "$about" Return
e2e_wait_window_gone "$about_title"

# A change after the write: the quit button asks first; No keeps the program and its settings.
e2e_click_node --role text --description '表示されるショートカット名を指定'
e2e_type "$main" '説明書'
quit_button() { e2e_click_node --window 'ポコリン' --role 'push button' --description '終了します'; }
quit_button
pkr_answer_quit n "$shots" quit-question
e2e_probe get --role label --name 'setup.exe' >/dev/null
quit_button
pkr_answer_quit y "$shots"
echo "1 passed, 0 failed"
