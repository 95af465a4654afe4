#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# same-bytes.sh CARDGEN ICONGEN BUILD_DIR
# The pictures drawn at build time are the same bytes however often and in whatever order they are
# drawn, so two builds of the same source give the same package: the card pictures drawn twice in
# one run (as the build draws them, into two folders) and once more in a run of their own, the icons
# drawn twice with their sizes in opposite orders, the Windows icon twice; each compared with the
# others and with what the build itself drew.
set -euo pipefail
cardgen=$1 icongen=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
fail() { echo "same-bytes: $*" >&2; exit 1; }
same() {
  [[ -s $1 ]] || fail "$1 was not drawn"
  cmp -s "$1" "$2" || fail "$1 and $2 differ: $(cmp -l "$1" "$2" | wc -l) bytes"
}

"$cardgen" "$work/first" "$work/second" 2>/dev/null
"$cardgen" "$work/alone" 2>/dev/null
for card in a 2 3 4 5 6 7 8 9 10 j q k joker; do
  same "$work/first/$card.bmp" "$work/second/$card.bmp"
  same "$work/first/$card.bmp" "$work/alone/$card.bmp"
  same "$work/first/$card.bmp" "$build/cards/$card.bmp"
  same "$work/first/$card.bmp" "$build/src/qt/cards/$card.bmp"
done

sizes=(16 22 24 32 48 64 128 256)
"$icongen" png "$work/up" icon "${sizes[@]}" 2>/dev/null
"$icongen" png "$work/down" icon $(printf '%s\n' "${sizes[@]}" | sort -rn) 2>/dev/null
for size in "${sizes[@]}"; do
  icon=${size}x${size}/apps/icon.png
  same "$work/up/$icon" "$work/down/$icon"
  same "$work/up/$icon" "$(echo "$build"/icons/${size}x${size}/apps/*.png)"
done

"$icongen" ico "$work/1.ico" 16 32 256 2>/dev/null
"$icongen" ico "$work/2.ico" 16 32 256 2>/dev/null
same "$work/1.ico" "$work/2.ico"
# Every image of the Windows icon is there at its size.
[[ $(identify -format '%w ' "$work/1.ico" 2>/dev/null) == "16 32 256 " ]] ||
  fail "the Windows icon does not hold 16, 32 and 256 pixels: $(identify "$work/1.ico" 2>&1)"
echo "same-bytes: card pictures, icons and the Windows icon are the same bytes in every run"
