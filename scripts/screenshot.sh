#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshot the AppStream metainfo refers to: the program under a private X screen of
# 1280 x 800, in English, a deal entered by keys (the dealer's six, a box of ten and six, a box of
# two aces) with the odds window open beside the table. Publish it at the metainfo's address.
# Usage: scripts/screenshot.sh [PROGRAM] [OUT.png]
#        (build/src/qt/vornak-blackjack and build/screenshot/table.png by default)
# Needs xvfb-run, xdotool and ImageMagick's import (scripts/setup.sh --test installs them); waits
# through the black-box tests' helper.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/src/qt/vornak-blackjack}")
out=$(realpath -m "${2:-build/screenshot/table.png}")
[[ -x $program ]] || { echo "screenshot: no program $program (build it with scripts/run.sh)" >&2; exit 2; }
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# English, six decks: the worked example of the options file, so no question is asked at start.
printf 'Shoe=6\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\nFlash=0\r\nlng=1\r\nBGColor=8421376-\r\nTextColor=8388608-\r\n' \
  >"$work/option.vnk"
cat >"$work/session.sh" <<SESSION
set -eu
cd "$work"
name=screenshot
source "$PWD/tests/blackbox/table-keys.sh"
unset QT_QPA_PLATFORM
HOME="$work" "$program" 2>"$work/program.log" &
pid=\$!
wait_window '^Vornak Black Jack\$'
# The dealer's six, then box 1: ten and six; Right to box 2: two aces; the odds window.
for key in 6 t 6 Right a a F3; do
  xdotool key \$key
  wait_still
done
# Its "working out" shows nothing changing for seconds at a time, so the exact figures get time of
# their own (not a test: a slow machine makes a picture with the note still on it).
sleep 8
wait_still
import -window root "$out"
kill \$pid
wait \$pid 2>/dev/null || true
SESSION
# Without -noreset the X server starts over whenever its last client goes, and a program started
# at that moment cannot open the display.
xvfb-run -a -s "-screen 0 1280x800x24 -noreset" bash "$work/session.sh"
echo "screenshot: $out"
