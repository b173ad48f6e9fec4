#!/usr/bin/env bash
# The AppStream metainfo passes appstreamcli without a remark, even a pedantic one.
set -euo pipefail
metainfo=$1
output=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) || { echo "$output"; exit 1; }
if [ "$(grep -cv '^$' <<<"$output")" -ne 1 ] || ! grep -qx '✔ Validation was successful.' <<<"$output"; then
  echo "$output"
  exit 1
fi
