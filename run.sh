#!/usr/bin/env bash
# Installs what the program needs, builds the program alone (no tests), and starts it on a
# folder: the one given, else the one it was started from, as `pkr [FOLDER]` would be.
#   ./run.sh [FOLDER]
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY) it runs in a virtual X server (Xvfb)
# on a free display, with the openbox window manager for title bars, and x11vnc serves that
# screen on 127.0.0.1 only, at the first free port from PKR_VNC_PORT (5900 by default); the
# port it really got is printed. Ctrl+C, or closing the program, stops all of it.
set -euo pipefail
# The user's folder, before going to the checkout: the program starts there, so that it offers
# that folder and reads a relative FOLDER from there.
caller=$PWD
cd "$(dirname "$0")"
checkout=$PWD
program=("$checkout/build/src/app/pkr" "$@")

headless=
[ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && headless=1

echo "Checking the packages the program needs…"
if [ -n "$headless" ]; then
    scripts/install-deps.sh --program xvfb x11vnc openbox
else
    scripts/install-deps.sh --program
fi

if [ -x build/src/app/pkr ]; then
    echo "Building the program…"
else
    echo "Building the program (first time takes a few minutes)…"
fi
scripts/build.sh --target pkr

# Qt asks for a private runtime folder and warns at every start without one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime="${TMPDIR:-/tmp}/pkr-runtime-$(id -u)"
    mkdir -m 700 "$runtime" 2>/dev/null || true
    if [ -L "$runtime" ] || [ ! -d "$runtime" ] || [ ! -O "$runtime" ] || [ "$(stat -c %a "$runtime")" != 700 ]; then
        runtime=$(mktemp -d "${TMPDIR:-/tmp}/pkr-runtime.XXXXXX") # someone else's: one of our own
    fi
    export XDG_RUNTIME_DIR="$runtime"
fi

if [ -z "$headless" ]; then
    echo "Starting ポコリン(PKR)."
    cd "$caller"
    exec "${program[@]}"
fi

run_dir=$(mktemp -d /tmp/pkr-run.XXXXXX)
xvfb="" wm="" vnc="" program_pid=""
stop() {
    trap - EXIT INT TERM
    # The program first, the X server last, each gone before the next is stopped.
    for pid in $program_pid $wm $vnc $xvfb; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$run_dir"
}
trap stop EXIT
trap 'echo; echo "Stopping…"; exit 130' INT
trap 'exit 143' TERM
# Each runs in a session of its own, so Ctrl+C reaches only this script, which then stops the
# program before the server it draws on.

# A display is free when it has neither a socket nor a lock file. Xvfb writes its number to
# fd 3 once it takes clients; if another server took the number meanwhile, it exits and the
# next number is tried.
echo "No display: starting a virtual X server…"
display=""
for n in $(seq 10 99); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    : >"$run_dir/display"
    setsid Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run_dir/display" </dev/null \
        >"$run_dir/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$run_dir/display" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if [ -s "$run_dir/display" ]; then
        display=":$n"
        break
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
done
[ -n "$display" ] || { echo "No free X display in :10 to :99 (see /tmp/.X11-unix)." >&2; exit 1; }
export DISPLAY="$display"

setsid openbox >"$run_dir/openbox.log" 2>&1 </dev/null &
wm=$!

# x11vnc takes the first free port from the one asked for and prints "PORT=n" once it listens.
setsid x11vnc -display "$display" -localhost -autoport "${PKR_VNC_PORT:-5900}" -forever -shared -nopw -quiet \
    >"$run_dir/vnc.out" 2>"$run_dir/vnc.log" </dev/null &
vnc=$!
port=""
for _ in $(seq 150); do
    port=$(sed -n 's/^PORT=//p' "$run_dir/vnc.out")
    [ -n "$port" ] && break
    kill -0 "$vnc" 2>/dev/null || break
    sleep 0.1
done
[ -n "$port" ] || { echo "x11vnc did not start:" >&2; tail -n 5 "$run_dir/vnc.log" >&2; exit 1; }

echo "Starting ポコリン(PKR)."
(cd "$caller" && exec setsid "${program[@]}") </dev/null &
program_pid=$!

# A screenshot, where the tools for it are installed (./test.sh installs them).
if command -v xdotool >/dev/null && command -v import >/dev/null; then
    if timeout 30 xdotool search --sync --onlyvisible --name '^ポコリン$' >/dev/null 2>&1; then
        import -window root "$checkout/build/run-screenshot.png" 2>/dev/null &&
            echo "Screenshot: $checkout/build/run-screenshot.png"
    fi
fi

echo
echo "The program runs on the virtual display $display (window manager: openbox)."
echo "VNC, this machine only: 127.0.0.1:$port  (connect a VNC viewer, e.g. through an SSH tunnel)"
echo "To stop: press Ctrl+C here, or close the program."
wait "$program_pid"
