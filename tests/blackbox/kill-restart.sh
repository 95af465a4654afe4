#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kill-restart.sh PROGRAM
# The kept game from the outside: starts the real program under a private X screen in an empty
# folder, enters six cards with the keyboard (Game > Add card > box, then the card's key in the
# picker), kills the program with SIGKILL, starts it again, answers the question with Enter (Yes
# is the default button) and compares the screen with the one before the kill, pixel for pixel,
# and the kept file with the one before, byte for byte.
# Needs xvfb-run, xdotool and ImageMagick's import and compare.
set -euo pipefail
if [[ -z ${KILL_RESTART_INNER:-} ]]; then
  KILL_RESTART_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
prog=$(realpath "$1")
work=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill -9 "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
# Qt on the X screen, whatever the test run chose for the other tests.
unset QT_QPA_PLATFORM
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

fail() { echo "kill-restart: $*" >&2; exit 1; }

# English, six decks, flashing prompt: the worked example of the options file.
printf 'Shoe=6\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\nFlash=1\r\nlng=1\r\nBGColor=8421376-\r\nTextColor=8388608-\r\n' > option.vnk

wait_window() { # name
  timeout 30 xdotool search --sync --name "$1" >/dev/null || fail "no window \"$1\""
  sleep 1.5
}

# Waits until the kept file holds n cards: it is written after every change.
wait_kept() { # n
  local tries=0
  until grep -q "^field FCardsSeen $1\$" table.vbj 2>/dev/null; do
    tries=$((tries + 1))
    ((tries < 100)) || fail "the kept game never held $1 cards"
    sleep 0.1
  done
}

"$prog" 2>program1.log &
pid=$!
wait_window '^Vornak Black Jack$'

# Game (Alt+A), Add card (D), the dealer (L) or box n (n); then the card's key in the picker. A
# menu opens some time after its key, so each key waits for it; each card waits until it is kept
# and past the prompt's one-second flash.
cards=0
enter() { # target key
  local k
  for k in alt+a d "$1"; do
    xdotool key "$k"
    sleep 0.5
  done
  sleep 0.3
  xdotool key "$2"
  cards=$((cards + 1))
  wait_kept "$cards"
  sleep 1.3
}
enter l k        # the dealer's up card: a king
enter 1 5
enter 1 9        # box 1: 14
enter 2 a
enter 2 7        # box 2: soft 18
enter l 6        # the dealer draws: 16
[[ -s table.vbj ]] || fail "no kept game after six cards"
import -window root before.png
cp table.vbj before.vbj

kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
[[ -s table.vbj ]] || fail "the kept game is gone after the kill"

"$prog" 2>program2.log &
pid=$!
wait_window '^Last shoe$'
xdotool key Return
wait_window '^Vornak Black Jack$'
sleep 1.5
import -window root after.png

cmp -s before.vbj table.vbj || fail "the kept file changed on the way back"
differing=$(compare -metric AE before.png after.png diff.png 2>&1 || true)
[[ $differing == 0 ]] || fail "the table on the screen differs in $differing pixels"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "kill-restart: the same table after SIGKILL and Yes"
