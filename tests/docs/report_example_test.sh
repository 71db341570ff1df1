#!/usr/bin/env bash
# The failure report that docs/reference.md shows is this build's report of a missing task file in
# all but its addresses: the same lines in the same form, and the routines that the text names are
# the ones that this build's addresses lie in.
#
#   tests/docs/report_example_test.sh CHECKER ADDR2LINE
set -euo pipefail
checker=$1
addr2line=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
document=$root/docs/reference.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The example: the first code block after the sentence that introduces it, and the routines that
# the sentence starting "Here they are" names, in order.
awk '/^A failure report, here of a missing task file/ {found = 1}
     found && /^```/ {if (block) exit; block = 1; next}
     block {print}' "$document" >"$work/shown"
[ -s "$work/shown" ] || fail "no failure report example in $document"
tr '\n' ' ' <"$document" | grep -o 'Here they are[^.]*\.' | grep -o '`[A-Za-z_]*`' | tr -d '`' \
  >"$work/named" || true
[ -s "$work/named" ] || fail "$document names no routines of its failure report example"

echo 1 >"$work/answer.txt"
status=0
"$checker" "$work/task.txt" "$work/answer.txt" >"$work/report" || status=$?
[ "$status" = 2 ] || fail "a missing task file ended with $status, not 2"
grep -qv $'\r$' "$work/report" && fail "a line of the report does not end with CR LF"
tr -d '\r' <"$work/report" >"$work/built"

# The same lines, addresses aside.
form() { sed 's/0x[0-9A-F]\{8\}$/0xADDRESS/' "$1"; }
if [ "$(form "$work/shown")" != "$(form "$work/built")" ]; then
  echo "shown:" >&2; cat "$work/shown" >&2
  echo "this build's:" >&2; cat "$work/built" >&2
  fail "the example is not in the form of this build's report"
fi

# Every address of this report is a return point (of the failed check, then of the calls up to the
# run), so the byte before it names its routine: the outermost of the routines that addr2line
# names there, since a build with debugging information also names each routine expanded inline.
while read -r address; do
  "$addr2line" -f -i -C -e "$checker" "$(printf '0x%X' $((address - 1)))" | sed -n 'p;n' |
    tail -n 1 | sed 's/(.*//'
done < <(sed -n '2,$s/^  \(0x[0-9A-F]\{8\}\)$/\1/p' "$work/built") >"$work/routines"
if ! cmp -s "$work/named" "$work/routines"; then
  echo "named: $(tr '\n' ' ' <"$work/named")" >&2
  echo "this build's: $(tr '\n' ' ' <"$work/routines")" >&2
  fail "the routines that the example names are not those of this build's addresses"
fi
echo "the example has this build's form, and names the routines of its addresses"
