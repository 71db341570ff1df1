#!/usr/bin/env bash
# The 32-bit Windows build and its end-to-end suite under Wine, as root on a Debian machine:
# installs what is missing (the MinGW-w64 cross compiler, Wine for 32-bit programs), builds
# build-win32/checker.exe, every other program beside it and the fault program with the win32 preset, builds the
# suite's Linux side with the wine-suite preset, and runs the win32.* tests, which start and stop
# their own wineserver.
set -euo pipefail
cd "$(dirname "$0")/.."

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for package in cmake make g++ binutils libgtest-dev libgmock-dev libxml2-utils g++-mingw-w64-i686 wine \
  wine32:i386; do
  installed "$package" || missing+=("$package")
done
if ((${#missing[@]})); then
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

cmake --preset win32
cmake --build --preset win32
cmake --preset wine-suite
cmake --build --preset wine-suite
# The test preset runs a test that fails once more: Wine itself, not the checker, has been seen to
# fail a start now and then when many programs start at once. A real fault fails both times.
ctest --preset wine-suite
