#!/usr/bin/env bash
# Every relative link of the Markdown files given resolves: the file it names exists (relative to
# the linking file's folder) and, when the link has an anchor (`file.md#a-heading`, `#a-heading`),
# the Markdown file it names has a heading of that anchor, as GitHub forms anchors from headings.
# Links in fenced code blocks are not links; links with a scheme (`https:`) are not relative.
#
#   tests/docs/check_links.sh FILE.md...
#
# Prints one line for each broken link and exits 1 if there was any.
set -euo pipefail

# anchors_of FILE: the anchor of each heading of FILE, one a line: the heading's text in lower
# case, its backquotes, punctuation and symbols dropped, each blank a hyphen.
anchors_of() {
  awk '/^```/ {fenced = !fenced; next} !fenced && /^#+ / {sub(/^#+ +/, ""); print}' "$1" |
    tr '[:upper:]' '[:lower:]' | sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}

# links_of FILE: the target of each link and picture of FILE outside fenced code blocks.
links_of() {
  awk '/^```/ {fenced = !fenced; next} !fenced {print}' "$1" |
    grep -o '\]([^)]*)' | sed -e 's/^](//' -e 's/)$//' -e 's/ ".*"$//' || true
}

broken=0
for file in "$@"; do
  if [ ! -f "$file" ]; then
    echo "broken: no file $file to check"
    broken=1
    continue
  fi
  folder=$(dirname "$file")
  while IFS= read -r link; do
    case $link in
      *:*) continue ;;  # a scheme: https:, mailto:
    esac
    target=${link%%#*}
    anchor=
    [ "$target" = "$link" ] || anchor=${link#*#}
    path=$file
    [ -z "$target" ] || path=$folder/$target
    if [ ! -e "$path" ]; then
      echo "broken: $file: $link: no file $path"
      broken=1
    elif [ -n "$anchor" ] && ! anchors_of "$path" | grep -qxF -- "$anchor"; then
      echo "broken: $file: $link: no heading of the anchor #$anchor in $path"
      broken=1
    fi
  done < <(links_of "$file")
done
exit $broken
