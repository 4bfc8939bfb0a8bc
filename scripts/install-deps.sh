#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need (and any named as arguments),
# when any is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk
    xvfb xdotool imagemagick x11-utils x11-xserver-utils
    dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
    desktop-file-utils
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 clang libclang-rt-14-dev
    icoutils
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
