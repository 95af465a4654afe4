#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program into a temporary prefix and checks what a desktop and a user get there: the
# desktop entry and the AppStream metainfo validate under the program's id, the icons are there at
# every size, the manual pages read without a warning, and the program, started by its desktop
# entry's command with an empty home folder, opens the card pictures of the installed share folder
# and keeps its options file in the configuration folder under that home folder. Then makes the
# Debian package, checks its declared dependencies and has lintian check it.
# Usage: scripts/install-check.sh [BUILD]
#   Without BUILD, builds in build-install (Release); with it, installs from that build folder as it
#   is, configured and built already (CI passes the tests' build, so nothing is compiled again).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
if (($#)); then
  build=$1
  [[ -f $build/CMakeCache.txt ]] || { echo "install-check: no build in $build" >&2; exit 2; }
  # Up to date already in CI; builds only what is not.
  cmake --build "$build" -j2
else
  build=build-install
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVBJ_TESTS=OFF -DVBJ_WERROR=ON "${launcher[@]}" >/dev/null
  cmake --build "$build" -j2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
data=$prefix/share/vornak-blackjack
fail() {
  echo "install-check: $*" >&2
  exit 1
}

id=com.vornak.blackjack
[[ -x $prefix/games/vornak-blackjack ]] || fail "no program in games/"
# Where the program looks for the chart's library, from its own folder.
[[ -f $prefix/games/../lib/vornak-blackjack/libvbj_chart_plot.so ]] || fail "no chart library in lib/vornak-blackjack"
for card in a 2 3 4 5 6 7 8 9 10 j q k joker; do
  [[ -s $data/cards/$card.bmp ]] || fail "no picture $card.bmp in $data/cards"
done
[[ -s $data/help.html ]] || fail "no help page in $data"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ $(identify -format %wx%h "$icon" 2>/dev/null) == "${size}x${size}" ]] || fail "no ${size}px icon"
done
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop"
[[ $(sed -n 's/^Icon=//p' "$desktop") == "$id" ]] || fail "the desktop entry's icon is not $id"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
for page in man/man6 man/ru/man6; do
  [[ -s $prefix/share/$page/vornak-blackjack.6.gz ]] || fail "no manual page in share/$page"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$prefix/share/$page/vornak-blackjack.6.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "the manual page in share/$page: $warnings"
done
for doc in copyright changelog.gz; do
  [[ -s $prefix/share/doc/vornak-blackjack/$doc ]] || fail "no $doc in share/doc/vornak-blackjack"
done

# The desktop entry's command, as a desktop runs it, with only the prefix's bin/ added to the path.
# A first start in the user's folders shows no message; the dealer's card is entered through the
# picker (both read the ace's picture), and Exit writes the options file in the configuration folder.
command=$(sed -n 's/^Exec=//p' "$desktop")
home=$work/home
mkdir -p "$home"
cat >"$work/session.sh" <<SESSION
set -u
cd "$work"
name=install-check
source "$PWD/tests/blackbox/table-keys.sh"
unset XDG_CONFIG_HOME XDG_DATA_HOME
# The Exec value is quoted as in a shell; it is this file's own line, not outside input.
(cd / && HOME="$home" PATH="$prefix/games:\$PATH" strace -f -qq -e trace=openat -o "$work/trace" \
  sh -c 'eval "\$0"' '$command' 2>"$work/program.log") &
pid=\$!
wait_window '^Vornak Black Jack\$'
table=\$window
xdotool key alt+a
wait_for "the Game menu" shown_at_least 2
xdotool key d
wait_for "the Add card menu" shown_at_least 3
xdotool key l
wait_for "the picker" picker_open \$table
xdotool key a
wait_for "the picker to close" shown_exactly 1
import -window root "$PWD/$build/install-check.png" 2>/dev/null || true
xdotool key alt+x
gone() { ! kill -0 \$pid 2>/dev/null || { why="it still runs"; return 1; }; }
wait_for "the program to close on Exit" gone
wait \$pid
SESSION
# Without -noreset the X server starts over whenever its last client goes, and a program started
# at that moment cannot open the display.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$work/session.sh" || fail "the program did not run as expected"
grep -q "openat([^\"]*\"$data/cards/a.bmp\", [^)]*) = [0-9]" "$work/trace" ||
  fail "the program did not open its installed pictures ($data/cards/a.bmp)"
[[ -s $home/.config/vornak-blackjack/option.vnk ]] || fail "no options file in the user's configuration folder"
[[ ! -e $home/option.vnk ]] || fail "an options file loose in the home folder"
echo "install-check: installed layout, desktop entry, metainfo and a run from the desktop entry are fine"

(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/vornak-blackjack_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6charts6 fonts-liberation; do
  [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
# Each dependency once.
duplicates=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | sort | uniq -d)
[[ -z $duplicates ]] || fail "the package names a dependency twice: $duplicates"
contents=$(dpkg-deb -c "$package")
grep -q ' \./usr/games/vornak-blackjack$' <<<"$contents" || fail "the package has no /usr/games/vornak-blackjack"
echo "install-check: $(basename "$package"), $(stat -c %s "$package") bytes," \
  "$(dpkg-deb -f "$package" Installed-Size) KiB installed, depends on: $depends"
# Errors fail the check; what lintian still says is shown.
lintian --fail-on error --tag-display-limit 0 "$package"
echo "install-check: lintian finds no error in $(basename "$package")"
