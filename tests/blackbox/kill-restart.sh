#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kill-restart.sh PROGRAM KEPT-CARDS-READER
# The kept game from the outside: starts the real program under a private X screen in an empty
# folder, enters six cards with the keyboard (Game > Add card > box, then the card's key in the
# picker), kills the program with SIGKILL, starts it again, answers the question with Enter (Yes
# is the default button) and compares the screen with the one before the kill, pixel for pixel,
# and the kept file with the one before, byte for byte.
# Needs xvfb-run, xdotool and ImageMagick's import and compare.
set -euo pipefail
if [[ -z ${KILL_RESTART_INNER:-} ]]; then
  # Without -noreset the X server starts over whenever its last client goes (a killed window),
  # and a program started at that moment cannot open the display.
  KILL_RESTART_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
prog=$(realpath "$1")
kept_reader=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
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

name=kill-restart
source "$here/table-keys.sh"
# The prompt does not flash: the screen after a card is the same however long it is looked at.
write_options 0

"$prog" 2>program1.log &
pid=$!
wait_window '^Vornak Black Jack$'

enter l k        # the dealer's up card: a king
enter 1 5
enter 1 9        # box 1: 14
enter 2 a
enter 2 7        # box 2: soft 18
enter l 6        # the dealer draws: 16
[[ -s table.vbj ]] || fail "no kept game after six cards"
wait_still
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
# The table is drawn again however slowly; only one that stays different fails.
same_screen() {
  import -window root after.png
  differing=$(compare -metric AE before.png after.png diff.png 2>&1 || true)
  [[ $differing == 0 ]] || { why="the table on the screen differs in $differing pixels"; return 1; }
}
wait_for "the table as it was before the kill" same_screen

cmp -s before.vbj table.vbj || fail "the kept file changed on the way back"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "kill-restart: the same table after SIGKILL and Yes"
