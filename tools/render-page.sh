#!/usr/bin/env bash
# A picture of a web page as a browser shows it, by headless Chromium:
#
#   tools/render-page.sh PAGE PNG WIDTH HEIGHT
#
# PAGE is a file on disk; PNG gets the window's WIDTH x HEIGHT pixels from the page's top. Needs
# Debian's chromium. The browser runs on a profile of its own, with no network services of its
# own, and without its sandbox when run as root, where the sandbox cannot start; its shared memory
# is in /tmp, since a container's /dev/shm is often too small.
set -euo pipefail

if (($# != 4)); then
  echo "usage: $0 PAGE PNG WIDTH HEIGHT" >&2
  exit 2
fi
page=$(realpath "$1")
png=$(realpath -m "$2")
width=$3
height=$4

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
sandbox=()
if [ "$(id -u)" = 0 ]; then sandbox=(--no-sandbox); fi

rm -f "$png"
timeout 120 chromium --headless "${sandbox[@]}" --disable-gpu --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars \
  --disable-dev-shm-usage --force-device-scale-factor=1 --user-data-dir="$profile" \
  --screenshot="$png" \
  --window-size="$width,$height" "file://$page" >"$profile/chromium.log" 2>&1 || {
  cat "$profile/chromium.log" >&2
  exit 1
}
if [ ! -s "$png" ]; then
  cat "$profile/chromium.log" >&2
  echo "$0: chromium made no screenshot" >&2
  exit 1
fi
