#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the optimised program with warnings as errors and runs every test; then builds again (Debug)
# and runs every test of the program once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (the checks of the source tree alone, which build nothing, run once).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
export QT_QPA_PLATFORM=offscreen
step() { # name command...: runs it and says how long it took, and the processor time it used
  local TIMEFORMAT="test.sh: $1 took %0R s (processor: %0U s user, %0S s system)"
  time "${@:2}"
}

# The unit tests are compiled in batches of eight sources (-DVBJ_UNITY=ON), which takes 40 to 50% less
# processor time than one by one; the program's own sources are still compiled one by one, so each of
# them is checked to include all it needs.
# Compiled objects are kept by ccache in its own folder outside the checkout (~/.cache/ccache, or
# CCACHE_DIR), so a fresh clone of code built before compiles only what changed. Paths are taken from
# the checkout's root, so a clone in another folder finds the objects of the first; the precompiled
# headers are rebuilt whenever a build starts from nothing, and ccache then uses them by content.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  # The compiler's own list of the headers a source read identifies it for the cache, so a source the
  # cache lacks is compiled without reading it through the preprocessor first.
  export CCACHE_DEPEND=${CCACHE_DEPEND:-true}
fi

# The tests' build is the optimised one the program ships as (the install check installs from it):
# warnings that only the optimiser's flow analysis finds are errors here, and the tests run fast.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DVBJ_WERROR=ON -DVBJ_BENCH=ON -DVBJ_PCH=ON -DVBJ_UNITY=ON \
  "${launcher[@]}" >/dev/null
step "the optimised build" cmake --build build-test -j2
step "its tests" ctest --test-dir build-test --output-on-failure -j2

# The sanitizers' build stays Debug (assertions on, nothing optimised away from them).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVBJ_WERROR=ON -DVBJ_SANITIZE=ON -DVBJ_PCH=ON -DVBJ_UNITY=ON \
  "${launcher[@]}" >/dev/null
step "the sanitizers' build" cmake --build build-asan -j2
# Qt and the libraries under it keep some allocations for the whole run; those are suppressed.
export ASAN_OPTIONS=abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The checks of the source tree (label "sources") ran with the optimised build's tests.
step "its tests under the sanitizers" ctest --test-dir build-asan --output-on-failure -j2 -LE sources
