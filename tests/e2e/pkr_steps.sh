# shellcheck shell=bash
# Steps through the program's own windows, shared by the end-to-end tests (source after
# e2e_lib.sh).

PKR_PATH_TIP='選択されたﾌｫﾙﾀﾞのパスを表示します'
PKR_ROOT_LABEL_TIP='選択したﾙｰﾄﾌｫﾙﾀﾞが表示されています'

# Starts the program, types ROOT into the root window's path box and presses Enter; prints
# MainForm's window id once its root label shows ROOT. SHOTS, when given, gets a screenshot
# of the root window.
pkr_start_at_root() {
    local pkr=$1 root=$2 shots=${3:-} wid
    e2e_start_app "$pkr"
    wid=$(e2e_wait_window 'ポコリン')
    e2e_probe wait-window --title 'ポコリン' >/dev/null
    if [[ -n "$shots" ]]; then e2e_screenshot "$wid" "$shots" root-folder-window >/dev/null; fi
    # Select what the folder list put in the box and type the root over it.
    e2e_click_node --role text --description "$PKR_PATH_TIP"
    e2e_key "$wid" ctrl+a
    e2e_type "$wid" "$root"
    e2e_probe wait-text --role text --description "$PKR_PATH_TIP" --equals "$root" >/dev/null
    e2e_key "$wid" Return
    e2e_probe wait-text --role label --description "$PKR_ROOT_LABEL_TIP" --field name --equals "$root" >/dev/null
    e2e_wait_window 'ポコリン'
}
