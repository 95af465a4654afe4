#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# practice-kill.sh PROGRAM KEPT-CARDS-READER
# A practice shoe killed in its middle, from the outside: starts the real program under a private X
# screen in an empty folder, enters three cards of a live shoe with the keyboard, starts a practice
# shoe (F12), plays rounds of it by its keys until its window names the third round, kills the
# program with SIGKILL and checks that the kept game is byte for byte the live shoe's as it was
# before the practice; started again, the program offers that shoe, holds its three cards and
# writes nothing else into the kept file.
# Needs xvfb-run, xdotool and ImageMagick's import.
set -euo pipefail
if [[ -z ${PRACTICE_KILL_INNER:-} ]]; then
  # A screen numbered from 80 up (-n), the first free one (-a); -noreset as kill-restart.sh says.
  PRACTICE_KILL_INNER=1 exec xvfb-run -a -n "${VBJ_XVFB_FIRST:-80}" -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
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
unset QT_QPA_PLATFORM
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

name=practice-kill
source "$here/table-keys.sh"
write_options 0
# The practice deals at the fastest speed its settings allow.
printf 'Vornak Black Jack table rules\ndeal-speed=50\n' > table.rules

"$prog" 2>program1.log &
pid=$!
wait_window '^Vornak Black Jack$'
enter l k
enter 1 5
enter 1 9
cp table.vbj before.vbj

xdotool key F12
wait_shown '^Practice shoe$' "$pid"
wait_window '^Vornak Black Jack: practice$' "$pid"
table=$window

# Whatever the practice waits for, one of these keys gives it: a declined insurance (N), a stand
# (S), or, after Backspace clears what was typed, a bet or a count of one and Enter. Keys that have
# nothing to do only say so on the prompt line. Pressed again until the window names round 3.
practice_round() { # n
  has_keyboard "$table" || return 1
  xdotool key n s BackSpace 1 Return
  x_search --onlyvisible --all --pid "$pid" --name "^Practice shoe, round $1\$" || return 1
}
wait_for "the practice's third round" practice_round 3
cmp -s before.vbj table.vbj || fail "the kept game changed during the practice"

kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
cmp -s before.vbj table.vbj || fail "the kept game changed by the kill during the practice"
[[ ! -e practice.record ]] || fail "a practice record was written, though no practice shoe ended"

"$prog" 2>program2.log &
pid=$!
wait_window '^Last shoe$'
xdotool key Return
wait_window '^Vornak Black Jack$'
[[ $(kept_cards) == 3 ]] || fail "the live shoe holds $(kept_cards) cards after the restart, not 3"
cmp -s before.vbj table.vbj || fail "the kept file changed on the way back"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "practice-kill: the live shoe's kept game byte for byte the same after SIGKILL during practice"
