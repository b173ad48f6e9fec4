#!/usr/bin/env bash
# Builds the readers' fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it over a fixed number of inputs grown from the seed corpus in tests/fuzz/corpus, with a
# fixed seed so that a run can be repeated. New inputs go to a scratch folder; the tree is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${POROG_FUZZ_RUNS:-1000000}
case "$runs" in
  '' | *[!0-9]*) echo "POROG_FUZZ_RUNS must be a whole number of inputs, not '$runs'" >&2; exit 2 ;;
esac

cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "=== readers fuzz: $runs inputs ==="
build-fuzz/readers_fuzz -runs="$runs" -seed=1 -max_len=512 -timeout=10 -max_total_time=600 -artifact_prefix=build-fuzz/ \
  -print_final_stats=1 "$scratch" tests/fuzz/corpus 2>"$scratch.log" || {
  tail -40 "$scratch.log"
  rm -f "$scratch.log"
  exit 1
}
grep -E '^(Done|stat::number_of_executed_units)' "$scratch.log"
executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch.log")
rm -f "$scratch.log"
if [ "${executed:-0}" -lt "$runs" ]; then
  echo "the fuzz run stopped after $executed of $runs inputs" >&2
  exit 1
fi
