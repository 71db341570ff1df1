#!/usr/bin/env bash
# The Linux aarch64 build and the whole test suite under qemu-user, as root on a Debian machine:
# installs what is missing (the aarch64 cross compiler, qemu-user, GoogleTest's sources, which the
# build compiles for the target), builds build-aarch64/checker, every other program beside it and
# every test program with the aarch64 preset, and runs the suite with the aarch64 test preset. The
# tests run under qemu-aarch64-static, and so do the programs that they start.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/suite-steps.sh

install_missing cmake make g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user-static \
  googletest

preset_suite aarch64
