#!/usr/bin/env bash
# The built program in a real X server, driven from outside as a user would: choose a root,
# type a display name, look at the preview (Ctrl+P, closed with Enter), write Autorun.inf through
# the real save dialog (Ctrl+O, Enter on the proposed name), then write again over it answering
# the dialog's own overwrite question, and check the bytes and permission bits on the disc.
# Usage: test_write_file.sh PKR_BINARY SCREENSHOT_DIR
set -euo pipefail
pkr=$1
shots=$2
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

pkr_start_session "$shots" 'ディスク'
root_dir=$PKR_ROOT
target="$root_dir/Autorun.inf"
name_tip='表示されるショートカット名を指定'
preview_title='ポコリン　 ～ プレビュー'
preview_tip='現在設定されているAutorun情報です'
expected=$(mktemp "$E2E_RUN_DIR/expected.XXXX")
printf '[Autorun]\r\n' >"$expected"

# Write with Ctrl+O and Enter on the name the dialog proposes; answer_overwrite clicks Yes in
# the dialog's own question first, and in ours where another program changed the file since.
write_file() {
    local answer_overwrite=$1
    e2e_focus "$main"
    e2e_key "$main" ctrl+o
    pkr_save_in_dialog "$root_dir" "$shots" "${3:-}"
    if [[ "$answer_overwrite" == yes ]]; then
        e2e_probe get --role label --name $'Autorun.inf は既に存在します。\n置き換えますか?' >/dev/null
        e2e_click_node --role 'push button' --name 'はい(Y)'
        e2e_probe get --role label --name "「$target」は別のプログラムによって変更されています。上書きしますか？" >/dev/null
        e2e_click_node --role 'push button' --name 'はい(Y)'
    fi
    pkr_confirm_written "$shots" "${2:-}"
}

pkr_start_at_root "$pkr" "$root_dir" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")

# A display name without a target gives no shortcut line. The five pages' boxes lie on top of
# each other, so the click lands in the page in front, whichever node comes first.
e2e_click_node --role text --description "$name_tip"
e2e_type "$main" '説明書を読む'
typed=""
for nth in 0 1 2 3 4; do
    if [[ "$(e2e_probe get --role text --description "$name_tip" --nth "$nth")" == '説明書を読む' ]]; then
        typed=yes
    fi
done
[[ -n "$typed" ]] || e2e_fail "the display name did not reach a name box"

e2e_focus "$main"
e2e_key "$main" ctrl+p
preview=$(e2e_wait_window "$preview_title")
e2e_probe wait-text --window "$preview_title" --role text --description "$preview_tip" --equals $'[Autorun]\n' >/dev/null
e2e_screenshot "$preview" "$shots" preview-window >/dev/null
e2e_key "$preview" Return
e2e_wait_window_gone "$preview_title"

write_file no write-finished save-dialog
cmp "$target" "$expected" || e2e_fail "first write: $(od -An -tx1 "$target")"

# The second write proposes the same file and replaces it, keeping its permission bits; the
# text put there meanwhile by "another program" is replaced only after a question.
printf 'old text\r\n' >"$target"
chmod 0640 "$target"
write_file yes
cmp "$target" "$expected" || e2e_fail "second write: $(od -An -tx1 "$target")"
[[ "$(stat -c %a "$target")" == 640 ]] || e2e_fail "mode became $(stat -c %a "$target")"
leftovers=$(find "$root_dir" -mindepth 1 ! -name Autorun.inf)
[[ -z "$leftovers" ]] || e2e_fail "left beside the file: $leftovers"

# Written and nothing chosen: quitting asks nothing and ends the program.
e2e_focus "$main"
e2e_key "$main" Escape
e2e_wait_app_exit
[[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"
echo "1 passed, 0 failed"
