#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop finds there: the program,
# a valid desktop entry in Japanese whose command and icon name resolve to installed files,
# the icon itself at each size, the manual page, the metainfo, and the help document where
# the installed program looks for it.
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

# The icon at every size: a PNG whose header says the size of the folder it is in.
for size in 32 48 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/$(key Icon).png"
    [[ -f "$icon" ]] || fail "Icon names $icon, which is not installed"
    [[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || fail "$icon is not a PNG"
    read -r width height < <(od -An -tu4 --endian=big -j 16 -N 8 "$icon")
    ((width == size && height == size)) || fail "$icon is $width x $height"
done
# The manual page, of the program the desktop entry starts, and what a software centre reads.
page="$prefix/share/man/man1/$(basename "$program").1.gz"
zcat "$page" 2>/dev/null | grep -q '^\.TH PKR 1 ' || fail "no manual page at $page"
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[[ -f "${metainfo[0]}" ]] && grep -qF '<launchable type="desktop-id">pkr.desktop</launchable>' "${metainfo[0]}" ||
    fail "no metainfo naming the desktop entry in share/metainfo"
document="$prefix/share/pkr/PkrHelp.html"
[[ -f "$document" ]] || fail "no help document at $document"
cmp -s "$document" "$help_source" || fail "$document is not the help document"
found="$(dirname "$program")/$help_from_program/PkrHelp.html"
[[ -f "$found" && "$(realpath "$found")" == "$(realpath "$document")" ]] ||
    fail "the installed program would look for its help at $found"
echo "1 passed, 0 failed"
