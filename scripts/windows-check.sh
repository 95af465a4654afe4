#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the toolkit-free libraries (everything but the Qt view) and their unit tests for 64-bit
# Windows with Debian's MinGW-w64 cross compiler, GoogleTest from Debian's packaged source, and runs
# the tests under Wine. With them, a window program (no console) with the program's resource file
# compiled in by windres: its icon, drawn first by a build for this machine, and its version
# information, which a test reads back under Wine. Installs what it needs (setup.sh, setup.sh
# --windows).
# Usage: scripts/windows-check.sh   (builds in build-windows-icon and build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/setup.sh --windows
# Qt for Windows is not at hand here: the icon is drawn by this machine's build of the same code.
cmake -S . -B build-windows-icon -DCMAKE_BUILD_TYPE=Release -DVBJ_TESTS=OFF >/dev/null
cmake --build build-windows-icon -j2 --target program_icons
build=build-windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DVBJ_QT=OFF -DVBJ_WERROR=ON -DVBJ_GTEST_SOURCE=/usr/src/googletest \
  -DVBJ_WINDOWS_ICON="$PWD/build-windows-icon/windows/vornak-blackjack.ico" >/dev/null
cmake --build "$build" -j2 --target vbj_unit_tests vbj_odds_portable_tests vbj_windows_resource_test
# A Wine prefix of the build's own, made on the first run; Wine's own chatter is left out.
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all
(cd "$build" && ctest --output-on-failure)
