#!/usr/bin/env bash
# Start-up cost of a whole check: each shipped program of a build on the bundled example against a
# minimal static C program that does the same reading and printing, in wall time and CPU time
# (median over alternating runs), and in instructions (callgrind, with an empty environment; left
# out when valgrind is missing). Prints one line per program with the ratios.
#   bench/startup.sh [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-2000}
build=${2:-build}
out=build/bench
mkdir -p "$out"
cc -O2 -static -o "$out/baseline" bench/baseline.c -lm
cc -O2 -o "$out/startup_ratio" bench/startup_ratio.c
task=examples/task.txt
answer=examples/answer.txt
feedback=$(mktemp -d)
trap 'rm -rf "$feedback"' EXIT
baseline=("$out/baseline" "$task" "$answer")
"${baseline[@]}" | grep -q Korras
# The Kattis adapter writes its verdict into a file of the feedback directory, which a judging
# system gives afresh for each submission; its baseline writes the same file, created anew too.
message=$feedback/judgemessage.txt
kattis_baseline=("${baseline[@]}" "$message")

# Each program with the arguments its judging system gives it; -i names its standard input.
declare -A commands=(
  [checker]="$build/checker $task $answer"
  [checker-cms]="$build/checker-cms $task $answer $answer"
  [checker-kattis]="-i $answer -r $message $build/checker-kattis $task $answer $feedback"
  [checker-testlib]="$build/checker-testlib $task $answer $answer"
  [checker-ejudge]="$build/checker-ejudge $task $answer $answer"
  [checker-validate]="-i $task $build/checker-validate"
  [checker-gallery]="$build/checker-gallery --output $feedback/gallery.html $task"
)

instructions() {
  local input=/dev/null
  if [ "$1" = -i ]; then input=$2; shift 2; fi
  if [ "$1" = -r ]; then rm -f "$2"; shift 2; fi
  env -i valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" <"$input" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' || true  # an adapter's verdict is its status
}

# Every program of the build, as its list (programs.txt) names them.
for program in $(cat "$build/programs.txt"); do
  [ -n "${commands[$program]:-}" ] || { echo "$0: no call for $program" >&2; exit 1; }
  read -r -a command <<<"${commands[$program]}"
  against=("${baseline[@]}")
  [ "$program" = checker-kattis ] && against=("${kattis_baseline[@]}")
  times=$("$out/startup_ratio" "$runs" "${command[@]}" -- "${against[@]}")
  line="$program: $times"
  if command -v valgrind >/dev/null; then
    ours=$(instructions "${command[@]}")
    theirs=$(instructions "${against[@]}")
    line+="; instructions $ours against $theirs, ratio $(awk -v a="$ours" -v b="$theirs" \
      'BEGIN {printf "%.3f", a / b}')"
  fi
  echo "$line"
done
