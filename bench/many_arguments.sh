#!/usr/bin/env bash
# Splitting very many arguments: the checker started with 200,000 and then 500,000 one-byte
# arguments (it prints the usage line). Prints the best wall time of each over RUNS runs and the
# ratio of the two, which is 2.5 for a split in time linear in the arguments (6.25 for one in
# quadratic time).
#   bench/many_arguments.sh [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${2:-build}
# The arguments must fit on the new program's stack: the kernel allows a quarter of its limit.
ulimit -s unlimited 2>/dev/null || ulimit -s 262144
TIMEFORMAT=%R
best_time() {
  local count=$1 best="" time
  local -a arguments
  mapfile -t arguments < <(yes 1 | head -n "$count")
  for ((run = 0; run < runs; ++run)); do
    time=$({ time "$build/checker" "${arguments[@]}" >/dev/null; } 2>&1)
    if [ -z "$best" ] || awk -v a="$time" -v b="$best" 'BEGIN {exit !(a < b)}'; then best=$time; fi
  done
  echo "$best"
}
small=$(best_time 200000)
large=$(best_time 500000)
echo "checker, 200,000 arguments: ${small} s; 500,000 arguments: ${large} s; ratio $(awk -v a="$large" -v b="$small" 'BEGIN {printf "%.2f", a / b}')"
