#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# two-windows.sh PROGRAM KEPT-CARDS-READER
# One table per folder, from the outside: a first window keeps a game of three cards; a second one
# started on the same folder says so and ends (exit code 4), and the first one's kept game is the
# same byte for byte; the first one goes on keeping its game. Killed with SIGKILL, the first one
# leaves its lock behind, and the next start takes it over without a word: it asks about the shoe.
# Needs xvfb-run and xdotool.
set -euo pipefail
if [[ -z ${TWO_WINDOWS_INNER:-} ]]; then
  # Without -noreset the X server starts over whenever its last client goes (a killed window),
  # and a program started at that moment cannot open the display.
  TWO_WINDOWS_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
prog=$(realpath "$1")
kept_reader=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
first= second=
cleanup() {
  [[ -n $first ]] && kill -9 "$first" 2>/dev/null || true
  [[ -n $second ]] && kill -9 "$second" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
unset QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_DATA_HOME
export HOME=$work/home
mkdir -p "$HOME"
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

name=two-windows
source "$here/table-keys.sh"
# A table the user keeps in this folder.
write_options

# Waits until the process has ended (a zombie counts); its exit code in `code`.
gone() { # pid
  [[ ! -e /proc/$1 ]] || grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null || { why="it still runs"; return 1; }
}
ended() { # pid
  wait_for "process $1 to end" gone "$1"
  code=0
  wait "$1" || code=$?
}

"$prog" 2>first.log &
first=$!
wait_window '^Vornak Black Jack$'
enter l k
enter 1 5
enter 1 9
cp table.vbj before.vbj

# The second window: its message box is the one window of its process.
"$prog" 2>second.log &
second=$!
wait_shown '^Vornak Black Jack$' "$second"
box=$window
cmp -s before.vbj table.vbj || fail "the kept game changed when the second window started"
# Its OK button, at the box's bottom right corner, clicked with the mouse: without a window manager
# the keyboard stays where it was.
geometry() { local out; out=$(xdotool getwindowgeometry --shell "$box" 2>&1) && eval "$out" || { why=$out; return 1; }; }
wait_for "the message box's size" geometry
xdotool mousemove --window "$box" $((WIDTH - 50)) $((HEIGHT - 24)) click 1
ended "$second"
second=
((code == 4)) || fail "the second window ended with code $code, not 4"
cmp -s before.vbj table.vbj || fail "the kept game changed after the second window ended"

# The first window goes on keeping its game.
[[ -e /proc/$first ]] || fail "the first window is gone"
wait_shown '^Vornak Black Jack$' "$first"
main=$window
take_keyboard() { xdotool windowfocus "$main" 2>/dev/null; has_keyboard "$main"; }
wait_for "the keyboard on the first window" take_keyboard
enter 2 a

# A crash leaves the lock file; the next start takes the folder over and offers the shoe.
kill -9 "$first"
wait "$first" 2>/dev/null || true
first=
[[ -e table.lock ]] || fail "no lock file left by the killed window"
"$prog" 2>third.log &
first=$!
wait_window '^Last shoe$'
xdotool key Return
wait_window '^Vornak Black Jack$'
[[ $(kept_cards) == 4 ]] || fail "the shoe did not come back"
# Exit gives the folder back.
xdotool key alt+x
ended "$first"
first=
((code == 0)) || fail "Exit ended the program with code $code"
[[ ! -e table.lock ]] || fail "the lock file is left after Exit"
echo "two-windows: the second window ended and left the first one's kept game as it was"
