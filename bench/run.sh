#!/usr/bin/env bash
# Builds the benchmarks into build/ (or the build folder given) and runs them: each figure is
# printed against a baseline measured in the same run, as a ratio. Meant for after ./test.sh.
# Without a display the windows open in a virtual X server (Xvfb) started here.
#   bench/run.sh [BUILD [startup [BEFORE-BUILD] | disc]]
# "startup": only the start-up, memory and cold start-up figures; BEFORE-BUILD: the build folder
# of an earlier commit with its start-up benchmarks built, whose start-up figures are taken in
# the same interleaved run. "disc": only the disc image and disc check figures of the program
# (pkr --image, pkr --check), which open no window.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(($# > 0 ? 1 : 0))
mode=${1:-}

scripts/install-deps.sh
startup_targets=(bench_startup bench_bare_window bench_japanese_window bench_same_content_window)
case "$mode" in
startup) wanted=("${startup_targets[@]}") ;;
disc) wanted=(pkr) ;;
*) wanted=("${startup_targets[@]}" bench_icons bench_window_content bench_lists bench_reader icon_fixture_programs pkr) ;;
esac
if [ "$mode" != startup ] && ! command -v xorriso >/dev/null; then
    echo "bench: xorriso is not installed; the disc image figure needs it" >&2
    exit 1
fi
targets=()
for target in "${wanted[@]}"; do
    targets+=(--target "$target")
done
scripts/build.sh "${targets[@]}" "$build"

run_dir=$(mktemp -d /tmp/pkr-bench.XXXXXX)
xvfb=""
trap '[ -z "$xvfb" ] || { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null; rm -rf "$run_dir"' EXIT
trap 'exit 130' INT TERM HUP
# The driver's temporary files (the list folders and the disc trees among them) go where the
# trap removes them.
export TMPDIR="$run_dir"
if [ -z "${DISPLAY:-}" ] && [ "$mode" != disc ]; then
    # -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
    # -noreset: without it the server rebuilds itself each time its last client leaves, and
    # the next program waits for that inside its QApplication constructor, which swamps the
    # start-up figures.
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$run_dir/display" </dev/null \
        >"$run_dir/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$run_dir/display" ] && break
        sleep 0.1
    done
    [ -s "$run_dir/display" ] || { echo "bench: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$run_dir/display")"
fi
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
# Without a session bus, Qt's accessibility would start one (dbus-launch) that outlives us.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
mkdir -m 700 "$run_dir/runtime"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$run_dir/runtime}

cache="$build/CMakeCache.txt"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
echo "machine: $(nproc) cores ($(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n1))," \
    "$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo) memory," \
    "$(. /etc/os-release && echo "$PRETTY_NAME"), kernel $(uname -r)"
echo "build: Qt $(qtpaths6 --qt-version), $("$compiler" --version | head -n1)," \
    "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache"), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes)"
/usr/bin/python3 bench/driver.py "$build" "$@"
