#!/usr/bin/env bash
# The AppStream metainfo passes appstreamcli without a remark, even a pedantic one, and the size
# it gives for the screenshot is the size of the picture in docs/. The validator's report is read
# in its machine-readable form (YAML), which is neither decorated nor translated.
set -euo pipefail
metainfo=$1
screenshot=$2
source "$(dirname "$0")/png_size.sh"

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
report=$(appstreamcli validate --no-net --pedantic --format yaml "$metainfo" 2>"$errors") ||
  { echo "$report"; cat "$errors"; exit 1; }
# Every remark as TAG/HINT. AppStream 1.0 names the developer in <developer id=...><name>, in
# place of the older <developer_name>; AppStream before 1.0 does not know that tag yet and says
# so. That one remark is expected from such a validator, and no other.
remarks=$(awk '/^- tag: / { if (tag) print tag "/" hint; tag = $3; hint = "" }
               /^  hint: / { hint = $2 }
               END { if (tag) print tag "/" hint }' <<<"$report")
if grep -qvx -e 'unknown-tag/developer' -e '' <<<"$remarks"; then
  echo "$report"
  exit 1
fi

stated=$(sed -n 's/.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\1 x \2/p' "$metainfo")
actual=$(png_size "$screenshot" || echo "no PNG")
if [ -z "$stated" ] || [ "$stated" != "$actual" ]; then
  echo "the metainfo gives the screenshot as '$stated', the picture is '$actual'"
  exit 1
fi
