#!/bin/sh
# Runs a test program on a virtual X server with a light window manager.
# Usage: run_under_xvfb.sh PROGRAM [ARGS...]
# Exits 77 (reported as skipped) when the X server, the window manager or the
# input tool is missing, so that a missing tool never passes silently. A server
# or window manager that is installed but does not come up fails the test with
# a message naming what did not arrive.
skip=77
for tool in Xvfb openbox xdotool xprop xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/setup installs it)"
        exit $skip
    fi
done

# The X keyboard library reads its names with strndup beyond their stored
# length (inside the system library, not ours), which ASan's strict string
# checks report; they stay on for every other test.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    export ASAN_OPTIONS
fi

# Bounded waits: generous, since a loaded machine (tests in parallel beside
# other work) may take its time, but never endless.
limit=${ORVANE_X11_WAIT_SECONDS:-120}

work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-xvfb.XXXXXX") || exit 1
server=""
wm=""
finish() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    [ -n "$wm" ] && wait "$wm" 2>/dev/null
    [ -n "$server" ] && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

# The server picks a free display itself and writes its number once it
# accepts connections: no race with other servers started at the same moment
# (xvfb-run -a guesses a number and may collide under parallel runs).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/server.log" &
server=$!
i=0
while ! grep -q '[0-9]' "$work/display" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null; then
        echo "FAIL: the X server exited before it accepted connections:"
        cat "$work/server.log"
        exit 1
    fi
    i=$((i + 1))
    if [ $i -ge $((limit * 10)) ]; then
        echo "FAIL: the X server did not accept connections within $limit s"
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(tr -dc '0-9' <"$work/display")
export DISPLAY

openbox >"$work/wm.log" 2>&1 &
wm=$!
# The window manager announces itself on the root window; without it nothing
# is maximised, placed or activated.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if ! kill -0 "$wm" 2>/dev/null; then
        echo "FAIL: the window manager exited before it announced itself:"
        cat "$work/wm.log"
        exit 1
    fi
    i=$((i + 1))
    if [ $i -ge $((limit * 10)) ]; then
        echo "FAIL: the window manager did not announce itself within $limit s"
        exit 1
    fi
    sleep 0.1
done

QT_QPA_PLATFORM=xcb "$@"
status=$?
exit $status
