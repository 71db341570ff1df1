#!/usr/bin/env bash
# checker-gallery on a generated problem package of 1,000 tests, held against checker-validate
# and rendered in headless Chromium:
#
#   tests/gallery/gallery_test.sh GALLERY VALIDATOR
#
# The page is well-formed, at most 2.5 MB, and counts the findings the validator gives and the
# kinds of test the package holds; it has one row, one small picture and one full picture a test,
# the problem tests first; it renders, and its link target shows a full picture over it. Names
# with markup are escaped; a missing or unreadable path, a folder without tests, a page that
# cannot be written and wrong arguments each give their message and exit status.
# Without Chromium, ImageMagick or xmllint the test is skipped (exit status 77), naming the
# package that brings the tool in; with CHECKER_TOOLS_REQUIRED=1 it fails instead.
set -euo pipefail
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

# on_path PROGRAM: an executable file of that name is in a folder of the PATH.
on_path() {
  local folder
  local IFS=:
  for folder in $PATH; do
    [ -f "$folder/$1" ] && [ -x "$folder/$1" ] && return 0
  done
  return 1
}
missing=""
for tool in chromium:chromium identify:imagemagick xmllint:libxml2-utils; do
  on_path "${tool%%:*}" ||
    missing+="${missing:+, }${tool%%:*} is not installed (Debian package ${tool#*:})"
done
if [ -n "$missing" ]; then
  if [ "${CHECKER_TOOLS_REQUIRED:-}" = 1 ]; then
    echo "FAILED: $missing (CHECKER_TOOLS_REQUIRED=1)" >&2
    exit 1
  fi
  echo "SKIPPED: $missing"
  exit 77
fi

gallery=$(realpath "$1")
validator=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
expect() {
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

"$root/tests/gallery/make_package.sh" "$work/package" 1000
mkdir "$work/page"
status=0
(cd "$work" && "$gallery" --output page/tests.html package/data) >"$work/out" 2>"$work/err" ||
  status=$?
expect "exit status with problem tests" 1 "$status"
expect "standard error, not a terminal" "" "$(cat "$work/err")"
page=$work/page/tests.html
xmllint --noout --nonet "$page" || fail "the page is not well-formed"
size=$(stat -c %s "$page")
((size <= 2500000)) || fail "the page is $size bytes"
grep -q '<script' "$page" && fail "the page holds a script"
grep -Eq '(src|href)="(https?:)?//' "$page" && fail "the page links out"

# The validator's finding of every test, by the words of its line.
declare -A findings=()
while IFS= read -r -d '' task; do
  line=$("$validator" <"$task" || true)
  case $line in
    valid:*) finding=valid ;;
    *"more than 0.1% apart"*) finding=ill-conditioned ;;
    *"radius is negative"*) finding=negative-radius ;;
    *"computation fails"*) finding=checker-fails ;;
    *"malformed or missing"* | *"beyond the range"* | *": expected "*) finding=malformed ;;
    *) fail "an unexpected finding: $line" ;;
  esac
  findings[$finding]=$((${findings[$finding]:-0} + 1))
done < <(find "$work/package/data" -name '*.in' -print0)
count() { grep -o "id=\"count-$1\">[0-9]*<" "$page" | grep -o '[0-9]*'; }
problems=0
for finding in valid ill-conditioned negative-radius checker-fails malformed; do
  expect "tests found $finding" "${findings[$finding]:-0}" "$(count "$finding")"
  [ "$finding" = valid ] || problems=$((problems + ${findings[$finding]:-0}))
done
expect "the summary line" "page/tests.html: 1000 tests, $problems not valid" "$(cat "$work/out")"

# The kinds of test: those of the generated table and of the bundled examples.
declare -A kinds=([chord]=3 [one-end-inside]=1 [misses]=1 [touches]=1 [not-read]=1)
while IFS='|' read -r _ _ kind; do
  kind=${kind:-not read}
  kinds[${kind// /-}]=$((${kinds[${kind// /-}]:-0} + 1))
done <"$work/package/kinds"
for kind in misses touches one-end-inside both-inside chord point not-read; do
  expect "tests of the kind $kind" "${kinds[$kind]:-0}" "$(count "$kind")"
done

# One row, one small picture and one full picture a test; the rows of problem tests first.
expect "table rows" 1000 "$(grep -c '^<tr class=.*href="#t' "$page")"
expect "small pictures" 1000 "$(grep -c '^<a class="thumb ' "$page")"
expect "full pictures" 1000 "$(grep -c '^<div class="full" id="t' "$page")"
expect "picture files" 1000 "$(find "$work/page/tests-pictures" -name '*.svg' | wc -l)"
first_valid=$(grep -n -m 1 '^<tr class="valid"><td><a' "$page" | cut -d: -f1)
last_problem=$(grep -n '^<tr class="[a-z-]*"><td><a' "$page" | grep -v 'class="valid"' |
               tail -n 1 | cut -d: -f1)
((last_problem < first_valid)) || fail "a problem test's row after a valid test's"
expect "folders" "package/data/sample package/data/secret" \
  "$(grep -o '^<h2>[^<]*' "$page" | cut -c5- | tr '\n' ' ' | sed 's/ $//')"
xmllint --noout --nonet "$work/page/tests-pictures/12.svg" || fail "a full picture is not well-formed"

# The page as a browser shows it, and a full picture over it through its link target: the
# picture's band, in the colour of its finding, where the sheet shows it.
"$root/tools/render-page.sh" "$page" "$work/page.png" 1200 900
read -r width height colours mean < <(identify -format '%w %h %k %[fx:mean]\n' "$work/page.png")
expect "the screenshot's size" "1200 x 900" "$width x $height"
((colours >= 64)) || fail "the screenshot has only $colours colours"
awk -v mean="$mean" 'BEGIN { exit !(mean > 0.2 && mean < 0.98) }' ||
  fail "the screenshot is blank (mean brightness $mean)"
number=$(sed -n 's|.*href="#t\([0-9]*\)">package/data/secret/9.in<.*|\1|p' "$page")
# band_colour PNG: the colour at a place of the sheet's band that no text covers, as r,g,b.
band_colour() {
  convert "$1" -format '%[fx:int(255*p{900,55}.r)],%[fx:int(255*p{900,55}.g)],%[fx:int(255*p{900,55}.b)]' info:
}
# near COLOUR R,G,B: whether the colour is within 8 of R, G and B, as a renderer blends it.
near() {
  awk -v got="$1" -v want="$2" 'BEGIN { split(got, g, ","); split(want, w, ",");
    for (i = 1; i <= 3; ++i) if (g[i] - w[i] > 8 || w[i] - g[i] > 8) exit 1 }'
}
"$root/tools/render-page.sh" "$page#t$number" "$work/full.png" 1200 900
colour=$(band_colour "$work/full.png")
near "$colour" 191,54,12 || fail "the ill-conditioned test's band over the page is $colour"
"$root/tools/render-page.sh" "$page#t3" "$work/valid.png" 1200 900
colour=$(band_colour "$work/valid.png")
near "$colour" 46,125,50 || fail "a valid test's band over the page is $colour"
colour=$(band_colour "$work/page.png")
near "$colour" 46,125,50 && fail "the page shows a full picture without a target"

# On a terminal (script(1) gives the run one), the count of tests done, each over the last.
if command -v script >/dev/null; then
  script -qc "cd '$work' && '$gallery' --output terminal.html package/data/sample" /dev/null \
    >"$work/terminal" || true
  grep -q $'checker-gallery: 6 of 7 tests\rchecker-gallery: 7 of 7 tests' "$work/terminal" ||
    fail "no count of the tests on a terminal: $(tr '\r' '|' <"$work/terminal")"
fi

# A file named with markup characters, given by itself: the page stays well-formed and shows
# the name escaped; every test valid gives exit status 0.
odd='a<b & "c">.in'
cp "$root/examples/gallery/tangent.in" "$work/$odd"
(cd "$work" && "$gallery" --output odd.html "$odd") >"$work/out" 2>&1 ||
  fail "a valid test alone: exit status $?: $(cat "$work/out")"
xmllint --noout --nonet "$work/odd.html" || fail "a name with markup breaks the page"
grep -q '>a&lt;b &amp; &quot;c&quot;&gt;.in<' "$work/odd.html" || fail "the odd name is not escaped"

# Failures: each its message on standard error and its exit status, and no page.
mkdir "$work/empty" "$work/closed"
cp "$root/examples/gallery/tangent.in" "$work/closed/"
chmod 0 "$work/closed"
failures=(
  "2|checker-gallery: unknown option --svg|--svg x.svg $work/empty"
  "2|usage: checker-gallery [--output FILE] [--lenient] [--integers] [--coordinates MIN MAX] [--radius MIN MAX] PATH...|"
  "2|checker-gallery: wants two numbers, the least and the most, after --radius|--radius 1 x $work/empty"
  "2|checker-gallery: --output needs a file name of at most 255 bytes|$work/empty --output"
  "3|checker-gallery: $work/missing: no such file or folder|$work/missing"
  "3|checker-gallery: no task files (*.in) in the paths given|$work/empty"
  "4|checker-gallery: the pictures' folder could not be made: $work/none/x-pictures: run-time error 3|--output $work/none/x.html $root/examples/gallery"
)
if [ "$(id -u)" != 0 ]; then  # root reads every folder
  failures+=("3|checker-gallery: $work/closed: cannot be read: run-time error 5|$work/closed")
fi
for failure in "${failures[@]}"; do
  IFS='|' read -r status message arguments <<<"$failure"
  got=0
  # shellcheck disable=SC2086
  (cd "$work/empty" && "$gallery" $arguments) >"$work/out" 2>"$work/err" || got=$?
  expect "exit status of '$arguments'" "$status" "$got"
  expect "message of '$arguments'" "$message" "$(head -n 1 "$work/err")"
  expect "standard output of '$arguments'" "" "$(cat "$work/out")"
done
[ -e "$work/empty/gallery.html" ] && fail "a failed run wrote a page"
echo "gallery of 1000 tests: $size bytes, $problems not valid, rendered"
