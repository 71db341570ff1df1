#!/usr/bin/env bash
# The gallery of the bundled example tasks, made by tools/test-gallery.sh with the validator
# under test and rendered in headless Chromium:
#
#   tests/gallery/gallery_test.sh VALIDATOR
#
# The page is well-formed, holds one figure with a drawing per task file, the tests that are not
# valid first; a file name with markup characters is shown escaped; and the screenshot of the page
# has the window's size and is not blank. Without Chromium, ImageMagick or xmllint the test is
# skipped (exit status 77), naming the package that brings the tool in; with
# CHECKER_TOOLS_REQUIRED=1 it fails instead.
set -euo pipefail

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

validator=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
examples=$root/examples/gallery
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

export CHECKER_VALIDATE=$validator
"$root/tools/test-gallery.sh" "$examples" "$work/gallery.html"
xmllint --noout --nonet "$work/gallery.html" || fail "the page is not well-formed"

# One figure per task file, each with its drawing, and each drawing's mark as the verdict says.
count=$(find "$examples" -maxdepth 1 -name '*.in' | wc -l)
[ "$(grep -c '^<figure class=' "$work/gallery.html")" = "$count" ] || fail "not one figure per task"
[ "$(grep -c '^<svg xmlns=' "$work/gallery.html")" = "$count" ] || fail "not one drawing per task"

# The figures' verdicts in page order: every one that is not valid before the first valid one,
# and exactly the tasks that the validator rejects.
mapfile -t order < <(grep -o '^<figure class="[a-z]*"' "$work/gallery.html" | cut -d'"' -f2)
seen_valid=0
for verdict in "${order[@]}"; do
  if [ "$verdict" = valid ]; then seen_valid=1; elif ((seen_valid)); then
    fail "a test that is not valid after a valid one: ${order[*]}"
  fi
done
rejected=$(grep -A1 '^<figure class="invalid"' "$work/gallery.html" |
           grep -o '<span class="name">[^<]*' | cut -d'>' -f2 | sort | tr '\n' ' ')
expected=""
for task in "$examples"/*.in; do
  status=0
  "$validator" <"$task" >/dev/null || status=$?
  if [ "$status" = 43 ]; then expected+="$(basename "$task") "; fi
done
expected=$(tr ' ' '\n' <<<"$expected" | sed '/^$/d' | sort | tr '\n' ' ')
if [ -z "$rejected" ] || [ "$rejected" != "$expected" ]; then
  fail "rejected tests: '$rejected', the validator rejects '$expected'"
fi

# Given names, one of them with markup characters: the page stays well-formed and shows it.
odd='a<b & "c">.in'
cp "$examples/tangent.in" "$work/$odd"
cp "$examples/malformed.in" "$work/second.in"
"$root/tools/test-gallery.sh" "$work" "$work/named.html" "$odd" second.in
xmllint --noout --nonet "$work/named.html" || fail "a name with markup breaks the page"
grep -q '<span class="name">a&lt;b &amp; &quot;c&quot;&gt;.in</span>' "$work/named.html" ||
  fail "the odd name is not shown escaped"
[ "$(grep -c '^<figure class=' "$work/named.html")" = 2 ] || fail "not the two named tests"

# The page as a browser shows it, from disk.
"$root/tools/render-page.sh" "$work/gallery.html" "$work/gallery.png" 1200 900
read -r width height colours mean < <(identify -format '%w %h %k %[fx:mean]\n' "$work/gallery.png")
[ "$width x $height" = "1200 x 900" ] || fail "the screenshot is $width x $height"
((colours >= 64)) || fail "the screenshot has only $colours colours"
awk -v mean="$mean" 'BEGIN { exit !(mean > 0.2 && mean < 0.98) }' ||
  fail "the screenshot is blank (mean brightness $mean)"
echo "gallery of $count tests rendered: ${order[*]}"
