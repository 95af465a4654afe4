#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the toolkit-free libraries (everything but the Qt view) and their unit tests for 64-bit
# Windows with Debian's MinGW-w64 cross compiler, GoogleTest from Debian's packaged source, and runs
# the tests under Wine. Installs what it needs (setup.sh --windows).
# Usage: scripts/windows-check.sh   (builds in build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows
build=build-windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DVBJ_QT=OFF -DVBJ_WERROR=ON -DVBJ_GTEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build "$build" -j2 --target vbj_unit_tests vbj_odds_portable_tests
# A Wine prefix of the build's own, made on the first run; Wine's own chatter is left out.
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all
(cd "$build" && ctest --output-on-failure)
