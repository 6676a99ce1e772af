#!/bin/sh
# Starts the real program in an X server under a window manager (openbox),
# finds its window by title, checks that its frame opens centred, closes the
# first start's welcome (which writes nothing), answers
# question 1 by double-clicking its first option's text (the right one) and
# answering (the verdict's box wide enough for the title the window manager
# gives it), reads the count of right answers, asks for a new chart with
# Ctrl+G and sees the chart change under the same title, opens the разбор
# with Ctrl+E from the number field, and closes the program, which offers to
# keep the answer given: Enter keeps it. Run under xvfb-run with a
# 1024 x 768 screen.
set -eu
exe=$1
title="Кворинта: обучающая программа"
shots=$(mktemp -d)
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$shots"
}
trap cleanup EXIT
journal="${XDG_DATA_HOME:-$HOME/.local/share}/kvorinta/journal.sqlite"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/kvorinta/settings.ini"
# a fresh start: the journal in memory, no settings
rm -f "$journal" "$journal-wal" "$journal-shm" "$journal.off" "$settings"

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 0.5

"$exe" &
pid=$!
fail() { echo "e2e: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }

wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || fail "no window titled $title"
# The frame, not the client area, sits in the middle of the screen. The window
# manager reports its frame a moment after the window maps and the program
# re-centres on it then; a busy machine may take a while.
measure() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  [ -n "$extents" ] || return 1 # not framed yet
  set -- $extents
  left=$1 right=$2 top=$3 bottom=$4
  abs_x=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
  abs_y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
  frame_x=$((abs_x - left)) frame_y=$((abs_y - top))
  frame_w=$((WIDTH + left + right)) frame_h=$((HEIGHT + top + bottom))
  dx=$((frame_x - (1024 - frame_w) / 2)) dy=$((frame_y - (768 - frame_h) / 2))
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}
tries=0 frame_x=? frame_y=? frame_w=? frame_h=? dx=? dy=?
until measure; do
  tries=$((tries + 1))
  [ "$tries" -lt 25 ] || fail "frame at $frame_x,$frame_y ($frame_w x $frame_h) is $dx,$dy off the centre"
  sleep 0.2
done
[ "$WIDTH" -eq 800 ] || fail "window is $WIDTH wide, expected 800"

# a fresh start shows the welcome beside the window; Esc closes it, and
# closing it writes nothing (no settings file)
welcome=$(timeout 20 xdotool search --sync --onlyvisible --name "^Добро пожаловать" | head -n 1) \
  || fail "no welcome on a fresh start"
xdotool windowactivate --sync "$welcome" key Escape
timeout 10 sh -c "while xdotool search --onlyvisible --name '^Добро пожаловать' >/dev/null; do sleep 0.2; done" \
  || fail "the welcome did not close"
[ ! -e "$settings" ] || fail "closing the welcome wrote $settings"
xdotool windowactivate --sync "$wid"
menu=$((HEIGHT - 600)) # the menu bar sits above the 800 x 600 client area

status() { import -window "$wid" -crop "262x19+262+$((menu + 581))" +repage "$shots/$1.png"; }
status before

# a double-click on the text of option 1 checks it, like one click; then "Ответить"
xdotool mousemove --window "$wid" 560 $((menu + 128 + 30)) click --repeat 2 --delay 80 1
xdotool mousemove --window "$wid" 647 $((menu + 557)) click 1

# the verdict comes in a second, modal window; Enter takes its OK
timeout 10 sh -c "until [ \$(xdotool search --onlyvisible --pid $pid | wc -l) -ge 2 ]; do sleep 0.2; done" \
  || fail "no message box after answering"
box=$(xdotool search --onlyvisible --pid "$pid" | grep -v "^$wid\$" | head -n 1)
box_width=$(xdotool getwindowgeometry --shell "$box" | sed -n 's/^WIDTH=//p')
[ "$box_width" -ge 300 ] || fail "the verdict's box is $box_width wide: its title would be cut"
xdotool windowactivate --sync "$box" key Return
timeout 10 sh -c "while [ \$(xdotool search --onlyvisible --pid $pid | wc -l) -ge 2 ]; do sleep 0.2; done" \
  || fail "the message box did not close"

sleep 0.3
status after
# The right count reads 1: the panel now shows what the program draws for that text.
if cmp -s "$shots/before.png" "$shots/after.png"; then
  fail "the count of right answers did not change"
fi

# Ctrl+G: a chart drawn now takes the place of question 1's
chart() { import -window "$wid" -crop "491x578+3+$menu" +repage "$shots/$1.png"; }
chart numbered
xdotool windowactivate --sync "$wid" key ctrl+g
sleep 0.5
chart drawn
cmp -s "$shots/numbered.png" "$shots/drawn.png" && fail "Ctrl+G did not draw a new chart"
[ "$(xdotool getwindowname "$wid")" = "$title" ] || fail "the title changed with a new chart"

# Ctrl+E with the focus in the number field opens the разбор, docked: with
# no room beside the window on this screen, along its bottom, the window
# growing down for it
xdotool mousemove --window "$wid" 750 $((menu + 23)) click 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
high=$HEIGHT
xdotool key ctrl+e
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -gt $((high + 100)) ] ||
  fail "Ctrl+E in the number field left the window ${WIDTH}x$HEIGHT, from 800x$high: no разбор"
chart opened
cmp -s "$shots/drawn.png" "$shots/opened.png" && fail "the разбор left no mark on the chart"
xdotool key Escape
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq "$high" ] ||
  fail "the window is ${WIDTH}x$HEIGHT after the разбор closed, not 800x$high"

# "Выход" (Ctrl+Q): the answer lives only in memory, so closing asks; Enter keeps it
xdotool key ctrl+q
timeout 10 sh -c "until [ \$(xdotool search --onlyvisible --pid $pid | wc -l) -ge 2 ]; do sleep 0.2; done" \
  || fail "closing did not offer to keep the answers"
box=$(xdotool search --onlyvisible --pid "$pid" | grep -v "^$wid\$" | head -n 1)
xdotool windowactivate --sync "$box" key Return
timeout 10 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.2; done" || fail "the program did not close"
wait "$pid" || fail "the program ended with an error"
[ -s "$journal" ] || fail "the answers were not kept in $journal"
echo "e2e: centred, answered right with a double-click, drew a new chart, docked the разбор from the number field, closed keeping the journal"
