#!/usr/bin/env bash
# The README's screenshot is what the program shows today: taking it again gives the same look,
# as picture_compare judges it (the supported systems' font renderers may set a glyph's pixels one
# pixel apart; nothing else may differ). When the window's look changes on purpose,
# docs/make_screenshot.sh renews the picture.
set -euo pipefail
bin=$1
screenshot=$2
picture_compare=$3
fresh=$(mktemp --suffix=.png)
trap 'rm -f "$fresh"' EXIT
"$(dirname "$0")/../../docs/take_screenshot.sh" "$bin" "$fresh"
"$picture_compare" "$screenshot" "$fresh" ||
  { echo "docs/screenshot.png is out of date: run docs/make_screenshot.sh"; exit 1; }
