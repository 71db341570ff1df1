#!/usr/bin/env bash
# The footprint of each shipped program of a build: its file size, its peak resident size and
# address-space size in one run on the bundled example, and the system calls of that run (strace,
# left out when it is missing). The minimal static C program is measured alongside.
#   bench/footprint.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=build/bench
mkdir -p "$out"
cc -O2 -static -o "$out/baseline" bench/baseline.c -lm
cc -O2 -o "$out/peak_memory" bench/peak_memory.c
task=examples/task.txt
answer=examples/answer.txt
feedback=$(mktemp -d)
trap 'rm -rf "$feedback"' EXIT

measure() {
  local name=$1 input=/dev/null
  shift
  if [ "$1" = -i ]; then input=$2; shift 2; fi
  echo "$name: $(stat -c %s "$1") bytes, $("$out/peak_memory" -i "$input" "$@")"
  if command -v strace >/dev/null; then
    echo "  system calls: $(env -i strace -qq -o /dev/stdout "$@" <"$input" 2>/dev/null |
      sed -n 's/^\([a-z_0-9]*\)(.*/\1/p' | paste -sd' ')"
  fi
}

measure baseline "$out/baseline" "$task" "$answer"
# Every program of the build, as its list (programs.txt) names them, with the arguments its judging
# system gives it.
for program in $(cat "$build/programs.txt"); do
  case $program in
  checker) measure checker "$build/checker" "$task" "$answer" ;;
  checker-cms | checker-testlib | checker-ejudge)
    measure "$program" "$build/$program" "$task" "$answer" "$answer" ;;
  checker-kattis)
    measure checker-kattis -i "$answer" "$build/checker-kattis" "$task" "$answer" "$feedback" ;;
  checker-validate) measure checker-validate -i "$task" "$build/checker-validate" ;;
  checker-gallery)
    measure checker-gallery "$build/checker-gallery" --output "$feedback/gallery.html" "$task" ;;
  *) echo "$0: no call for $program" >&2; exit 1 ;;
  esac
done
