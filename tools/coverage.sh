#!/usr/bin/env bash
# Line and branch coverage of src/ by the whole test suite: builds build-coverage/ with gcov
# counters (g++ --coverage, no optimisation), runs every test, and prints the summary and the
# lines and branches that no test reached, file by file.
#   tools/coverage.sh
# Needs gcovr (Debian: gcovr). build-coverage/coverage.html holds the annotated sources.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/suite-steps.sh
preset_build coverage
find build-coverage -name '*.gcda' -delete
# Tests that run a program under a file-size limit expect its standard error exactly; the counters
# of that program cannot be written under the limit either, and libgcov's complaint goes to a file.
export GCOV_ERROR_FILE="$PWD/build-coverage/gcov-errors.log"
preset_test coverage >/dev/null
# Only the product: src/, without the tests, the fuzz targets or the build's own sources. The
# branches that the compiler adds for exceptions, which nothing in src/ throws, are left out.
filter=(--root . --filter 'src/' --object-directory build-coverage --exclude-throw-branches
        --exclude-unreachable-branches)
gcovr "${filter[@]}" --txt --branches --sort-uncovered -o build-coverage/branches.txt
# The summary goes to standard output; gcovr replaces its output file, so that is always a file
# of the build directory.
gcovr "${filter[@]}" --txt -o build-coverage/lines.txt --print-summary >build-coverage/summary.txt
gcovr "${filter[@]}" --html-details build-coverage/coverage.html >/dev/null
echo "Lines, file by file (the last column lists the lines that no test reached):"
cat build-coverage/lines.txt
echo
echo "Branches, file by file:"
cat build-coverage/branches.txt
echo
cat build-coverage/summary.txt
