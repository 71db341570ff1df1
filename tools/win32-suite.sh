#!/usr/bin/env bash
# The 32-bit Windows build and its end-to-end suite under Wine, as root on a Debian machine:
# installs what is missing (the MinGW-w64 cross compiler, Wine for 32-bit programs), builds
# build-win32/checker.exe, every other program beside it and the fault program with the win32
# preset, builds the suite's Linux side with the wine-suite preset, and runs the win32.* tests,
# which start and stop their own wineserver.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/suite-steps.sh

install_missing cmake make g++ binutils libgtest-dev libgmock-dev libxml2-utils g++-mingw-w64-i686 \
  wine wine32:i386

preset_build win32
# Wine itself, not the checker, has been seen to fail a start now and then when many programs
# start at once: at most four tests run side by side, and the test preset runs a test that fails
# once more. A real fault fails both times.
preset_suite wine-suite -j"$((jobs < 4 ? jobs : 4))"
