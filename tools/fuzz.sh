#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers (build-fuzz/) and runs each for a bounded
# time on its seed corpus, failing at the first finding.
#   tools/fuzz.sh [SECONDS] [TARGET...]
# SECONDS is the time per target (30 by default); the targets are read_real, format_real,
# split_command_line and whole_run (all by default). New inputs go to build-fuzz/corpus/TARGET,
# which later runs go on from; the seeds in fuzz/corpus/TARGET are only read. A finding is kept
# as build-fuzz/findings/TARGET-crash-..., and the fuzz target run on that file alone shows it
# again.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(read_real format_real split_command_line whole_run)

. tools/suite-steps.sh
preset_build fuzz

mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "fuzzing $target for ${seconds}s"
  if ! "build-fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1; then
    tail -n 40 "build-fuzz/$target.log" >&2
    echo "fuzzing $target found a fault: see build-fuzz/findings/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "build-fuzz/$target.log" | sed "s/^/  /"
done
