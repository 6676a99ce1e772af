#!/bin/sh
# Starts the real program in an X server, finds its window by title, answers
# question 1 with real mouse clicks (its first option is the right one), and
# closes it. Run under xvfb-run.
set -eu
exe=$1
title="Кворинта: обучающая программа"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

"$exe" &
pid=$!
fail() { echo "e2e: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }

wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || fail "no window titled $title"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq 800 ] || fail "window is $WIDTH wide, expected 800"
menu=$((HEIGHT - 600)) # the menu bar sits above the 800 x 600 client area

status() { import -window "$wid" -crop "262x19+262+$((menu + 581))" +repage "$shots/$1.png"; }
status before

# the text of option 1, then "Ответить"
xdotool mousemove --window "$wid" 560 $((menu + 128 + 30)) click 1
xdotool mousemove --window "$wid" 647 $((menu + 557)) click 1

# the verdict comes in a second, modal window; Enter takes its OK
timeout 10 sh -c "until [ \$(xdotool search --onlyvisible --pid $pid | wc -l) -ge 2 ]; do sleep 0.2; done" \
  || fail "no message box after answering"
box=$(xdotool search --onlyvisible --pid "$pid" | grep -v "^$wid\$" | head -n 1)
xdotool windowfocus --sync "$box" key Return
timeout 10 sh -c "while [ \$(xdotool search --onlyvisible --pid $pid | wc -l) -ge 2 ]; do sleep 0.2; done" \
  || fail "the message box did not close"

sleep 0.3
status after
if cmp -s "$shots/before.png" "$shots/after.png"; then
  fail "the count of right answers did not change"
fi

# "Выход", on the menu bar right of "Вопросы" and "Результаты"
xdotool mousemove --window "$wid" 175 $((menu / 2)) click 1
timeout 10 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.2; done" || fail "the program did not close"
wait "$pid" || fail "the program ended with an error"
echo "e2e: answered and closed"
