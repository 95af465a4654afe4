# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the black-box tests that drive the real program under a private X screen with xdotool.
# The sourcing script sets `name` (its messages' prefix) and works in a folder of its own.

fail() { echo "$name: $*" >&2; exit 1; }

# English, six decks, flashing prompt: the worked example of the options file.
write_options() {
  printf 'Shoe=6\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\nFlash=1\r\nlng=1\r\nBGColor=8421376-\r\nTextColor=8388608-\r\n' > option.vnk
}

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
