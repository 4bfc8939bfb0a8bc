#!/usr/bin/env bash
# Installs the Debian package on this machine with apt, as a user does, and checks what the
# system then holds: `man pkr` shows the page, saying what `pkr --help` says, and pkr has not
# become the default opener of folders; then purges it and checks that none of its files is
# left. Needs root, and a machine where pkr is not installed otherwise (CI: a fresh Debian 12
# run as root); elsewhere it is skipped (exit 77), saying why.
# Usage: test_package_apt.sh BUILD_DIR
set -euo pipefail
build=$1
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

(($(id -u) == 0)) || skip "installing a package with apt needs root"
if dpkg-query -W -f='${Status}' pkr 2>/dev/null | grep -q ' installed$'; then
    skip "pkr is already installed here; this test would replace it and purge it"
fi

work=$(mktemp -d /tmp/pkr-apt.XXXXXX)
installed=
cleanup() {
    if [[ -n $installed ]]; then
        apt-get purge -y -qq -o DPkg::Lock::Timeout=120 pkr >>"$work/apt.log" 2>&1 || cat "$work/apt.log" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work" # apt reads the package as its own unprivileged user
export DEBIAN_FRONTEND=noninteractive

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(echo "$work"/out/pkr_*.deb)
[[ -f $deb ]] || fail "cpack made no package: $(ls "$work/out")"

installed=1
apt-get install -y -qq -o DPkg::Lock::Timeout=120 --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install failed"; }
dpkg -L pkr | sort >"$work/files"

# The page `man pkr` finds is the installed one, and it says everything the usage says: each
# piece of each line of `pkr --help` (the pieces are what stands between runs of blanks), but
# the labels the page shows as its headings ("使い方:" before the synopsis, "オプション:").
[[ "$(man -w pkr)" == /usr/share/man/man1/pkr.1.gz ]] || fail "man -w pkr names $(man -w pkr)"
LC_ALL=C.UTF-8 MANWIDTH=100 man pkr >"$work/page" 2>"$work/man.log" || { cat "$work/man.log" >&2; fail "man pkr failed"; }
[[ ! -s "$work/man.log" ]] || { cat "$work/man.log" >&2; fail "man pkr complains"; }
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/pkr --version >"$work/usage"
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/pkr --help | sed -e '1s/^[^ ]*: //' -e 's/^\([^ ].*\):$/\1/' >>"$work/usage"
page=$(tr -s ' ' <"$work/page")
missing=()
while IFS= read -r piece; do
    [[ $page == *"$piece"* ]] || missing+=("$piece")
done < <(sed -e 's/^ *//' -e 's/  \+/\n/g' "$work/usage" | grep -v '^$')
((${#missing[@]} == 0)) || { cat "$work/page" >&2; fail "the manual page lacks what pkr --help says: ${missing[*]}"; }
grep -qF '/usr/share/pkr/PkrHelp.html' "$work/page" || fail "the manual page does not name the installed help"

# Not the default opener of folders, for xdg-open on a desktop without a file manager: neither
# as xdg-mime answers (with no user settings and no desktop environment, as there) nor in the
# cache of the desktop entries' types, which that answer falls back on.
mkdir "$work/home"
default=$(env -i PATH="$PATH" HOME="$work/home" xdg-mime query default inode/directory)
[[ "$default" != pkr.desktop ]] || fail "xdg-mime query default inode/directory answers pkr.desktop"
! grep -E '^inode/directory=(.*;)?pkr\.desktop;' /usr/share/applications/mimeinfo.cache ||
    fail "the desktop entry claims folders"

installed=
apt-get purge -y -qq -o DPkg::Lock::Timeout=120 pkr >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get purge failed"; }
! dpkg-query -W -f='${Status}\n' pkr 2>/dev/null | grep -q . || fail "dpkg still knows pkr after the purge"
# Every file it installed gone; every folder gone, unless another package has it.
left=()
while IFS= read -r path; do
    [[ -e $path || -L $path ]] || continue
    [[ -d $path && ! -L $path ]] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
    left+=("$path")
done <"$work/files"
((${#left[@]} == 0)) || fail "left after the purge: ${left[*]}"
! grep -q 'pkr\.desktop' /usr/share/applications/mimeinfo.cache || fail "mimeinfo.cache still lists pkr.desktop"
echo "1 passed, 0 failed"
