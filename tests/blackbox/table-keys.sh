# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that drive the real program under a private X screen with xdotool (the
# black-box tests, the install check, the screenshot). The sourcing script sets `name` (its
# messages' prefix) and works in a folder of its own.
#
# Every wait here is on something the program shows or writes, never on the clock alone: on a busy
# machine a start or a key can take seconds. A wait that gives up says what it waited for and what
# it last saw instead.

# Gives up, with the end of what the program said (its *.log files in the working folder).
fail() {
  echo "$name: $*" >&2
  local log
  for log in *.log; do
    [[ -s $log ]] && { echo "--- the end of $log:"; tail -n 15 "$log"; } >&2
  done
  exit 1
}

# How long any one wait may take, in seconds, before the script gives up.
wait_limit=${VBJ_WAIT_LIMIT:-90}

# Runs the command until it succeeds, a tenth of a second apart. The command may leave in `why`
# what it saw instead, for the message when the wait gives up.
wait_for() { # what command...
  local what=$1
  shift
  local deadline=$((SECONDS + wait_limit))
  why=
  until "$@"; do
    ((SECONDS < deadline)) || fail "gave up after $wait_limit s waiting for $what${why:+ (last seen: $why)}"
    sleep 0.1
  done
}

# One `xdotool search`; the ids of the windows found go to `ids`. xdotool reads every window's
# properties while it searches, and a window that goes away meanwhile (a menu closing, a question
# answered) ends it with an X error such as BadWindow: that, like no match, only means "not yet".
x_search() { # xdotool search arguments...
  local out
  out=$(xdotool search "$@" 2>&1)
  ids=$(grep -E '^[0-9]+$' <<<"$out" || true)
  if [[ -z $ids ]]; then
    why=$(grep -vE '^[0-9]+$' <<<"$out" | tail -n 1)
    why=${why:-no such window}
    return 1
  fi
}

# The window that has the keyboard, in `focus`.
x_focus() {
  local out
  if ! out=$(xdotool getwindowfocus 2>&1) || [[ ! $out =~ ^[0-9]+$ ]]; then
    why=${out:-no window has the keyboard}
    return 1
  fi
  focus=$out
}

has_keyboard() { # window
  x_focus || return 1
  [[ $focus == "$1" ]] || { why="the keyboard is on window $focus"; return 1; }
}

# Waits until a window whose name matches is on the screen (of that process, when given); its id in
# `window`.
wait_shown() { # name-pattern [pid]
  # The pattern goes last; with a process, both must match.
  local query=(--onlyvisible)
  [[ -n ${2:-} ]] && query+=(--all --pid "$2")
  query+=(--name "$1")
  wait_for "a window named \"$1\" on the screen" x_search "${query[@]}"
  window=${ids%%$'\n'*}
}

# Waits until a window whose name matches is on the screen and has the keyboard, so that the next
# key goes to it; its id in `window`.
wait_window() { # name-pattern [pid]
  wait_shown "$@"
  wait_for "the keyboard on the window \"$1\"" has_keyboard "$window"
}

# The program's windows on the screen (the main window, menus, dialogs), counted into `shown`.
count_shown() {
  if x_search --onlyvisible --classname vornak-blackjack; then
    shown=$(wc -l <<<"$ids")
  else
    shown=0
  fi
}
shown_at_least() { # n
  count_shown
  ((shown >= $1)) || { why="$shown of the program's windows on the screen"; return 1; }
}
shown_exactly() { # n
  count_shown
  ((shown == $1)) || { why="$shown of the program's windows on the screen"; return 1; }
}

# Waits until the screen stays the same for three looks in a row: whatever the last key started
# (a repaint, the prompt's one-second flash, a box opening) is over.
screen_still() {
  local now
  now=$(import -window root rgb:- 2>/dev/null | md5sum) || { why="no picture of the screen"; return 1; }
  if [[ $now == "${still_last:-}" ]]; then
    still_count=$((still_count + 1))
  else
    still_count=1
    still_last=$now
  fi
  ((still_count >= 3)) || { why="the screen still changes"; sleep 0.25; return 1; }
}
wait_still() {
  still_last= still_count=0
  wait_for "the screen to settle" screen_still
}

# English, six decks, flashing prompt: the worked example of the options file. Flash 0 keeps the
# prompt still, for a test that compares the screen.
write_options() { # [flash]
  printf 'Shoe=6\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\nFlash=%s\r\nlng=1\r\nBGColor=8421376-\r\nTextColor=8388608-\r\n' "${1:-1}" > option.vnk
}

# The cards the kept game holds, read by the reader the sourcing script names in `kept_reader` (the
# file is a whole state and the changes after it).
kept_cards() { "$kept_reader" table.vbj 2>/dev/null || true; }
holds_cards() { # n
  local now
  now=$(kept_cards)
  [[ $now == "$1" ]] || { why="the kept game holds ${now:-no} cards"; return 1; }
}
# Waits until the kept file holds n cards: it is written after every change.
wait_kept() { # n
  wait_for "the kept game to hold $1 cards" holds_cards "$1"
}

# The card picker has the keyboard: one window beside the table, whatever language it speaks.
picker_open() { # table-window
  shown_exactly 2 || return 1
  x_focus || return 1
  [[ $focus != "$1" ]] || { why="the keyboard is still on the table"; return 1; }
}

# Game (Alt+A), Add card (D), the dealer (L) or box n (n); then the card's key in the picker. Each
# key waits for what it opens: the menu, its submenu, the picker; the card waits until it is kept
# and the picker is gone with the keyboard back on the table.
cards=0
enter() { # target key
  local table
  x_focus || fail "no window has the keyboard: $why"
  table=$focus
  xdotool key alt+a
  wait_for "the Game menu" shown_at_least 2
  xdotool key d
  wait_for "the Add card menu" shown_at_least 3
  xdotool key "$1"
  wait_for "the picker" picker_open "$table"
  xdotool key "$2"
  cards=$((cards + 1))
  wait_kept "$cards"
  wait_for "the picker to close" shown_exactly 1
  wait_for "the keyboard back on the table" has_keyboard "$table"
}
