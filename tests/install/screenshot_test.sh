#!/usr/bin/env bash
# The README's screenshot is what the program shows today: taking it again gives the same bytes.
# When the window's look changes on purpose, docs/make_screenshot.sh renews the picture.
set -euo pipefail
bin=$1
screenshot=$2
fresh=$(mktemp --suffix=.png)
trap 'rm -f "$fresh"' EXIT
"$(dirname "$0")/../../docs/take_screenshot.sh" "$bin" "$fresh"
cmp "$fresh" "$screenshot" ||
  { echo "docs/screenshot.png is out of date: run docs/make_screenshot.sh"; exit 1; }
