#!/usr/bin/env bash
# Builds the readers' fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it over a fixed number of inputs grown from the seed corpus in tests/fuzz/corpus, with
# fixed seeds so that a run can be repeated. New inputs go to a scratch folder; the tree is only
# read.
#
# The inputs are run in ten parts, one after another on the growing corpus, each with its own
# seed, so that the run can show how far it is (libFuzzer itself reports only at powers of two).
# libFuzzer's output goes to build-fuzz/fuzz.log.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${POROG_FUZZ_RUNS:-1000000}
case "$runs" in
  '' | *[!0-9]*) echo "POROG_FUZZ_RUNS must be a whole number of inputs, not '$runs'" >&2; exit 2 ;;
esac

cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"

parts=10
[ "$runs" -ge "$parts" ] || parts=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=build-fuzz/fuzz.log
: >"$log"
echo "Fuzzing the readers with $runs inputs in $parts parts"
# Part k of the run, as "[k/parts]" lines for the progress; each part stops within ten minutes.
run_parts() {
  local part each
  for ((part = 1; part <= parts; part++)); do
    each=$((runs / parts))
    [ "$part" -lt "$parts" ] || each=$((runs - (parts - 1) * (runs / parts)))
    echo "[$((part - 1))/$parts] part $part: $each inputs, seed $part"
    build-fuzz/readers_fuzz -runs="$each" -seed="$part" -max_len=512 -timeout=10 \
      -max_total_time=600 -artifact_prefix=build-fuzz/ -print_final_stats=1 "$scratch" \
      tests/fuzz/corpus || return
  done
  echo "[$parts/$parts] done"
}
export -f run_parts
export runs parts scratch
. scripts/stage_note.sh
scripts/ninja_progress.sh "readers fuzz" "$log" -- bash -c run_parts ||
  { stage_note "libFuzzer found a fault or stopped; see $log"; exit 1; }
executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{ n += $1 } END { print n + 0 }')
echo "$executed inputs run ($(grep -c '^Done' "$log") parts done)"
if [ "$executed" -lt "$runs" ]; then
  echo "the fuzz run stopped after $executed of $runs inputs" >&2
  stage_note "the fuzz run stopped after $executed of $runs inputs"
  exit 1
fi
