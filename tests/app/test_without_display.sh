#!/usr/bin/env bash
# The built program asked for its usage and its version in a terminal without any display:
# each prints its Japanese text and ends with 0, with nothing on standard error; a mistake on
# the command line ends with 2 and names the option as it was typed.
# Usage: test_without_display.sh PKR_BINARY
set -euo pipefail
pkr=$1
out=$(mktemp -d /tmp/pkr-nodisplay.XXXXXX)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run EXPECTED_EXIT ARGUMENT...: the program with no display of any kind.
run() {
    local expected=$1 rc=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$pkr" "$@" >"$out/stdout" 2>"$out/stderr" || rc=$?
    [[ $rc == "$expected" ]] || fail "pkr $* ended with $rc, not $expected; stderr: $(<"$out/stderr")"
}

run 0 --help
grep -qx '使い方: pkr \[オプション\] \[フォルダ\]' "$out/stdout" || fail "--help printed: $(<"$out/stdout")"
grep -qx '  -v, --version  バージョンを表示して終了します。' "$out/stdout" || fail "--help lists no --version"
beside="$(cd "$(dirname "$pkr")" && pwd)/PkrHelp.html"
grep -qxF "詳しい使い方（ヘルプ文書）: $beside" "$out/stdout" || fail "--help names no help document at $beside"
[[ ! -s "$out/stderr" ]] || fail "--help wrote to standard error: $(<"$out/stderr")"

run 0 --version
[[ "$(<"$out/stdout")" == 'ポコリン(PKR) '[0-9]*.[0-9]*.[0-9]* ]] || fail "--version printed: $(<"$out/stdout")"
[[ ! -s "$out/stderr" ]] || fail "--version wrote to standard error: $(<"$out/stderr")"

run 2 --help-all
grep -qF '「--help-all」というオプションはありません。' "$out/stderr" || fail "--help-all: $(<"$out/stderr")"
[[ ! -s "$out/stdout" ]] || fail "--help-all printed: $(<"$out/stdout")"
echo "3 passed, 0 failed"
