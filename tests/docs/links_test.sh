#!/usr/bin/env bash
# The documents' links: the checker of links finds exactly the broken links of its fixture (and
# none of the good ones), then every relative link of the README, of docs/*.md and of the judges'
# set-ups' READMEs resolves.
#
#   tests/docs/links_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

fixture=$here/fixture/links.md
expected="broken: $fixture: missing.md: no file $here/fixture/missing.md
broken: $fixture: target.md#no-such-heading: no heading of the anchor #no-such-heading in $here/fixture/target.md
broken: $fixture: #nor-this-one: no heading of the anchor #nor-this-one in $fixture
broken: $fixture: pictures/absent.png: no file $here/fixture/pictures/absent.png"
status=0
actual=$(bash "$here/check_links.sh" "$fixture") || status=$?
if [ "$status" != 1 ] || [ "$actual" != "$expected" ]; then
  echo "FAILED: the fixture's broken links: status $status, found:" >&2
  echo "$actual" >&2
  exit 1
fi

cd "$root"
bash "$here/check_links.sh" README.md docs/*.md examples/judges/*/README.md
echo "every relative link of README.md, docs/*.md and the judges' set-ups resolves"
