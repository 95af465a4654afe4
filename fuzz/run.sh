#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the options reader fuzzer with clang in its own folder and runs it for a bounded time.
# Usage: fuzz/run.sh [SECONDS]   (default 60). Fails on any finding; the input that caused it is
# left in the build folder's artifacts/.
set -euo pipefail

seconds=${1:-60}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${VBJ_FUZZ_BUILD:-$root/build-fuzz}
mkdir -p "$build/corpus" "$build/artifacts"

# Through ccache when it is there, like the other builds.
compiler=(clang++)
command -v ccache >/dev/null && compiler=(ccache clang++)
"${compiler[@]}" -std=c++20 -g -O1 -Wall -Wextra -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root/src/base" -I"$root/src/model" "$here/OptionsReaderFuzz.cpp" \
    "$root/src/model/files/OptionsFormat.cpp" "$root/src/base/platform/SafeFile.cpp" \
    -o "$build/options_reader_fuzz"

# New inputs go to the build folder's corpus; the seeds in the repository stay as they are.
"$build/options_reader_fuzz" "$build/corpus" "$here/corpus" \
    -dict="$here/options.dict" -max_len=1024 -max_total_time="$seconds" \
    -artifact_prefix="$build/artifacts/" -print_final_stats=1
