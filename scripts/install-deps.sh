#!/usr/bin/env bash
# Installs the Debian packages that are missing, in two sets:
#   scripts/install-deps.sh [--program] [PACKAGE...]
# --program: only what building and running the program needs (./run.sh). Without it, that
# and everything the tests, the fuzzer and the benchmarks need (./test.sh). Packages named as
# arguments are installed too.
set -euo pipefail

program_packages=(
    g++ cmake ninja-build
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk
    xorriso
)
test_packages=(
    xvfb xdotool imagemagick x11-utils x11-xserver-utils
    dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
    desktop-file-utils xdg-utils dpkg-dev lintian appstream man-db
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 clang libclang-rt-14-dev
    icoutils binutils time strace
    tgt qemu-system-x86 qemu-block-extra linux-image-amd64 busybox-static
)

packages=("${program_packages[@]}")
if [ "${1:-}" = --program ]; then
    shift
else
    packages+=("${test_packages[@]}")
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing ${missing[*]} (apt-get)…"
export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
# tgt's service starts an iSCSI target on every network interface where systemd runs; the burn
# test starts its own on 127.0.0.1 only, so the one the package started is stopped and kept off.
if [[ " ${missing[*]} " == *" tgt "* ]] && [ -d /run/systemd/system ]; then
    "${sudo_cmd[@]}" systemctl disable --now tgt.service >/dev/null 2>&1 || true
fi
