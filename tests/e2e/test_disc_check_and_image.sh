#!/usr/bin/env bash
# The disc check and the disc image in the built program in a real X server, from the keyboard:
# on a root whose autoplay program has a name longer than the Joliet tree holds, Ctrl+K lists it
# as エラー; on a root without errors, Ctrl+I shows the check's one notice, makes the image with the
# proposed file and label, and says it verified. The image's Joliet tree, read back here with
# xorriso, holds the Autorun.inf and its targets, byte for byte.
# Usage: test_disc_check_and_image.sh PKR_BINARY SCREENSHOT_DIR PROGRAM_FILE
set -euo pipefail
pkr=$1
shots=$2
program=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

check_title='ポコリン　 ～ ディスクの検査'
image_title='ポコリン　 ～ ディスクイメージの作成'

# Starts the program at ROOT, reads its Autorun.inf with Ctrl+R and prints the main window's id
# once the autoplay label shows TARGET.
start_and_read() {
    local root=$1 target=$2 main
    pkr_start_at_root "$pkr" "$root" >"$E2E_RUN_DIR/main.wid"
    main=$(<"$E2E_RUN_DIR/main.wid")
    e2e_focus "$main"
    e2e_key "$main" ctrl+r
    e2e_probe wait-text --role label --name "$target" --field name --equals "$target" >/dev/null
    echo "$main"
}

pkr_start_session "$shots" 'long name'
long_root=$PKR_ROOT
long_name="$(printf 'あ%.0s' $(seq 70)).exe" # 74 characters: Joliet holds 64
cp "$program" "$long_root/$long_name"
printf '[autorun]\r\nopen=%s\r\n' "$long_name" | iconv -f UTF-8 -t CP932 >"$long_root/Autorun.inf"

start_and_read "$long_root" "$long_name" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_key "$main" ctrl+k
check=$(e2e_wait_window "$check_title")
e2e_probe wait-text --window "$check_title" --role label --name 'エラー 1 件、注意 0 件' --field name \
    --equals 'エラー 1 件、注意 0 件' >/dev/null
e2e_probe get --window "$check_title" --role 'table cell' --name 'エラー' >/dev/null
e2e_probe get --window "$check_title" --role 'table cell' --name "$long_name" >/dev/null
e2e_probe get --window "$check_title" --role 'table cell' \
    --name '名前が 74 文字あり、Joliet の上限の 64 文字を超えています。焼くときに切り詰められます。この名前は Autorun.inf の設定で使われています。' \
    >/dev/null
e2e_screenshot "$check" "$shots" disc-check-findings >/dev/null
e2e_key "$check" Escape
e2e_wait_window_gone "$check_title"
e2e_focus "$main"
e2e_key "$main" Escape # read and not changed: it ends without asking
e2e_wait_app_exit

clean_root=$(mktemp -d "$E2E_RUN_DIR/clean XXXX")
cp "$program" "$clean_root/setup.exe"
mkdir "$clean_root/Doc & Data"
printf 'Readme\r\n' >"$clean_root/Doc & Data/説明書.txt"
printf '[autorun]\r\nopen=setup.exe\r\nicon=setup.exe\r\nshell\\Menu1=説明書\r\nshell\\Menu1\\command=Notepad Doc & Data\\説明書.txt\r\n' |
    iconv -f UTF-8 -t CP932 >"$clean_root/Autorun.inf"
image="$clean_root.iso"

start_and_read "$clean_root" setup.exe >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_key "$main" ctrl+i
# The shortcut's first folder holds a half-width blank: a notice, as the file chooser warns.
clean=$(e2e_wait_window "$check_title")
e2e_probe wait-text --window "$check_title" --role label --name 'エラー 0 件、注意 1 件' --field name \
    --equals 'エラー 0 件、注意 1 件' >/dev/null
e2e_probe get --window "$check_title" --role 'table cell' --name 'Doc & Data' >/dev/null
e2e_key "$clean" Return
image_window=$(e2e_wait_window "$image_title")
e2e_probe wait-text --window "$image_title" --role text --description '作るディスクイメージのファイルです' \
    --equals "$image" >/dev/null
label=$(basename "$clean_root" | tr '[:lower:] ' '[:upper:]_')
e2e_probe wait-text --window "$image_title" --role text --description \
    'ディスクの名前です（英字・数字・「_」の 32 文字まで）' --equals "$label" >/dev/null
e2e_screenshot "$image_window" "$shots" disc-image-window >/dev/null
e2e_key "$image_window" Return
done_box=$(e2e_wait_window 'ディスクイメージの作成' 60)
size=$(stat -c %s "$image" | sed -e :a -e 's/\B[0-9]\{3\}\>/,&/;ta')
e2e_probe get --window 'ディスクイメージの作成' --role label --name \
    $'ディスクイメージを作りました。\r\n'"$image（$size バイト）"$'\r\nAutorun.inf と、それが指す対象 2 個がイメージにあることを確かめました。' \
    >/dev/null
e2e_screenshot "$done_box" "$shots" disc-image-made >/dev/null
e2e_key "$done_box" Return
e2e_wait_window_gone 'ディスクイメージの作成'
e2e_wait_window_gone "$image_title"

listing=$(xorriso -report_about FAILURE -local_charset UTF-8 -read_fs norock -indev "$image" \
    -find / -exec lsdl -- 2>/dev/null)
for name in /Autorun.inf /setup.exe "/Doc & Data/説明書.txt"; do
    grep -qF "'$name'" <<<"$listing" || e2e_fail "the Joliet tree lacks $name: $listing"
done
out=$(mktemp -d "$E2E_RUN_DIR/out.XXXX")
xorriso -report_about FAILURE -local_charset UTF-8 -osirrox on -read_fs norock -indev "$image" \
    -extract /Autorun.inf "$out/Autorun.inf" -extract /setup.exe "$out/setup.exe" >/dev/null 2>&1
cmp "$out/Autorun.inf" "$clean_root/Autorun.inf" || e2e_fail "the image's Autorun.inf differs"
cmp "$out/setup.exe" "$clean_root/setup.exe" || e2e_fail "the image's setup.exe differs"
e2e_focus "$main"
e2e_key "$main" Escape
e2e_wait_app_exit
[[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"
echo "2 passed, 0 failed"
