#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source, build or script file of the tree does not name the program's licence on its
# first line (the second after a "#!" line), so a file added later without it is caught.
# Usage: scripts/spdx-check.sh [SOURCE_DIR]   (the repository's root by default)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"
expected='SPDX-License-Identifier: GPL-3.0-or-later'
missing=0
checked=0
# Build folders and the version control's own folder hold no sources of ours.
while IFS= read -r -d '' file; do
  line=1
  [[ $(head -c2 "$file") == '#!' ]] && line=2
  if [[ $(sed -n "${line}p" "$file") != *"$expected" ]]; then
    echo "spdx-check: ${file#./}: line $line is not the licence line ($expected)" >&2
    missing=$((missing + 1))
  fi
  checked=$((checked + 1))
done < <(find . \( -name '.git' -o -name 'build*' \) -type d -prune -o -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.cmake' -o -name 'CMakeLists.txt' \
  -o -name '*.rc.in' -o -path './.ci/*' \) -print0)
((checked > 0)) || { echo "spdx-check: no source files under $PWD" >&2; exit 1; }
((missing == 0)) || exit 1
echo "spdx-check: $checked files name the licence"
