#!/usr/bin/env bash
# Reading a written Autorun.inf back, in the built program in a real X server: choose an
# autoplay program and a shortcut target, write the file and quit; start the program again with
# the folder as its argument, take the root it offers, read the file with Ctrl+R and write it
# again: the bytes are the same.
# Usage: test_read_back.sh PKR_BINARY SCREENSHOT_DIR PROGRAM_FILE
set -euo pipefail
pkr=$1
shots=$2
program=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

pkr_start_session "$shots" 'read back'
root_dir=$PKR_ROOT
cp "$program" "$root_dir/setup.exe"
touch "$root_dir/readme.txt"

# Picks NAME in the chooser the NTH choose button opens.
choose_file() {
    local nth=$1 name=$2
    e2e_click_node --role 'push button' --description "$PKR_CHOOSE_TIP" --nth "$nth"
    e2e_wait_window "$PKR_CHOOSER_TITLE" >/dev/null
    e2e_click_node --window "$PKR_CHOOSER_TITLE" --role 'list item' --name "$name"
    e2e_probe wait-text --window "$PKR_CHOOSER_TITLE" --role 'list item' --name "$name" \
        --field states --contains selected >/dev/null
    e2e_click_node --window "$PKR_CHOOSER_TITLE" --role 'push button' --name 'OK！'
    e2e_wait_window_gone "$PKR_CHOOSER_TITLE"
}

pkr_start_at_root "$pkr" "$root_dir" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
choose_file 0 setup.exe
choose_file 2 readme.txt
e2e_focus "$main"
e2e_key "$main" ctrl+o
pkr_save_in_dialog "$root_dir" "$shots"
pkr_confirm_written "$shots"
first=$(mktemp "$E2E_RUN_DIR/first.XXXX")
cp "$root_dir/Autorun.inf" "$first"
printf '[Autorun]\r\nopen=setup.exe\r\nshell\\Menu1=readme.txt\r\nshell\\Menu1\\command=Notepad readme.txt\r\n' |
    cmp - "$first" || e2e_fail "first write: $(od -An -c "$first")"
e2e_focus "$main"
e2e_key "$main" Escape # written: it ends without asking
e2e_wait_app_exit

# Again, started on the folder: the first window offers it, Enter takes it.
pkr_take_offered_root "$root_dir" '' "$pkr" "$root_dir" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_focus "$main"
e2e_key "$main" ctrl+r
e2e_probe wait-text --role label --name 'setup.exe' --field name --equals 'setup.exe' >/dev/null
e2e_screenshot "$main" "$shots" main-window-read-back >/dev/null

e2e_focus "$main"
e2e_key "$main" ctrl+o
pkr_save_in_dialog "$root_dir" "$shots"
e2e_probe get --role label --name $'Autorun.inf は既に存在します。\n置き換えますか?' >/dev/null
e2e_click_node --role 'push button' --name 'はい(Y)'
pkr_confirm_written "$shots"
cmp "$first" "$root_dir/Autorun.inf" || e2e_fail "written again: $(od -An -c "$root_dir/Autorun.inf")"
echo "1 passed, 0 failed"
