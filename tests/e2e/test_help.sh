#!/usr/bin/env bash
# "使い方" in the built program on a desktop with a browser for HTML: the desktop's opener is
# asked for our help document, the copy the build put beside the program, and neither a message
# nor the program's own help window is shown. The desktop is stood in for: xdg-mime names a
# browser whose desktop entry exists, and xdg-open, which Qt hands local files to, records what
# it was given.
# Usage: test_help.sh PKR_BINARY SCREENSHOT_DIR HELP_DOCUMENT_SOURCE
set -euo pipefail
pkr=$1
shots=$2
source_document=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pkr_steps.sh"

pkr_start_session "$shots" 'ヘルプ'
opener="$E2E_RUN_DIR/opener"
mkdir "$opener"
cat >"$opener/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >"$E2E_RUN_DIR/opened.part" && mv "$E2E_RUN_DIR/opened.part" "$E2E_RUN_DIR/opened"
SCRIPT
cat >"$opener/xdg-mime" <<'SCRIPT'
#!/bin/sh
[ "$*" = "query default text/html" ] && echo pkr-test-browser.desktop
SCRIPT
chmod +x "$opener/xdg-open" "$opener/xdg-mime"
# Where the program's XDG_DATA_HOME (see e2e_start_app) holds the desktop's entries.
mkdir -p "$E2E_RUN_DIR/data/applications"
printf '[Desktop Entry]\nType=Application\nName=Browser\nExec=true %%u\nMimeType=text/html;\n' \
    >"$E2E_RUN_DIR/data/applications/pkr-test-browser.desktop"
export PATH="$opener:$PATH"

pkr_start_at_root "$pkr" "$PKR_ROOT" >"$E2E_RUN_DIR/main.wid"
main=$(<"$E2E_RUN_DIR/main.wid")
e2e_focus "$main"
e2e_key "$main" ctrl+h

end=$((SECONDS + E2E_TIMEOUT))
until [[ -s "$E2E_RUN_DIR/opened" ]]; do
    (( SECONDS < end )) || e2e_fail "Ctrl+H opened nothing"
    sleep 0.05
done
[[ $(wc -l <"$E2E_RUN_DIR/opened") == 1 ]] || e2e_fail "the opener got more than one argument: $(<"$E2E_RUN_DIR/opened")"
url=$(<"$E2E_RUN_DIR/opened")
[[ "$url" == file://* ]] || e2e_fail "the opener got '$url', not a local file's URL"
opened=$(python3 -c 'import sys, urllib.parse as u; print(u.unquote(u.urlparse(sys.argv[1]).path))' "$url")
beside="$(cd "$(dirname "$pkr")" && pwd)/PkrHelp.html"
[[ "$opened" == "$beside" ]] || e2e_fail "opened $opened, not the document beside the program ($beside)"
cmp -s "$opened" "$source_document" || e2e_fail "$opened is not our help document"
if xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^ポコリン\(PKR\)$' >/dev/null 2>&1; then
    e2e_fail "a message was shown although the document opened"
fi
if xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^ポコリン\(PKR\) の使い方$' >/dev/null 2>&1; then
    e2e_fail "the help window was shown although the browser opened the document"
fi

# Nothing was chosen, so Esc ends the program without a question.
e2e_focus "$main"
e2e_key "$main" Escape
e2e_wait_app_exit
[[ "$E2E_APP_RC" == 0 ]] || e2e_fail "the program ended with $E2E_APP_RC"
echo "1 passed, 0 failed"
