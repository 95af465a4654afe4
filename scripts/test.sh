#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds with warnings as errors and runs every test; then once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
export QT_QPA_PLATFORM=offscreen

# Compiled objects are kept by ccache in its own folder outside the checkout (~/.cache/ccache, or
# CCACHE_DIR), so a fresh clone of code built before compiles only what changed.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVBJ_WERROR=ON -DVBJ_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build-test -j2
(cd build-test && ctest --output-on-failure -j2)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVBJ_WERROR=ON -DVBJ_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build-asan -j2
# Qt and the libraries under it keep some allocations for the whole run; those are suppressed.
export ASAN_OPTIONS=abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j2)
