#!/usr/bin/env bash
# A problem package's test data of COUNT tests, every kind of test and every finding among them:
#
#   tests/gallery/make_package.sh DIR COUNT
#
# DIR/data/sample holds the bundled gallery examples; DIR/data/secret holds the rest, 1.in and on,
# going round a table of tasks and moving most of them a little, so that few are the same. DIR/kinds
# lists each secret test's name, its finding and its kind, as the table gives them.
set -euo pipefail

dir=$1
count=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$dir/data/sample" "$dir/data/secret"
cp "$root"/examples/gallery/*.in "$dir/data/sample/"
samples=$(find "$dir/data/sample" -name '*.in' | wc -l)

awk -v count=$((count - samples)) -v out="$dir/data/secret" -v kinds="$dir/kinds" '
BEGIN {
  # finding, kind, the task with X for a small shift
  n = 0
  table[n++] = "valid|chord|-3 X\n3 0\n0 0 1"
  table[n++] = "valid|misses|5 5\n6 X\n0 0 1"
  table[n++] = "valid|touches|-1 1\n1 1\nX 0 1"
  table[n++] = "valid|one end inside|0 0\n3 X\n0 0 1"
  table[n++] = "valid|both inside|-0.5 0\n0.5 X\n0 0 1"
  table[n++] = "valid|point|0.5 X\n0.5 X\n0 0 1"
  table[n++] = "valid|chord|-2e-9 0\n2e-9 0\n0 0 1e-9"
  table[n++] = "checker fails|chord|-3e300 0\n3e300 0\n0 0 1e300"
  table[n++] = "ill-conditioned|chord|-1e8 X\n1e8 0\n0 0 1"
  table[n++] = "negative radius|misses|-3 X\n3 0\n0 0 -1"
  table[n++] = "checker fails|both inside|-1e80 X\n1e80 0\n0 0 1e80"
  table[n++] = "malformed||0 0\n3 x\n0 0 1"
  for (i = 1; i <= count; ++i) {
    split(table[(i - 1) % n], part, "|")
    task = part[3]
    gsub(/X/, sprintf("%.6f", (i % 97) / 1000000), task)
    file = out "/" i ".in"
    printf "%s\n", task > file
    close(file)
    printf "%d.in|%s|%s\n", i, part[1], part[2] > kinds
  }
}'
