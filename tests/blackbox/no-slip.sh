#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# no-slip.sh PROGRAM KEPT-CARDS-READER
# Slips at the real window cost no shoe: cards typed on the table, then Space, Space (which once
# pressed an unseen New game button and answered Yes to "Reset all counts?"), and Space at that
# question, leave the shoe as it was; after a kill, Esc at "Continue the last shoe?" continues it
# rather than throwing it away.
# Needs xvfb-run and xdotool.
set -euo pipefail
if [[ -z ${NO_SLIP_INNER:-} ]]; then
  # Without -noreset the X server starts over whenever its last client goes (a killed window),
  # and a program started at that moment cannot open the display.
  NO_SLIP_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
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

name=no-slip
source "$here/table-keys.sh"
write_options
# Keys whose effect, if any, is over once the screen settles.
press() { # keys...
  local k
  for k in "$@"; do
    xdotool key "$k"
    wait_still
  done
}

"$prog" 2>program1.log &
pid=$!
wait_window '^Vornak Black Jack$'
table=$window
# The dealer's six, box 1 ten and seven, by one key each.
for key in 6 t 7; do
  xdotool key $key
  cards=$((cards + 1))
  wait_kept $cards
done
press space space
[[ $(kept_cards) == 3 ]] || fail "Space, Space threw the shoe away: the kept game holds $(kept_cards) cards"
# New game asks first, and Space (like Enter) answers No.
xdotool key F2
wait_window '^New Shuffle$'
press space
[[ $(kept_cards) == 3 ]] || fail "Space at \"Reset all counts?\" threw the shoe away: the kept game holds $(kept_cards) cards"
# Whatever the two keys opened is closed without a choice; the shoe is still there.
press Escape Escape
[[ $(kept_cards) == 3 ]] || fail "Esc threw the shoe away: the kept game holds $(kept_cards) cards"

kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
"$prog" 2>program2.log &
pid=$!
wait_window '^Last shoe$'
xdotool key Escape
wait_window '^Vornak Black Jack$'
xdotool key 5 # the dealer's ten-valued card follows the box: 4 cards if the shoe was continued
wait_kept 4
echo "no-slip: Space, Space and Esc kept the shoe"
