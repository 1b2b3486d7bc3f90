#!/bin/sh
# Runs a test program on a virtual X server with a light window manager.
# Usage: run_under_xvfb.sh PROGRAM [ARGS...]
# Exits 77 (reported as skipped) when the X server, the window manager or the
# input tool is missing, so that a missing tool never passes silently.
skip=77
for tool in xvfb-run openbox xdotool xprop; do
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

exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    # The window manager announces itself on the root window. A loaded
    # machine may take its time to start it; without it nothing maximises.
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        i=$((i + 1))
        if [ $i -ge 1200 ]; then
            echo "SKIP: the window manager did not start within two minutes"
            kill $wm 2>/dev/null
            exit 77
        fi
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb "$@"
    status=$?
    kill $wm 2>/dev/null
    wait $wm 2>/dev/null
    exit $status
' run_under_xvfb "$@"
