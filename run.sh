#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
# Without a display the program runs in a virtual X server (Xvfb): a screenshot of it is
# written to build/run-screenshot.png, and x11vnc serves the screen on 127.0.0.1 only, at the
# port printed below (PKR_VNC_PORT chooses it, 5900 by default), for a VNC viewer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh x11vnc
scripts/build.sh

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/src/pkr
fi

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb ${vnc:-} 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

port="${PKR_VNC_PORT:-5900}"
x11vnc -display "$display" -localhost -rfbport "$port" -forever -nopw -quiet >/dev/null 2>&1 &
vnc=$!

build/src/pkr &
program=$!
xdotool search --sync --onlyvisible --name 'ポコリン' >/dev/null 2>&1 || true
import -window root "$PWD/build/run-screenshot.png" 2>/dev/null || true
echo "No display: the program runs in Xvfb on $display."
echo "Screenshot: $PWD/build/run-screenshot.png"
echo "VNC (this machine only): 127.0.0.1:${port}"
wait $program
