# shellcheck shell=bash disable=SC2034  # E2E_APP_RC is read by the sourcing scripts
# End-to-end helpers: run a real Qt 6 program in Xvfb, drive it with xdotool
# and read it through the accessibility tree (AT-SPI, see atspi_probe.py).
#
#   source tests/e2e/e2e_lib.sh
#   e2e_start_session                 # Xvfb + private D-Bus session + AT-SPI bus
#   e2e_start_app ./build/pkr args... # sets E2E_APP_PID
#   wid=$(e2e_wait_window 'ポコリン')
#   e2e_click_node --role text        # centre of a widget found over AT-SPI
#   e2e_type "$wid" '/tmp/x'; e2e_key "$wid" Return
#   e2e_probe wait-text --description 'tooltip' --equals '/tmp/x'
#   e2e_screenshot "$wid" "$out_dir" main
#
# Everything started here is stopped by an EXIT trap (e2e_cleanup), by process
# id.  Works as root, without DISPLAY, without stdin (CI=true).
#
# Functions:
#   e2e_require_tools                 check tools; apt-get install the missing
#                                     packages when root (E2E_NO_INSTALL=1: don't)
#   e2e_start_session                 exports DISPLAY, DBUS_SESSION_BUS_ADDRESS,
#                                     XDG_RUNTIME_DIR, E2E_RUN_DIR
#   e2e_start_app CMD [ARGS...]       start the program with the accessibility
#                                     env, HOME and XDG_*_HOME in the run dir;
#                                     log in $E2E_RUN_DIR/app.log
#   e2e_app_alive                     0 while the program runs
#   e2e_stop_app [TIMEOUT]            TERM, then KILL after TIMEOUT s
#   e2e_wait_app_exit [TIMEOUT]       wait for the program to exit by itself
#                                     (both set E2E_APP_RC; call them, and
#                                     e2e_start_*, in the main shell, not $(...))
#   e2e_wait_window TITLE [TIMEOUT]   print the X window id of the program's
#                                     visible window with exactly this title
#   e2e_wait_window_gone TITLE [TIMEOUT]
#   e2e_focus WID                     give WID the keyboard focus
#   e2e_type WID TEXT                 type TEXT (UTF-8, any script) into WID
#   e2e_key WID KEY...                press keys, xdotool names: Return, ctrl+s
#                                     (keys of the US layout; text: e2e_type)
#   e2e_click X Y [BUTTON]            click at screen position
#   e2e_click_node SELECTOR...        click the centre of a node (atspi_probe)
#   e2e_screenshot WID DIR NAME       save DIR/NAME.png, print its path
#   e2e_probe ARGS...                 atspi_probe.py, restricted to the program
#   e2e_session_pids                  pids of all processes still running
#                                     for this session (program, buses, Xvfb)
#   e2e_cleanup                       stop everything (also run by the trap)
#
# Settings (env): E2E_TIMEOUT (default 10 s), E2E_SCREEN (1280x1024x24),
# E2E_KEEP=1 keeps $E2E_RUN_DIR (logs) after a successful run, E2E_LANG
# (default C.UTF-8) is the program's LANG and LC_ALL.  Processes started
# other than by e2e_start_app are not the cleanup's business.

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
E2E_PYTHON=/usr/bin/python3
E2E_PROBE="$E2E_DIR/atspi_probe.py"
: "${E2E_TIMEOUT:=10}"
: "${E2E_SCREEN:=1280x1024x24}"
E2E_XVFB_PID=""
E2E_DBUS_PID=""
E2E_APP_PID=""
E2E_APP_RC=""
E2E_RUN_DIR=""

# Debian packages that provide the tools this file uses.
E2E_PACKAGES=(xvfb xdotool imagemagick x11-utils x11-xserver-utils dbus-daemon dbus-bin at-spi2-core
              python3-pyatspi gir1.2-atspi-2.0 fonts-noto-cjk)

e2e_log() { printf 'e2e: %s\n' "$*" >&2; }
e2e_fail() { e2e_log "FAIL: $*"; return 1; }

# Seconds since the epoch with sub-second precision, for deadlines.
_e2e_now() { date +%s.%N; }
_e2e_before() { awk -v now="$(_e2e_now)" -v end="$1" 'BEGIN { exit !(now < end) }'; }
_e2e_deadline() { awk -v now="$(_e2e_now)" -v t="$1" 'BEGIN { printf "%.3f", now + t }'; }

e2e_require_tools() {
    local missing=()
    command -v Xvfb >/dev/null || missing+=(xvfb)
    command -v xdotool >/dev/null || missing+=(xdotool)
    command -v import >/dev/null || missing+=(imagemagick)
    command -v xwininfo >/dev/null || missing+=(x11-utils)
    command -v xmodmap >/dev/null || missing+=(x11-xserver-utils)
    command -v dbus-daemon >/dev/null || missing+=(dbus-daemon)
    command -v dbus-send >/dev/null || missing+=(dbus-bin)
    [[ -x /usr/libexec/at-spi-bus-launcher ]] || missing+=(at-spi2-core)
    "$E2E_PYTHON" -c 'import gi; gi.require_version("Atspi", "2.0"); import pyatspi' \
        >/dev/null 2>&1 || missing+=(python3-pyatspi gir1.2-atspi-2.0)
    [[ -n "$(fc-list :lang=ja family 2>/dev/null)" ]] || missing+=(fonts-noto-cjk)
    ((${#missing[@]} == 0)) && return 0
    if [[ "${E2E_NO_INSTALL:-}" == 1 || "$(id -u)" != 0 ]]; then
        e2e_fail "missing packages: ${missing[*]} (apt-get install ${E2E_PACKAGES[*]})"
        return 1
    fi
    e2e_log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
        </dev/null >/dev/null; then
        e2e_fail "apt-get install ${missing[*]} failed"
        return 1
    fi
}

# Poll until FILE holds a complete first line; print that line.
_e2e_read_line_file() {
    local file=$1 timeout=$2 what=$3 end
    end=$(_e2e_deadline "$timeout")
    while _e2e_before "$end"; do
        if [[ -s "$file" ]] && [[ "$(tail -c1 "$file" | od -An -c | tr -d ' ')" == '\n' ]]; then
            head -n1 "$file"
            return 0
        fi
        sleep 0.02
    done
    e2e_fail "$what did not start within ${timeout}s"
}

e2e_start_session() {
    [[ -z "$E2E_XVFB_PID" ]] || { e2e_fail "session already started"; return 1; }
    e2e_require_tools || return 1
    unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
    E2E_RUN_DIR=$(mktemp -d /tmp/pkr-e2e.XXXXXX)
    mkdir -m 700 "$E2E_RUN_DIR/xdg"
    export XDG_RUNTIME_DIR="$E2E_RUN_DIR/xdg"
    export E2E_RUN_DIR
    trap '_e2e_on_exit' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    # -displayfd: Xvfb picks a free display and writes its number once it
    # accepts connections, so there is no race on display numbers.
    env E2E_SESSION_TAG="$E2E_RUN_DIR" Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp -noreset \
        3>"$E2E_RUN_DIR/display" </dev/null >"$E2E_RUN_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    local num
    num=$(_e2e_read_line_file "$E2E_RUN_DIR/display" "$E2E_TIMEOUT" Xvfb) || return 1
    export DISPLAY=":$num"

    env E2E_SESSION_TAG="$E2E_RUN_DIR" dbus-daemon --session --nofork --nopidfile --address="unix:path=$E2E_RUN_DIR/bus" \
        --print-address=3 3>"$E2E_RUN_DIR/bus-address" </dev/null >"$E2E_RUN_DIR/dbus.log" 2>&1 &
    E2E_DBUS_PID=$!
    DBUS_SESSION_BUS_ADDRESS=$(_e2e_read_line_file "$E2E_RUN_DIR/bus-address" "$E2E_TIMEOUT" dbus-daemon) ||
        return 1
    export DBUS_SESSION_BUS_ADDRESS

    # Start the AT-SPI bus now (D-Bus activation of at-spi-bus-launcher), so
    # the program finds it at start-up, and mark accessibility as enabled:
    # Qt reads org.a11y.Status.IsEnabled unless QT_LINUX_ACCESSIBILITY_ALWAYS_ON.
    dbus-send --session --print-reply --reply-timeout=$((E2E_TIMEOUT * 1000)) \
        --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
        { e2e_fail "AT-SPI bus launcher did not answer"; return 1; }
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null ||
        { e2e_fail "cannot enable accessibility"; return 1; }
    e2e_log "session up: DISPLAY=$DISPLAY, logs in $E2E_RUN_DIR"
}

e2e_start_app() {
    [[ -n "$E2E_DBUS_PID" ]] || { e2e_fail "call e2e_start_session first"; return 1; }
    if e2e_app_alive; then
        e2e_fail "a program is already running (pid $E2E_APP_PID)"
        return 1
    fi
    # QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 is what makes Qt 6.4 register with
    # the AT-SPI bus (QT_ACCESSIBILITY=1 alone does not).  The program gets a
    # home and XDG folders of its own in the run dir (kept across restarts
    # within the session); prefix the command with `env VAR=...` to change.
    mkdir -p "$E2E_RUN_DIR/home" "$E2E_RUN_DIR/config" "$E2E_RUN_DIR/data" "$E2E_RUN_DIR/cache"
    env E2E_SESSION_TAG="$E2E_RUN_DIR" QT_QPA_PLATFORM=xcb \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
        HOME="$E2E_RUN_DIR/home" XDG_CONFIG_HOME="$E2E_RUN_DIR/config" \
        XDG_DATA_HOME="$E2E_RUN_DIR/data" XDG_CACHE_HOME="$E2E_RUN_DIR/cache" \
        LANG="${E2E_LANG:-C.UTF-8}" LC_ALL="${E2E_LANG:-C.UTF-8}" \
        "$@" </dev/null >>"$E2E_RUN_DIR/app.log" 2>&1 &
    E2E_APP_PID=$!
    e2e_log "started $1 (pid $E2E_APP_PID)"
}

e2e_app_alive() { [[ -n "$E2E_APP_PID" ]] && kill -0 "$E2E_APP_PID" 2>/dev/null; }

# Wait up to TIMEOUT s for the program to exit by itself; its exit code goes
# to E2E_APP_RC.  Call it in the current shell, not in $(...): only this
# shell can reap the program.
e2e_wait_app_exit() {
    local timeout=${1:-$E2E_TIMEOUT} end
    [[ -n "$E2E_APP_PID" ]] || { e2e_fail "no program started"; return 1; }
    end=$(_e2e_deadline "$timeout")
    while e2e_app_alive && _e2e_before "$end"; do sleep 0.05; done
    if e2e_app_alive; then
        e2e_fail "program (pid $E2E_APP_PID) still running after ${timeout}s"
        return 1
    fi
    E2E_APP_RC=0
    wait "$E2E_APP_PID" 2>/dev/null || E2E_APP_RC=$?
    E2E_APP_PID=""
}

# Stop the program: TERM, then KILL after TIMEOUT s; exit code in E2E_APP_RC.
e2e_stop_app() {
    local timeout=${1:-5}
    [[ -n "$E2E_APP_PID" ]] || return 0
    kill -TERM "$E2E_APP_PID" 2>/dev/null || true
    e2e_wait_app_exit "$timeout" 2>/dev/null && return 0
    kill -KILL "$E2E_APP_PID" 2>/dev/null || true
    E2E_APP_RC=0
    wait "$E2E_APP_PID" 2>/dev/null || E2E_APP_RC=$?
    E2E_APP_PID=""
}

# xdotool search: --name is a case-insensitive extended regex (anchor and
# escape it), and several conditions are OR-ed unless --all is given.
_e2e_title_regex() {
    printf '^%s$' "$(printf '%s' "$1" | sed -e 's/[][\\.^$*+?(){}|]/\\&/g')"
}

# Print the window id of the program's visible window titled TITLE.
e2e_wait_window() {
    local title=$1 timeout=${2:-$E2E_TIMEOUT} end wid re
    re=$(_e2e_title_regex "$title")
    end=$(_e2e_deadline "$timeout")
    while :; do
        if [[ -n "$E2E_APP_PID" ]]; then
            wid=$(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name "$re" 2>/dev/null | head -n1)
        else
            wid=$(xdotool search --onlyvisible --name "$re" 2>/dev/null | head -n1)
        fi
        [[ -n "$wid" ]] && { echo "$wid"; return 0; }
        if [[ -n "$E2E_APP_PID" ]] && ! e2e_app_alive; then
            e2e_fail "program exited while waiting for window '$title'"
            return 1
        fi
        _e2e_before "$end" || break
        sleep 0.05
    done
    e2e_fail "no window titled '$title' within ${timeout}s"
}

e2e_wait_window_gone() {
    local title=$1 timeout=${2:-$E2E_TIMEOUT} end re
    local by_pid=()
    [[ -n "$E2E_APP_PID" ]] && by_pid=(--pid "$E2E_APP_PID")
    re=$(_e2e_title_regex "$title")
    end=$(_e2e_deadline "$timeout")
    while xdotool search --all --onlyvisible "${by_pid[@]}" --name "$re" >/dev/null 2>&1; do
        _e2e_before "$end" || { e2e_fail "window '$title' still shown after ${timeout}s"; return 1; }
        sleep 0.05
    done
}

e2e_focus() {
    # No window manager runs, so set the X input focus directly and wait
    # until the server reports it.
    timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$1" ||
        { e2e_fail "could not focus window $1"; return 1; }
}

# Typing.  `xdotool type` sends a character missing from the keymap by
# remapping a spare keycode, pressing it and mapping it back at once; Qt
# re-reads the keymap when it sees the change, often after the mapping back,
# and then drops the character (seen under load with kana).  So map every
# non-ASCII character onto a free keycode with xmodmap first, leave it there,
# and press keys by keysym: the mapping is final before the first key event.
declare -A E2E_KEYSYM_SLOT=() # keysym name -> keycode we mapped it to
E2E_KEY_SLOTS=()              # keycodes that were empty in the server's map
E2E_KEY_SLOT_NEXT=0

# One keysym name per character of TEXT ("U30D5", "Return" for a newline).
_e2e_text_keysyms() {
    "$E2E_PYTHON" -c '
import sys
for c in sys.argv[1]:
    o = ord(c)
    if c == "\n":
        print("Return")
    elif c == "\t":
        print("Tab")
    elif o < 0x20 or 0x7f <= o < 0xa0:
        sys.exit("e2e_type: cannot type control character U+%04X" % o)
    else:
        print("U%04X" % o)
' "$1"
}

_e2e_init_key_slots() {
    ((${#E2E_KEY_SLOTS[@]} > 0)) && return 0
    # Empty keycodes, but not 8 (the lowest) nor the last two, which stay
    # free for xdotool's own use.
    mapfile -t E2E_KEY_SLOTS < <(xmodmap -pke | awk '$0 ~ /= *$/ && $2 != 8 {print $2}' | head -n -2)
    ((${#E2E_KEY_SLOTS[@]} > 0)) || { e2e_fail "no free keycodes in the keymap"; return 1; }
}

# Map the pending keysyms, then press the pending keys.  Works on the
# `chunk` and `remap` arrays of its caller, e2e_type.
_e2e_flush_keys() {
    if ((${#remap[@]} > 0)); then
        xmodmap "${remap[@]}" || { e2e_fail "xmodmap failed"; return 1; }
    fi
    if ((${#chunk[@]} > 0)); then
        xdotool key --clearmodifiers --delay 15 -- "${chunk[@]}" || return 1
    fi
    chunk=()
    remap=()
}

# e2e_type WID TEXT: type TEXT (UTF-8; newline = Return) into window WID.
e2e_type() {
    local wid=$1 text=$2 out sym code syms=() chunk=() remap=()
    out=$(_e2e_text_keysyms "$text") || return 1
    [[ -n "$out" ]] || return 0
    mapfile -t syms <<<"$out"
    _e2e_init_key_slots || return 1
    e2e_focus "$wid" || return 1
    for sym in "${syms[@]}"; do
        if [[ "$sym" == U* ]] && ((16#${sym#U} > 0x7e)) && [[ -z "${E2E_KEYSYM_SLOT[$sym]:-}" ]]; then
            if ((E2E_KEY_SLOT_NEXT >= ${#E2E_KEY_SLOTS[@]})); then
                # All slots hold characters: type what is pending, then reuse them.
                _e2e_flush_keys || return 1
                E2E_KEYSYM_SLOT=()
                E2E_KEY_SLOT_NEXT=0
            fi
            code=${E2E_KEY_SLOTS[$E2E_KEY_SLOT_NEXT]}
            E2E_KEY_SLOT_NEXT=$((E2E_KEY_SLOT_NEXT + 1))
            E2E_KEYSYM_SLOT[$sym]=$code
            remap+=(-e "keycode $code = $sym")
        fi
        chunk+=("$sym")
    done
    _e2e_flush_keys
}

e2e_key() {
    local wid=$1
    shift
    e2e_focus "$wid" || return 1
    xdotool key --clearmodifiers --delay 20 -- "$@"
}

e2e_click() {
    local x=$1 y=$2 button=${3:-1}
    xdotool mousemove --sync "$x" "$y" click "$button"
}

# Click the centre of the node that the atspi_probe selector finds.
e2e_click_node() {
    local pos
    pos=$(e2e_probe center "$@") || return 1
    # shellcheck disable=SC2086
    e2e_click $pos
}

e2e_screenshot() {
    local wid=$1 dir=$2 name=$3
    mkdir -p "$dir"
    import -window "$wid" "$dir/$name.png" 2>>"$E2E_RUN_DIR/screenshot.log" ||
        { e2e_fail "screenshot of window $wid failed"; return 1; }
    echo "$dir/$name.png"
}

# atspi_probe.py limited to the program under test (by pid) unless --app or
# --pid is given; default timeout E2E_TIMEOUT.
e2e_probe() {
    local cmd=$1
    shift
    local extra=()
    if [[ " $* " != *" --pid "* && " $* " != *" --app "* && -n "$E2E_APP_PID" ]]; then
        extra+=(--pid "$E2E_APP_PID")
    fi
    [[ " $* " == *" --timeout "* ]] || extra+=(--timeout "$E2E_TIMEOUT")
    "$E2E_PYTHON" "$E2E_PROBE" "$cmd" "${extra[@]}" "$@"
}

# Every process started here carries E2E_SESSION_TAG=<run dir> in its
# environment.  D-Bus activation double-forks (at-spi-bus-launcher and
# at-spi2-registryd end up children of init), so the tag, not the parent
# chain, is how they are found.
e2e_session_pids() {
    [[ -n "$E2E_RUN_DIR" ]] || return 0
    grep -lzxF -- "E2E_SESSION_TAG=$E2E_RUN_DIR" /proc/[0-9]*/environ 2>/dev/null |
        sed -e 's#^/proc/##' -e 's#/environ$##' | grep -vx -- "$$" || true
}

# 0 if PID exists and is not a zombie.
_e2e_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ "${stat%% *}" != Z ]]
}

_e2e_kill_wait() {
    local pid end
    (($# > 0)) || return 0
    for pid in "$@"; do kill -TERM "$pid" 2>/dev/null || true; done
    end=$(_e2e_deadline 3)
    for pid in "$@"; do
        while _e2e_running "$pid" && _e2e_before "$end"; do sleep 0.02; done
        _e2e_running "$pid" && kill -KILL "$pid" 2>/dev/null
    done
    for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
    return 0
}

_e2e_on_exit() {
    local rc=$?
    trap - EXIT INT TERM
    E2E_EXIT_RC=$rc
    e2e_cleanup
    exit "$rc"
}

# Stop the program, the buses and Xvfb. Logs are removed after a successful
# run unless E2E_KEEP=1; after a failure the program log's tail is printed.
e2e_cleanup() {
    local rc=${E2E_EXIT_RC:-0}
    local pids=() pid
    [[ -n "$E2E_APP_PID" ]] && _e2e_kill_wait "$E2E_APP_PID"
    E2E_APP_PID=""
    # The program's children, the D-Bus daemons and the AT-SPI processes;
    # Xvfb goes last so that no X client dies of a lost display first.
    for pid in $(e2e_session_pids); do
        [[ "$pid" == "$E2E_XVFB_PID" ]] || pids+=("$pid")
    done
    _e2e_kill_wait "${pids[@]}"
    [[ -n "$E2E_XVFB_PID" ]] && _e2e_kill_wait "$E2E_XVFB_PID"
    E2E_DBUS_PID=""
    E2E_XVFB_PID=""
    if [[ -n "$E2E_RUN_DIR" && -d "$E2E_RUN_DIR" ]]; then
        if ((rc != 0)) && [[ -s "$E2E_RUN_DIR/app.log" ]]; then
            e2e_log "program log (last 20 lines of $E2E_RUN_DIR/app.log):"
            tail -n 20 "$E2E_RUN_DIR/app.log" >&2
        fi
        if ((rc == 0)) && [[ "${E2E_KEEP:-}" != 1 ]]; then
            rm -rf "$E2E_RUN_DIR"
        else
            e2e_log "logs kept in $E2E_RUN_DIR"
        fi
    fi
    E2E_RUN_DIR=""
}
