#!/usr/bin/env bash
# Runs two checker builds, one computing with the x87 unit and one with the software unit (on
# this machine, or built for another processor and run through its emulator), on the same
# generated task and answer files, and compares their standard output byte for byte and their
# exit status. Only the code addresses of a failure report may differ, since the two binaries
# hold different code: their count and the rest of the report must be the same. Each checker is
# a command of words separated by blanks: the binary, or an emulator and its options before it.
#   tests/extended/compare_builds.sh HARDWARE_CHECKER SOFTWARE_CHECKER [CASES] [SEED]
#   tests/extended/compare_builds.sh build/checker "qemu-aarch64-static build-aarch64/checker"
set -euo pipefail
read -r -a hardware <<<"$1"
read -r -a software <<<"$2"
cases=${3:-2000}
seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One number of the kinds the checker meets: small integers, decimals with many digits, wide
# exponents (beyond the double range and into its denormals too), and signs.
number_program='
function number(   kind, digits, i, text) {
  kind = int(rand() * 8)
  if (kind == 0) return int(rand() * 21) - 10
  if (kind == 1) return sprintf("%.17g", (rand() - 0.5) * 10 ^ int(rand() * 12))
  if (kind == 2) return sprintf("%.17ge%d", rand() * 10, int(rand() * 640) - 320)
  if (kind == 3) return sprintf("%.3fe%d", rand() * 10, int(rand() * 100) - 50)
  if (kind == 4) {
    text = (rand() < 0.5 ? "-" : "") int(rand() * 10) "."
    digits = 18 + int(rand() * 12)
    for (i = 0; i < digits; ++i) text = text int(rand() * 10)
    return text
  }
  if (kind == 5) return sprintf("%de%d", int(rand() * 9) + 1, int(rand() * 170) - 85)
  return sprintf("%.6f", (rand() - 0.5) * 20)
}'

# The expected length as the hardware checker prints it, from its wrong-answer line.
expected_of() {
  { "${hardware[@]}" "$1" "$work/zero.txt" || true; } | sed -n 's/.*peaks olema *\([^ \r]*\).*/\1/p'
}

compared=0
correct=0
verdicts=0
failures=0
mismatches=0
echo 0 >"$work/zero.txt"
for ((i = 0; i < cases; ++i)); do
  task=$work/task.txt
  awk -v seed=$((seed * 100003 + i)) "$number_program"'
    BEGIN { srand(seed); print number(), number(); print number(), number();
            print number(), number(), (rand() < 0.8 ? sprintf("%.17g", rand() * 10) : number()) }' \
    >"$task"
  expected=$(expected_of "$task")
  answers=()
  # Answers beside the tolerance, above and below it, within it, and wholly different ones.
  for ((j = 0; j < 4; ++j)); do
    answers+=("$(awk -v seed=$((seed * 7919 + i * 4 + j)) -v e="${expected:-0}" "$number_program"'
      BEGIN { srand(seed); k = int(rand() * 5)
              if (k == 4 || e == 0) { print number(); exit }
              if (k == 3) { printf "%.17g\n", e * (1 + (rand() - 0.5) * 0.019); exit }
              f = (rand() < 0.5 ? 0.99 : 1.01) * (1 + (rand() - 0.5) * 4e-16)
              printf "%.17g\n", e * f }')")
  done
  for answer in "${answers[@]}"; do
    printf '%s\n' "$answer" >"$work/answer.txt"
    set +e
    "${hardware[@]}" "$task" "$work/answer.txt" >"$work/hardware.out"
    hardwareStatus=$?
    "${software[@]}" "$task" "$work/answer.txt" >"$work/software.out"
    softwareStatus=$?
    set -e
    compared=$((compared + 1))
    if grep -q '^Runtime error ' "$work/hardware.out"; then
      failures=$((failures + 1))
    else
      verdicts=$((verdicts + 1))
      if grep -q '^Korras' "$work/hardware.out"; then correct=$((correct + 1)); fi
    fi
    masked() { sed 's/0x[0-9A-F]\{8\}/0x________/g' "$1"; }
    if [ "$hardwareStatus" != "$softwareStatus" ] ||
      ! cmp -s <(masked "$work/hardware.out") <(masked "$work/software.out") ||
      { ! grep -q '^Runtime error ' "$work/hardware.out" &&
        ! cmp -s "$work/hardware.out" "$work/software.out"; }; then
      mismatches=$((mismatches + 1))
      if ((mismatches <= 5)); then
        echo "MISMATCH (status $hardwareStatus / $softwareStatus):"
        cat "$task" "$work/answer.txt"
        cat "$work/hardware.out" "$work/software.out"
      fi
    fi
  done
done
echo "$compared runs compared ($verdicts verdicts of which $correct correct answers," \
  "$failures failure reports), $mismatches mismatches"
[ "$mismatches" -eq 0 ]
