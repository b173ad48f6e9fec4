#!/usr/bin/env bash
# The menu entry passes desktop-file-validate without a remark. The one hint let through is the
# one the two main categories Education and Science always draw: the program belongs to both.
set -euo pipefail
entry=$1
output=$(desktop-file-validate "$entry" 2>&1) || { echo "$output"; exit 1; }
remarks=$(grep -v 'hint: value "Education;Science;" for key "Categories" in group "Desktop Entry" contains more than one main category' <<<"$output" || true)
if [ -n "$remarks" ]; then
  echo "$remarks"
  exit 1
fi
