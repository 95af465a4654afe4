#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every header and source of a layer finds its includes among its own layer and the layers under it
# only. The libraries' builds check this for the sources; a header that only upper layers include
# would slip through them, so each file is run through the preprocessor here.
# Usage: scripts/layer-check.sh [SOURCE_ROOT] [C++ COMPILER]
set -uo pipefail
root=${1:-$(dirname "$0")/..}
cxx=${2:-c++}
declare -A below=(
  [base]="base"
  [engine]="engine"
  [model]="model base engine"
  [forms]="forms model base engine"
)
status=0
for layer in base engine model forms; do
  flags=()
  for l in ${below[$layer]}; do flags+=("-I$root/src/$l"); done
  while IFS= read -r -d '' file; do
    if ! out=$("$cxx" -std=c++20 -x c++ -MM "${flags[@]}" "$file" 2>&1 >/dev/null); then
      echo "${file#"$root"/}: includes what its layer ($layer) cannot see:" >&2
      grep -m3 "fatal error" <<<"$out" >&2
      status=1
    fi
  done < <(find "$root/src/$layer" -name '*.h' -print0 -o -name '*.cpp' -print0)
done
exit $status
