#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# no-slip.sh PROGRAM
# Slips at the real window cost no shoe: cards typed on the table, then Space, Space (which once
# pressed an unseen New game button and answered Yes to "Reset all counts?") leave the shoe as it
# was; after a kill, Esc at "Continue the last shoe?" continues it rather than throwing it away.
# Needs xvfb-run and xdotool.
set -euo pipefail
if [[ -z ${NO_SLIP_INNER:-} ]]; then
  NO_SLIP_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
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
unset QT_QPA_PLATFORM
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

fail() { echo "no-slip: $*" >&2; exit 1; }

printf 'Shoe=6\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\nFlash=0\r\nlng=1\r\nBGColor=8421376-\r\nTextColor=8388608-\r\n' > option.vnk

wait_window() { # name
  timeout 30 xdotool search --sync --name "$1" >/dev/null || fail "no window \"$1\""
  sleep 1.5
}
kept() { sed -n 's/^field FCardsSeen \([0-9]*\)$/\1/p' table.vbj 2>/dev/null | head -1; }
wait_kept() { # n
  local tries=0
  until [[ $(kept) == "$1" ]]; do
    tries=$((tries + 1))
    ((tries < 100)) || fail "the kept game never held $1 cards (it holds $(kept))"
    sleep 0.1
  done
}
press() { # keys...
  local k
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.6
  done
}

"$prog" 2>program1.log &
pid=$!
wait_window '^Vornak Black Jack$'
press 6 t 7 # the dealer's six, box 1 ten and seven, by one key each
wait_kept 3
press space space
sleep 1
[[ $(kept) == 3 ]] || fail "Space, Space threw the shoe away: the kept game holds $(kept) cards"
# Whatever the two keys opened is closed without a choice; the shoe is still there.
press Escape Escape
sleep 0.5
[[ $(kept) == 3 ]] || fail "Esc threw the shoe away: the kept game holds $(kept) cards"

kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
"$prog" 2>program2.log &
pid=$!
timeout 30 xdotool search --sync --name '^Last shoe$' >/dev/null || fail "no question to continue the shoe"
sleep 1
press Escape
wait_window '^Vornak Black Jack$'
press 5 # the dealer's ten-valued card follows the box: 4 cards if the shoe was continued
wait_kept 4
echo "no-slip: Space, Space and Esc kept the shoe"
