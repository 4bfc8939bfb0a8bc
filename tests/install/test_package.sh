#!/usr/bin/env bash
# Builds the Debian package from the build folder, has lintian and appstreamcli judge it,
# checks that the program is hardened as Debian builds its packages (cmake/Hardening.cmake),
# installs it with dpkg into a fresh root, and checks what a user gets: its dependencies, the
# program stripped and on the PATH (its --version and --help without a display), the help
# document where the program finds it, the desktop entry, the icons and the manual page; then
# removes it and checks that nothing of it is left.
# Usage: test_package.sh BUILD_DIR HELP_DOCUMENT_SOURCE
set -euo pipefail
build=$1
help_source=$2
work=$(mktemp -d /tmp/pkr-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
packages=("$work"/out/*.deb)
((${#packages[@]} == 1)) && [[ -f "${packages[0]}" ]] || fail "cpack made ${packages[*]}"
deb=${packages[0]}

# Debian's own judges: lintian with every tag shown, pedantic ones included, and no error or
# warning left (overrides only where the file says why), and AppStream's validator on the
# metainfo, which names the package's release.
lintian -EvIL +pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
! grep -E '^[EW]: ' "$work/lintian.log" >&2 || fail "lintian reports errors or warnings"
dpkg-deb -x "$deb" "$work/contents"
metainfo=("$work"/contents/usr/share/metainfo/*.metainfo.xml)
[[ -f "${metainfo[0]}" ]] || fail "no metainfo in the package"
appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli does not accept ${metainfo[0]##*/}"; }
grep -qE "<release version=\"$(dpkg-deb -f "$deb" Version)\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>" "${metainfo[0]}" ||
    fail "the metainfo names no release $(dpkg-deb -f "$deb" Version)"

# Hardened as Debian builds its packages: lintian names no hardening the program lacks and no
# section a stripped program should not keep, and the program itself shows each: PIE, full
# RELRO with immediate binding, the stack protector (which lintian does not judge) and
# fortified libc calls. A sanitized build leaves fortify out (cmake/Hardening.cmake says why).
elf="$work/contents/usr/bin/pkr"
symbols=$(readelf --dyn-syms --wide "$elf")
sanitized=false
grep -q ' __asan_init\b' <<<"$symbols" && sanitized=true
allowed='^$'
$sanitized && allowed='hardening-no-fortify-functions'
missing=$(grep -E 'hardening-no-|binary-has-unneeded-section' "$work/lintian.log" | grep -Ev "$allowed" || true)
[[ -z "$missing" ]] || fail "lintian: $missing"
dynamic=$(readelf --dynamic --wide "$elf")
[[ "$(readelf --file-header "$elf")" =~ Type:\ +DYN ]] && [[ "$dynamic" =~ \(FLAGS_1\)\ +Flags:.*\ PIE ]] ||
    fail "the program is no position-independent executable"
[[ "$(readelf --program-headers --wide "$elf")" == *" GNU_RELRO "* ]] || fail "the program has no RELRO segment"
[[ "$dynamic" =~ \(FLAGS\)\ +BIND_NOW ]] || fail "the program does not bind immediately"
grep -q ' __stack_chk_fail\b' <<<"$symbols" || fail "the program has no stack protector"
if $sanitized; then
    echo "fortify not checked: a sanitized build leaves it out"
else
    grep -qE ' __[a-z_]+_chk\b' <<<"$symbols" || fail "the program calls no fortified libc function"
fi

[[ "$(dpkg-deb -f "$deb" Package)" == pkr ]] || fail "the package is named $(dpkg-deb -f "$deb" Package)"
[[ "$(dpkg-deb -f "$deb" Architecture)" == "$(dpkg --print-architecture)" ]] || fail "wrong architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic fonts-ipafont-mincho \
    qt6-translations-l10n xorriso; do
    [[ ", $depends," =~ ,\ $needed[\ ,] ]] || fail "Depends lacks $needed: $depends"
done

# A root of its own, with an empty dpkg database; the dependencies are this machine's.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
: >"$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --force-script-chrootless "$@"; }
dpkg_root -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }

program="$root/usr/bin/pkr"
[[ -x "$program" && -f "$program" ]] || fail "no program at $program"
if readelf -S --wide "$program" | grep -Eq ' \.(symtab|debug_[a-z]+) '; then
    fail "the installed program is not stripped"
fi
cmp -s "$root/usr/share/pkr/PkrHelp.html" "$help_source" || fail "no help document in usr/share/pkr"
[[ -f "$root/usr/share/applications/pkr.desktop" ]] || fail "no desktop entry"
for size in 32 48 128 256; do
    [[ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/pkr.png" ]] || fail "no icon of $size x $size"
done
[[ -f "$root/usr/share/man/man1/pkr.1.gz" ]] || fail "no manual page"

# As a user runs it: by name, from the PATH, in a terminal without a display.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$root/usr/bin:$PATH" "$@"; }
[[ "$(run sh -c 'command -v pkr')" == "$program" ]] || fail "pkr on the PATH is not the installed one"
version=$(run pkr --version) || fail "pkr --version failed"
[[ "$version" == "ポコリン(PKR) $(dpkg-deb -f "$deb" Version)" ]] || fail "pkr --version printed $version"
run pkr --help | grep -qxF "詳しい使い方（ヘルプ文書）: $root/usr/share/pkr/PkrHelp.html" ||
    fail "the installed program does not find its help: $(run pkr --help | tail -n 3)"

dpkg_root -r pkr >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r failed"; }
left=$(find "$root/usr" -mindepth 1 -not -type d 2>/dev/null || true)
[[ -z "$left" ]] || fail "left after removal: $left"
[[ -z "$(find "$root/usr" -mindepth 1 -type d -path '*pkr*' 2>/dev/null)" ]] || fail "a pkr folder is left"
echo "1 passed, 0 failed"
