#!/usr/bin/env bash
# Start-up cost of a whole check: build/checker on the bundled example against a minimal static C
# program that does the same reading and printing, alternated over many runs.
#   bench/startup.sh [RUNS] [CHECKER]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-2000}
checker=${2:-build/checker}
out=build/bench
mkdir -p "$out"
cc -O2 -static -o "$out/baseline" bench/baseline.c -lm
cc -O2 -o "$out/startup_ratio" bench/startup_ratio.c
"$out/baseline" examples/task.txt examples/answer.txt | grep -q Korras
"$checker" examples/task.txt examples/answer.txt | grep -q Korras
"$out/startup_ratio" "$runs" "$checker" examples/task.txt examples/answer.txt \
  -- "$out/baseline" examples/task.txt examples/answer.txt
