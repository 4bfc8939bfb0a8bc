#!/usr/bin/env bash
# "使い方" on a display without a browser, as under run.sh's virtual display, with the desktop's
# own xdg-utils installed: the program's help window shows the help document, the desktop's
# opener is never asked for it, and Esc closes the window and leaves the program running.
# Usage: test_help_window.sh PKR_BINARY SCREENSHOT_DIR
set -euo pipefail
pkr=$1
shots=$2
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

command -v xdg-mime >/dev/null && command -v xdg-open >/dev/null ||
    e2e_fail "xdg-utils is not installed (scripts/install-deps.sh)"
# The real tools, each call to the opener recorded on its way through.
pkr_start_session "$shots" 'ヘルプ'
tools="$E2E_RUN_DIR/tools"
mkdir "$tools"
cat >"$tools/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$E2E_RUN_DIR/opened"
exec $(command -v xdg-open) "\$@"
SCRIPT
chmod +x "$tools/xdg-open"
export PATH="$tools:$PATH"
# No browser: nothing the desktop would open HTML with. Checked, not assumed: the desktop's
# folders are the machine's own.
handler=$(env XDG_DATA_HOME="$E2E_RUN_DIR/data" XDG_CONFIG_HOME="$E2E_RUN_DIR/config" \
    xdg-mime query default text/html 2>/dev/null || true)
[[ -z "$handler" ]] || e2e_fail "this machine opens HTML with $handler; the test needs one without a browser"

pkr_start_in_root "$pkr" "$PKR_ROOT" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_key "$main" ctrl+h

title='ポコリン(PKR) の使い方'
help=$(e2e_wait_window "$title")
e2e_probe wait-text --window "$title" --role label --contains 'メニューとキー操作の一覧' >/dev/null
e2e_probe wait-text --window "$title" --role label --contains '読み込み' >/dev/null
e2e_screenshot "$help" "$shots" help-window >/dev/null
[[ ! -e "$E2E_RUN_DIR/opened" ]] || e2e_fail "the desktop's opener was asked: $(<"$E2E_RUN_DIR/opened")"
if xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^ポコリン\(PKR\)$' >/dev/null 2>&1; then
    e2e_fail "a message was shown besides the help window"
fi

e2e_key "$help" Escape
e2e_wait_window_gone "$title"
e2e_app_alive || e2e_fail "the program ended with the help window"

# Nothing was chosen, so Esc in the main window ends the program without a question.
e2e_key "$main" Escape
e2e_wait_app_exit
[[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"
echo "1 passed, 0 failed"
