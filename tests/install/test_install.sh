#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop finds there: the program,
# a valid desktop entry in Japanese whose command and icon name resolve to installed files,
# and the icon itself.
# Usage: test_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/pkr-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

entry="$prefix/share/applications/pkr.desktop"
[[ -f "$entry" ]] || fail "no desktop entry at $entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(key Name)" == 'ポコリン(PKR)' ]] || fail "Name is '$(key Name)'"
[[ "$(key Comment)" == *Autorun.inf* ]] || fail "Comment is '$(key Comment)'"

program="$prefix/bin/$(key Exec | cut -d' ' -f1)"
[[ -x "$program" && -f "$program" ]] || fail "Exec names $program, which is not an installed program"

icon="$prefix/share/icons/hicolor/32x32/apps/$(key Icon).png"
[[ -f "$icon" ]] || fail "Icon names $icon, which is not installed"
# A PNG whose header says 32 x 32, the size of the folder it is in.
[[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || fail "$icon is not a PNG"
[[ "$(od -An -tu1 -j 16 -N 8 "$icon" | tr -s ' ')" == ' 0 0 0 32 0 0 0 32' ]] || fail "$icon is not 32 x 32"
echo "1 passed, 0 failed"
