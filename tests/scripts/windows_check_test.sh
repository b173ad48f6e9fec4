#!/usr/bin/env bash
# scripts/windows-check.sh fails, and says why with Wine's own words, when Wine cannot run Windows
# programs: a loader that cannot start, and one that starts but runs no program. It runs in a
# scratch tree whose install and Windows build steps do nothing, with a stand-in Wine server.
# Usage: windows_check_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$(dirname "$0")/scratch_tree.sh"
cp "$source_dir/scripts/windows-check.sh" "$source_dir/scripts/x_display.sh" \
  "$source_dir/scripts/stage_note.sh" "$tree/scripts/"
# A loader that starts but runs nothing, and one that cannot start, in the words a broken Wine
# uses.
stand_in "$tree/scripts/install-deps.sh" "$tree/scripts/windows-package.sh" \
  "$scratch/bin/wineserver" "$scratch/idle-loader"
printf '#!/bin/sh\necho "wine: could not load ntdll.so: cannot open shared object file" >&2\nexit 1\n' \
  >"$scratch/broken-loader"
# One that first says what it set up, as Wine does in a new prefix.
printf '#!/bin/sh\necho "wine: created the configuration directory" >&2\necho "wine: could not load kernel32.dll, status c0000135" >&2\nexit 1\n' \
  >"$scratch/talkative-loader"
chmod +x "$scratch/broken-loader" "$scratch/talkative-loader"

failures=0
# expect CASE LOADER NOTE: the check fails, and its one line for the summary starts with NOTE.
expect() {
  local case=$1 loader=$2 want=$3 status=0
  : >"$scratch/note"
  env -u POROG_SKIP_WINDOWS PATH="$scratch/bin:$PATH" POROG_WINE_LOADER="$loader" POROG_STAGE_NOTE="$scratch/note" \
    timeout 120 "$tree/scripts/windows-check.sh" >"$scratch/out" 2>&1 </dev/null || status=$?
  if [ "$status" -eq 0 ] || ! grep -qF -- "$want" "$scratch/note"; then
    echo "FAIL: $case: exit code $status, summary line '$(cat "$scratch/note")'; it printed:" >&2
    sed 's/^/    /' "$scratch/out" >&2
    failures=$((failures + 1))
  fi
}
expect "a loader that cannot start" "$scratch/broken-loader" \
  "Wine cannot run Windows programs here, so no Windows test ran: making the prefix failed: wine: could not load ntdll.so"
expect "a loader that says more than its complaint" "$scratch/talkative-loader" \
  "making the prefix failed: wine: could not load kernel32.dll, status c0000135"
expect "a loader that runs nothing" "$scratch/idle-loader" \
  "Wine cannot run Windows programs here, so no Windows test ran: a trivial program printed ''"
[ "$failures" -eq 0 ]
