#!/usr/bin/env bash
# Passing over a long line: an answer file whose line holds the number and then 64 MiB of other
# bytes before its line end, judged by the checker against the minimal static C program, which
# reads the same 256-byte blocks. Prints the ratios of the median wall and CPU times.
#   bench/long_line.sh [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=${2:-build}
out=build/bench
mkdir -p "$out"
cc -O2 -static -o "$out/baseline" bench/baseline.c -lm
cc -O2 -o "$out/startup_ratio" bench/startup_ratio.c
answer=$out/long-line-answer.txt
if [ ! -s "$answer" ]; then
  { printf '1 '; head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' x; printf '\r\n'; } >"$answer"
fi
task=examples/task.txt
"$build/checker" "$task" "$answer" | grep -q Korras
"$out/baseline" "$task" "$answer" | grep -q Korras
echo "checker, 64 MiB line: $("$out/startup_ratio" "$runs" "$build/checker" "$task" "$answer" \
  -- "$out/baseline" "$task" "$answer")"
