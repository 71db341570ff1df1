#!/usr/bin/env bash
# checker-gallery against what it replaces, checker-validate --svg run on each test one after
# another: the tests of a generated package (tests/gallery/make_package.sh), each way RUNS times,
# alternating, in the same run. Prints the median wall times, their ratio and the page's size.
#   bench/gallery.sh [COUNT] [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000}
runs=${2:-5}
build=${3:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tests/gallery/make_package.sh "$work/package" "$count"
mapfile -t tasks < <(find "$work/package/data" -name '*.in' | sort)

now() { date +%s%N; }
gallery_times=()
loop_times=()
for ((run = 0; run < runs; ++run)); do
  rm -rf "$work/page" "$work/loop"
  mkdir -p "$work/page" "$work/loop"
  start=$(now)
  "$build/checker-gallery" --output "$work/page/gallery.html" "$work/package/data" >/dev/null ||
    [ $? = 1 ]
  gallery_times+=($(($(now) - start)))
  start=$(now)
  for i in "${!tasks[@]}"; do
    "$build/checker-validate" --svg "$work/loop/$i.svg" <"${tasks[$i]}" >/dev/null || true
  done
  loop_times+=($(($(now) - start)))
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
gallery=$(median "${gallery_times[@]}")
loop=$(median "${loop_times[@]}")
size=$(stat -c %s "$work/page/gallery.html")
awk -v g="$gallery" -v l="$loop" -v n="${#tasks[@]}" -v runs="$runs" -v size="$size" 'BEGIN {
  printf "%d tests, median of %d runs: checker-gallery %.3f s, the validator loop %.3f s, ratio %.3f; page %d bytes\n",
         n, runs, g / 1e9, l / 1e9, g / l, size }'
