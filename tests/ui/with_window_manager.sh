#!/bin/sh
# Runs a command under a window manager (openbox) in the X server that
# xvfb-run started: some behaviour (window activation, the desktop's key
# bindings) only exists there.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 0.5
"$@"
rc=$?
kill "$wm" 2>/dev/null
exit "$rc"
