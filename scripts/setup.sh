#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running the program need on a Debian machine (idempotent).
# With --test, also what the tests, the benchmarks, the fuzzing run and the install check need; with
# --windows, only what scripts/windows-check.sh needs.
set -euo pipefail
# Qt Charts' CMake package asks for Qt OpenGL's, which its Debian package does not pull in.
packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-gtk-platformtheme
  qt6-translations-l10n
  fonts-liberation fontconfig
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev
  desktop-file-utils appstream strace dpkg-dev lintian man-db
  ccache
)
# The Windows check: the MinGW-w64 cross compiler, Wine to run its programs, GoogleTest's source.
windows_packages=(
  cmake make
  g++-mingw-w64-x86-64-posix wine wine64 googletest
)
for option in "$@"; do
  case "$option" in
    --test) packages+=("${test_packages[@]}") ;;
    --windows) packages=("${windows_packages[@]}") ;;
    *) echo "usage: $0 [--test | --windows]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
