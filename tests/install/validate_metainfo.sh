#!/usr/bin/env bash
# The AppStream metainfo passes appstreamcli without a remark, even a pedantic one, and the size
# it gives for the screenshot is the size of the picture in docs/.
set -euo pipefail
metainfo=$1
screenshot=$2
output=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) || { echo "$output"; exit 1; }
if [ "$(grep -cv '^$' <<<"$output")" -ne 1 ] || ! grep -qx '✔ Validation was successful.' <<<"$output"; then
  echo "$output"
  exit 1
fi
stated=$(sed -n 's/.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\1 x \2/p' "$metainfo")
actual=$(file -b "$screenshot" | sed -n 's/^PNG image data, \([0-9]* x [0-9]*\),.*/\1/p')
if [ -z "$stated" ] || [ "$stated" != "$actual" ]; then
  echo "the metainfo gives the screenshot as '$stated', the picture is '$actual'"
  exit 1
fi
