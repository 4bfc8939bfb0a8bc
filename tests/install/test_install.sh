#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop finds there: the program,
# a valid desktop entry in Japanese whose command and icon name resolve to installed files,
# the icon itself, and the help document where the installed program looks for it.
# Usage: test_install.sh BUILD_DIR HELP_FROM_PROGRAM HELP_DOCUMENT_SOURCE
# HELP_FROM_PROGRAM is the path, relative to the program's folder, that the program is built
# to look in for its help.
set -euo pipefail
build=$1
help_from_program=$2
help_source=$3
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
# Built with debug information, installed without it.
readelf -S "$build/src/app/pkr" | grep -q '\.debug_info' || fail "the built program has no debug information"
! readelf -S "$program" | grep -q '\.debug_info' || fail "the installed program still has its debug information"

icon="$prefix/share/icons/hicolor/32x32/apps/$(key Icon).png"
[[ -f "$icon" ]] || fail "Icon names $icon, which is not installed"
# A PNG whose header says 32 x 32, the size of the folder it is in.
[[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || fail "$icon is not a PNG"
[[ "$(od -An -tu1 -j 16 -N 8 "$icon" | tr -s ' ')" == ' 0 0 0 32 0 0 0 32' ]] || fail "$icon is not 32 x 32"
document="$prefix/share/pkr/PkrHelp.html"
[[ -f "$document" ]] || fail "no help document at $document"
cmp -s "$document" "$help_source" || fail "$document is not the help document"
found="$(dirname "$program")/$help_from_program/PkrHelp.html"
[[ -f "$found" && "$(realpath "$found")" == "$(realpath "$document")" ]] ||
    fail "the installed program would look for its help at $found"
echo "1 passed, 0 failed"
