#!/bin/bash
# Self-test of the end-to-end harness against a small Qt Widgets program:
# a main window titled "ポコリン" with a line edit, a button "ＯＫ(&O)" and a
# label whose tooltip is "選択したﾙｰﾄﾌｫﾙﾀﾞが表示されています"; Return in the
# line edit or the button copies the line edit's text into the label.
#
#   tests/e2e/demo_selftest.sh PROGRAM [SCREENSHOT_DIR]
#
# Prints one line per check and a closing "N passed, N failed".
set -uo pipefail

PROGRAM=${1:?usage: demo_selftest.sh PROGRAM [SCREENSHOT_DIR]}
SHOTS=${2:-/tmp/pkr-e2e-shots}
TITLE='ポコリン'
TIP='選択したﾙｰﾄﾌｫﾙﾀﾞが表示されています'

# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

passed=0
failed=0
check() { # check NAME EXPECTED ACTUAL
    if [[ "$2" == "$3" ]]; then
        passed=$((passed + 1)); echo "ok   $1"
    else
        failed=$((failed + 1)); echo "FAIL $1: expected '$2', got '$3'"
    fi
}
finish() { echo "$passed passed, $failed failed"; ((failed == 0)); }

e2e_start_session || exit 1
e2e_start_app "$PROGRAM" || exit 1

wid=$(e2e_wait_window "$TITLE") || { check "window appears" found missing; finish; exit 1; }
check "window appears" yes yes
check "AT-SPI sees the frame" frame "$(e2e_probe wait-window --title "$TITLE" | cut -d' ' -f1)"
shot=$(e2e_screenshot "$wid" "$SHOTS" 01-start)
check "screenshot is a PNG" PNG "$(identify -format '%m' "$shot" 2>/dev/null)"

check "label text before input" '(なし)' \
    "$(e2e_probe label-text --window "$TITLE" --description "$TIP")"

# 1. Click into the line edit, type a path with non-ASCII characters, Return.
path1='/tmp/ﾙｰﾄ/フォルダ 1/a&b'
e2e_click_node --window "$TITLE" --role text
e2e_type "$wid" "$path1"
check "line edit text via Text interface" "$path1" \
    "$(e2e_probe wait-text --window "$TITLE" --role text --equals "$path1")"
e2e_key "$wid" Return
check "Return copies into the label" "$path1" \
    "$(e2e_probe wait-text --window "$TITLE" --role label --description "$TIP" --equals "$path1")"
e2e_screenshot "$wid" "$SHOTS" 02-after-return >/dev/null

# 2. Replace the text and click the button found by its accessible name
#    (Qt drops the mnemonic '&': "ＯＫ(&O)" is named "ＯＫ(O)").
path2='/home/user/データ'
e2e_key "$wid" ctrl+a BackSpace
check "line edit cleared" '' "$(e2e_probe wait-text --window "$TITLE" --role text --equals '')"
e2e_type "$wid" "$path2"
e2e_click_node --window "$TITLE" --role 'push button' --name 'ＯＫ(O)'
check "button click copies into the label" "$path2" \
    "$(e2e_probe wait-text --window "$TITLE" --description "$TIP" --equals "$path2")"

# 3. The mnemonic Alt+O presses the button.  The click above moved the
#    keyboard focus to the button, so click back into the line edit first,
#    after moving the window: AT-SPI extents are screen coordinates.
xdotool windowmove --sync "$wid" 300 200
check "AT-SPI follows the moved window" '300 200' \
    "$(e2e_probe wait-text --window "$TITLE" --role frame --field extents --contains '300 200 ' |
        cut -d' ' -f1-2)"
e2e_click_node --window "$TITLE" --role text
e2e_key "$wid" ctrl+a
e2e_type "$wid" 'C:\x'
e2e_key "$wid" alt+o
check "Alt+O presses the button" 'C:\x' \
    "$(e2e_probe wait-text --window "$TITLE" --description "$TIP" --equals 'C:\x')"
e2e_screenshot "$wid" "$SHOTS" 03-mnemonic >/dev/null

# 4. More distinct characters than there are free keycodes (e2e_type then
#    reuses them part-way), Latin-1 and upper case included.
long='いろはにほへと ちりぬるを わかよたれそ つねならむ/Café_ÄÖ'
e2e_key "$wid" ctrl+a
e2e_type "$wid" "$long"
check "long text typed exactly" "$long" \
    "$(e2e_probe wait-text --window "$TITLE" --role text --equals "$long")"

# The harness must report failures, quickly.
start=$(date +%s%N)
e2e_probe label-text --window "$TITLE" --description 'no such tooltip' --timeout 0.5 >/dev/null 2>&1
check "missing label exits 1" 1 $?
e2e_probe wait-text --window "$TITLE" --description "$TIP" --equals 'never' --timeout 0.5 >/dev/null 2>&1
check "wait-text times out with 1" 1 $?
e2e_probe wait-window --title 'ポコリン2' --timeout 0.5 >/dev/null 2>&1
check "missing window exits 1" 1 $?
e2e_wait_window 'ポコ' 0.5 >/dev/null 2>&1
check "window title must match exactly" 1 $?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
check "failures reported within 5 s" yes "$( ((elapsed_ms < 5000)) && echo yes || echo "no (${elapsed_ms} ms)")"

# Stopping the program, then everything else, leaves no process behind.
e2e_stop_app 5
check "program stopped by TERM" 143 "${E2E_APP_RC:-}"
e2e_wait_window_gone "$TITLE" 2
check "window gone" 0 $?
mapfile -t pids < <(e2e_session_pids)
names=$(for p in "${pids[@]}"; do cat "/proc/$p/comm"; done | sort | tr '\n' ' ')
check "session processes found" 'Xvfb at-spi-bus-laun at-spi2-registr dbus-daemon dbus-daemon ' "$names"
e2e_cleanup
left=()
for p in "${pids[@]}"; do _e2e_running "$p" && left+=("$p"); done
check "nothing left running after cleanup" '' "${left[*]}"

echo "screenshots in $SHOTS"
finish
