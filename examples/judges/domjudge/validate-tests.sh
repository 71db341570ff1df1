#!/bin/sh
# Checks every task file of the problem packages given (each data/**/*.in) with the installed
# checker-validate, as DOMjudge itself never does: prints each one that is not valid with the
# reason, and exits with 1 when there is one.
#   validate-tests.sh PACKAGE...
[ $# -gt 0 ] || { echo "usage: $0 PACKAGE..." >&2; exit 2; }
status=0
for package in "$@"; do
  if [ ! -d "$package/data" ]; then
    echo "$package: no data/ folder" >&2
    status=1
    continue
  fi
  find "$package/data" -type f -name '*.in' -exec sh -c '
    status=0
    for test; do
      finding=$(/usr/bin/checker-validate <"$test")
      case $? in
      42) ;;
      43) echo "$test: $finding"; status=1 ;;
      *) echo "$test: the validator could not check it"; status=1 ;;
      esac
    done
    exit $status' sh {} + || status=1
done
exit $status
