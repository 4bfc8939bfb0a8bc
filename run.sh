#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
# Without a display it runs on Qt's VNC platform, bound to 127.0.0.1; connect a VNC viewer to
# the port printed below (PKR_VNC_PORT chooses it, 5900 by default).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    port="${PKR_VNC_PORT:-5900}"
    echo "No display: the program is on VNC at 127.0.0.1:${port} (connect a VNC viewer there)."
    export QT_QPA_PLATFORM="vnc:addr=127.0.0.1:port=${port}:size=1024x768"
fi
exec build/src/pkr
