#!/usr/bin/env bash
# One HTML page with a picture of every task file of a folder, for the jury to look over:
#
#   tools/test-gallery.sh DIR OUT.html [NAME...]
#
# The task files are DIR/*.in, or the NAMEs given, which are names in DIR. For each one the page
# shows its name, the validator's verdict and reason line (the lengths are in it), and the
# validator's drawing; the tests that are not valid come first. The page holds everything it
# shows (no script, no link, no network), so it can be opened from disk or mailed.
#
# The validator is $CHECKER_VALIDATE, or checker-validate on the PATH, or the one of this
# repository's build/.
set -euo pipefail

if (($# < 2)); then
  echo "usage: $0 DIR OUT.html [NAME...]" >&2
  exit 2
fi
dir=$1
out=$2
shift 2

validator=${CHECKER_VALIDATE:-}
if [ -z "$validator" ]; then
  validator=$(command -v checker-validate ||
              find "$(dirname "$0")/../build" -name checker-validate -type f 2>/dev/null | head -n 1)
fi
if [ -z "$validator" ] || [ ! -x "$validator" ]; then
  echo "$0: no checker-validate found: build it, or set CHECKER_VALIDATE" >&2
  exit 2
fi

names=("$@")
if ((${#names[@]} == 0)); then
  while IFS= read -r -d '' path; do
    names+=("${path##*/}")
  done < <(find "$dir" -maxdepth 1 -name '*.in' -type f -print0 | sort -z -V)
fi
if ((${#names[@]} == 0)); then
  echo "$0: no task files (*.in) in $dir" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

escape() {
  sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'
}

# Each test's figure into its own file; the order file lists them, those not valid first.
invalid=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  status=0
  "$validator" --svg "$work/$i.svg" <"$dir/$name" >"$work/$i.out" 2>"$work/$i.err" || status=$?
  case $status in
    42) verdict=valid rank=1 ;;
    43) verdict=invalid rank=0 ;;
    *) verdict="validator failed (exit status $status)" rank=0 ;;
  esac
  ((rank == 1)) || invalid=$((invalid + 1))
  {
    printf '<figure class="%s">\n<figcaption><span class="name">' "${verdict%% *}"
    printf '%s' "$name" | escape
    printf '</span> <span class="verdict">%s</span><br/>\n<span class="reason">' "$verdict"
    head -n 1 "$work/$i.out" | tr -d '\r\n' | escape
    printf '</span></figcaption>\n'
    if [ -s "$work/$i.svg" ]; then
      sed -e '1{/^<?xml/d}' "$work/$i.svg"
    else
      printf '<p class="missing">no drawing: '
      head -n 1 "$work/$i.err" | escape
      printf '</p>\n'
    fi
    printf '</figure>\n'
  } >"$work/$i.figure"
  printf '%s %s\n' "$rank" "$i" >>"$work/order"
done

{
  cat <<'HEAD'
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8"/>
<title>Task files</title>
<style>
body { font-family: "DejaVu Sans", sans-serif; margin: 16px; background: #eeeeee; color: #212121; }
h1 { font-size: 20px; margin: 0 0 12px; }
.tests { display: grid; grid-template-columns: repeat(auto-fill, minmax(560px, 1fr)); gap: 16px; }
figure { margin: 0; padding: 8px; background: #ffffff; border: 1px solid #bdbdbd; }
figure.invalid, figure.validator { border: 3px solid #b71c1c; }
figcaption { font-family: "DejaVu Sans Mono", monospace; font-size: 13px; margin-bottom: 6px; }
.name { font-weight: bold; }
.verdict { text-transform: uppercase; }
figure.invalid .verdict, figure.validator .verdict { color: #b71c1c; font-weight: bold; }
figure svg { display: block; width: 100%; height: auto; }
</style>
</head>
<body>
HEAD
  printf '<h1>'
  printf '%s' "$dir" | escape
  printf ': %d tests, %d not valid</h1>\n<div class="tests">\n' "${#names[@]}" "$invalid"
  sort -k1,1n -k2,2n -s "$work/order" | while read -r _ i; do cat "$work/$i.figure"; done
  printf '</div>\n</body>\n</html>\n'
} >"$out"
