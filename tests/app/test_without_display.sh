#!/usr/bin/env bash
# The built program asked for its usage and its version in a terminal without any display:
# each prints its Japanese text and ends with 0, with nothing on standard error; a mistake on
# the command line ends with 2 and names the option as it was typed. --check prints its findings
# and ends with 0 (none), 1 (an error) or 3 (notices only), or with 2 for what is no folder;
# --image makes its image.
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
grep -qx '        pkr --check フォルダ' "$out/stdout" || fail "--help lists no --check"
beside="$(cd "$(dirname "$pkr")" && pwd)/PkrHelp.html"
grep -qxF "詳しい使い方（ヘルプ文書）: $beside" "$out/stdout" || fail "--help names no help document at $beside"
[[ ! -s "$out/stderr" ]] || fail "--help wrote to standard error: $(<"$out/stderr")"

run 0 --version
[[ "$(<"$out/stdout")" == 'ポコリン(PKR) '[0-9]*.[0-9]*.[0-9]* ]] || fail "--version printed: $(<"$out/stdout")"
[[ ! -s "$out/stderr" ]] || fail "--version wrote to standard error: $(<"$out/stderr")"

run 2 --help-all
grep -qF '「--help-all」というオプションはありません。' "$out/stderr" || fail "--help-all: $(<"$out/stderr")"
[[ ! -s "$out/stdout" ]] || fail "--help-all printed: $(<"$out/stdout")"

mkdir "$out/disc"
printf '[Autorun]\r\n' >"$out/disc/Autorun.inf"
: >"$out/disc/Setup.exe"
run 0 --check "$out/disc"
[[ "$(<"$out/stdout")" == '問題は見つかりませんでした。' ]] || fail "--check of a clean folder printed: $(<"$out/stdout")"
[[ ! -s "$out/stderr" ]] || fail "--check wrote to standard error: $(<"$out/stderr")"

run 0 --image "$out/disc.iso" "$out/disc"
[[ "$(head -n1 "$out/stdout")" == "イメージ: $out/disc.iso（"* && -s "$out/disc.iso" ]] \
    || fail "--image printed: $(<"$out/stdout")"

mkfifo "$out/disc/pipe"
run 3 --check "$out/disc"
[[ "$(<"$out/stdout")" == $'注意\tpipe\tファイルでもフォルダでもありません'* ]] || fail "--check of a pipe printed: $(<"$out/stdout")"

rm "$out/disc/Autorun.inf"
run 1 --check "$out/disc"
[[ "$(wc -l <"$out/stdout")" == 2 ]] || fail "--check printed: $(<"$out/stdout")"
grep -qxF $'エラー\tAutorun.inf\tルートフォルダに Autorun.inf がありません。' "$out/stdout" \
    || fail "--check without Autorun.inf printed: $(<"$out/stdout")"

run 2 --check "$out/disc/Setup.exe"
grep -qF "はフォルダではありません。" "$out/stderr" || fail "--check of a file: $(<"$out/stderr")"
[[ ! -s "$out/stdout" ]] || fail "--check of a file printed: $(<"$out/stdout")"
echo "8 passed, 0 failed"
