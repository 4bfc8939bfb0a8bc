# shellcheck shell=bash
# Steps through the program's own windows, shared by the end-to-end tests (source after
# e2e_lib.sh).

PKR_PATH_TIP='選択されたﾌｫﾙﾀﾞのパスを表示します'
PKR_ROOT_LABEL_TIP='選択したﾙｰﾄﾌｫﾙﾀﾞが表示されています'
PKR_CHOOSER_TITLE='ポコリン　 ～ ﾌｧｲﾙ選択'
PKR_CHOOSE_TIP='ファイルを選択します'

# Starts the program, types ROOT into the root window's path box and presses Enter; prints
# the main window's window id once its root label shows ROOT. SHOTS, when given, gets a screenshot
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

# The usual start: the program started from a terminal inside ROOT, whose path the root window
# offers; ＯＫ(&O) is pressed with Enter as it stands. Prints the main window's window id once its root
# label shows ROOT. SHOTS, when given, gets a screenshot of the root window.
pkr_start_in_root() {
    pkr_take_offered_root "$2" "${3:-}" env --chdir="$2" "$1"
}

# Runs COMMAND..., which starts the program so that its root window offers ROOT, and takes it
# with Enter; prints the main window's window id as pkr_start_in_root does.
pkr_take_offered_root() {
    local root=$1 shots=$2 wid
    shift 2
    e2e_start_app "$@"
    wid=$(e2e_wait_window 'ポコリン')
    e2e_probe wait-window --title 'ポコリン' >/dev/null
    e2e_probe wait-text --role text --description "$PKR_PATH_TIP" --equals "$root" >/dev/null
    if [[ -n "$shots" ]]; then e2e_screenshot "$wid" "$shots" root-folder-window >/dev/null; fi
    e2e_key "$wid" Return
    e2e_probe wait-text --role label --description "$PKR_ROOT_LABEL_TIP" --field name --equals "$root" >/dev/null
    e2e_wait_window 'ポコリン'
}

PKR_SAVE_TITLE='ファイル名を付けて保存  (Autorun.inf)'

# In the save dialog the write command opened: checks that it proposes Autorun.inf in FOLDER
# and accepts it with Enter. NAME, when given, is the screenshot's name in SHOTS.
pkr_save_in_dialog() {
    local folder=$1 shots=$2 name=${3:-} dialog
    dialog=$(e2e_wait_window "$PKR_SAVE_TITLE")
    e2e_probe wait-text --window "$PKR_SAVE_TITLE" --role text --name 'ファイル名(N):' --equals 'Autorun.inf' >/dev/null
    e2e_probe wait-text --window "$PKR_SAVE_TITLE" --role 'combo box' --nth 0 --field name --equals "$folder" >/dev/null
    if [[ -n "$name" ]]; then e2e_screenshot "$dialog" "$shots" "$name" >/dev/null; fi
    e2e_key "$dialog" Return
}

# Checks the message that ends a write and closes it with Enter; the save dialog is gone too.
pkr_confirm_written() {
    local shots=$1 name=${2:-} done_box
    done_box=$(e2e_wait_window '終了')
    e2e_probe wait-text --window '終了' --role label --name '書き出しが終了しました。' --field name \
        --equals '書き出しが終了しました。' >/dev/null
    if [[ -n "$name" ]]; then e2e_screenshot "$done_box" "$shots" "$name" >/dev/null; fi
    e2e_key "$done_box" Return
    e2e_wait_window_gone '終了'
    e2e_wait_window_gone "$PKR_SAVE_TITLE"
}

# Answers the quit question, already asked for: n keeps the program running, y ends it with
# exit code 0. NAME, when given, is the question's screenshot in SHOTS.
pkr_answer_quit() {
    local answer=$1 shots=$2 name=${3:-} question
    question=$(e2e_wait_window '確認')
    e2e_probe get --window '確認' --role label --name $'終了します。\r\n宜しいですか？' >/dev/null
    if [[ -n "$name" ]]; then e2e_screenshot "$question" "$shots" "$name" >/dev/null; fi
    e2e_key "$question" "$answer"
    if [[ "$answer" == n ]]; then
        e2e_wait_window_gone '確認'
        e2e_app_alive || e2e_fail "the program ended although the answer was No"
    else
        e2e_wait_app_exit
        [[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"
    fi
}

# Starts one test's session: the screenshot folder SHOTS, the tools, Xvfb and the buses, and
# an empty root folder named NAME and a random tail, in PKR_ROOT. Call it in the main shell,
# not in $(...): the session's settings and its cleanup belong to the test's own shell.
pkr_start_session() {
    local shots=$1 name=$2
    mkdir -p "$shots"
    e2e_start_session
    PKR_ROOT=$(mktemp -d "$E2E_RUN_DIR/$name XXXX")
}
