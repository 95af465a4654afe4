#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# no-display.sh PROGRAM
# Started without a display, the program says so in one line first, naming the display it tried,
# in the language of the options file, and ends with exit code 3.
set -euo pipefail
prog=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

fail() { echo "no-display: $*" >&2; exit 1; }

check() { # expected-first-line, then the environment to run in
  local expected=$1
  shift
  local code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$prog" 2>stderr.txt >/dev/null || code=$?
  [[ $code == 3 ]] || fail "exit code $code, not 3 ($*)"
  local first
  first=$(head -n 1 stderr.txt)
  [[ $first == "$expected" ]] || fail "first line \"$first\", not \"$expected\" ($*)"
  if grep -q 'Reinstalling' stderr.txt; then fail "Qt's advice to reinstall is shown ($*)"; fi
}

# A display number with no server behind it.
n=87
while [[ -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done

check 'Vornak Black Jack cannot start: cannot open the display (DISPLAY is empty).'
check "Vornak Black Jack cannot start: cannot open the display \":$n\" (DISPLAY)." DISPLAY=:$n
printf 'Shoe=6\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\nFlash=1\r\nlng=0\r\nBGColor=8421376-\r\nTextColor=8388608-\r\n' > option.vnk
check "Vornak Black Jack не может запуститься: не удаётся открыть дисплей \":$n\" (DISPLAY)." DISPLAY=:$n
echo "no-display: one line naming the display, exit code 3"
