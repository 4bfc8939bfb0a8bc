#!/usr/bin/env bash
# The built program in a real X server, driven from outside as a user would: type a folder into
# the root window's path box, press OK, find it in the main window's root label, choose a target in the
# file chooser, then quit: the question answered No keeps the program, Yes ends it.
# Usage: test_start_to_main_window.sh PKR_BINARY SCREENSHOT_DIR
set -euo pipefail
pkr=$1
shots=$2
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

pkr_start_session "$shots" 'ディスク'
root_dir=$PKR_ROOT
touch "$root_dir/Setup.EXE" "$root_dir/readme.txt"

pkr_start_at_root "$pkr" "$root_dir" "$shots" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_screenshot "$main" "$shots" main-window >/dev/null

# Dragged smaller than its minimum, the main window comes back to it; made larger, the root label
# stretches with it.
label_width() {
    local x y w h
    read -r x y w h < <(e2e_probe get --role label --description "$PKR_ROOT_LABEL_TIP" --field extents)
    echo "$w"
}
design_width=$(label_width)
xdotool windowsize --sync "$main" 200 200 || true
end=$((SECONDS + 10))
while :; do
    eval "$(xdotool getwindowgeometry --shell "$main")"
    (( WIDTH >= 520 && HEIGHT >= 538 )) && break
    (( SECONDS < end )) || e2e_fail "the main window stayed at ${WIDTH}x${HEIGHT}, below its minimum"
    sleep 0.05
done
e2e_screenshot "$main" "$shots" main-window-minimum >/dev/null
xdotool windowsize --sync "$main" 720 640
end=$((SECONDS + 10))
until (( $(label_width) > design_width )); do
    (( SECONDS < end )) || e2e_fail "the root label did not stretch with the window"
    sleep 0.05
done
e2e_screenshot "$main" "$shots" main-window-larger >/dev/null

# The autoplay choose button opens the chooser at the root; a double click on a file takes it.
e2e_click_node --role 'push button' --description "$PKR_CHOOSE_TIP" --nth 0
chooser=$(e2e_wait_window "$PKR_CHOOSER_TITLE")
e2e_screenshot "$chooser" "$shots" file-chooser >/dev/null
pos=$(e2e_probe center --window "$PKR_CHOOSER_TITLE" --role 'list item' --name 'Setup.EXE')
# shellcheck disable=SC2086
xdotool mousemove --sync $pos click --repeat 2 --delay 80 1
e2e_wait_window_gone "$PKR_CHOOSER_TITLE"
e2e_probe get --window 'ポコリン' --role label --name 'Setup.EXE' >/dev/null

# A target is set and changed: quitting asks first. No keeps everything.
e2e_focus "$main"
e2e_key "$main" Escape
pkr_answer_quit n "$shots" quit-question
e2e_probe get --window 'ポコリン' --role label --name 'Setup.EXE' >/dev/null

# Yes ends the program.
e2e_focus "$main"
e2e_key "$main" Escape
pkr_answer_quit y "$shots"
echo "1 passed, 0 failed"
