#!/usr/bin/env bash
# A test program that cannot list its tests fails by name, NAME.lists_its_tests, and the other
# programs' tests still run; every program, listed or run, has an XDG_RUNTIME_DIR of its own.
# A scratch project with two stand-ins for GoogleTest programs, one of which exits 127 at once,
# as a program does whose libraries are missing.
# Usage: test_listing_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/src"
cat >"$scratch/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(listing LANGUAGES CXX)
enable_testing()
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
include("$source_dir/tests/discover_tests.cmake")
add_executable(starts program.cpp)
add_executable(cannot_start program.cpp)
target_compile_definitions(cannot_start PRIVATE CANNOT_START)
porog_discover_tests(starts)
porog_discover_tests(cannot_start)
CMAKE
# Lists "Runtime.IsPrivate" as GoogleTest would; the test passes if XDG_RUNTIME_DIR is a folder
# only its owner may enter. Listing without one warns, as Qt does.
cat >"$scratch/src/program.cpp" <<'CPP'
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
int main(int argc, char **argv) {
#ifdef CANNOT_START
    return 127;
#endif
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (argc > 1 && std::strcmp(argv[1], "--gtest_list_tests") == 0) {
        if (!runtime) std::fprintf(stderr, "XDG_RUNTIME_DIR not set\n");
        std::printf("Runtime.\n  IsPrivate\n");
        return 0;
    }
    struct stat folder;
    return runtime && stat(runtime, &folder) == 0 && S_ISDIR(folder.st_mode) &&
                   (folder.st_mode & 0777) == 0700 ? 0 : 1;
}
CPP
cmake -S "$scratch/src" -B "$scratch/build" -G Ninja >"$scratch/configure.log" 2>&1 &&
  cmake --build "$scratch/build" >>"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; exit 1; }

failures=0
fail() {
  echo "FAIL: $1; CTest printed:" >&2
  sed 's/^/    /' "$scratch/ctest.log" >&2
  failures=$((failures + 1))
}
for run in first again; do
  status=0
  env -u XDG_RUNTIME_DIR ctest --test-dir "$scratch/build" >"$scratch/ctest.log" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "$run run: CTest passed with a program that cannot start"
  failed=$(sed 's/^[0-9]*://' "$scratch/build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)
  [ "$failed" = cannot_start.lists_its_tests ] ||
    fail "$run run: the failed tests were '$failed', not cannot_start.lists_its_tests"
  grep -q 'Runtime.IsPrivate .*Passed' "$scratch/ctest.log" ||
    fail "$run run: the other program's test did not run and pass in a private runtime folder"
  ! grep -q 'XDG_RUNTIME_DIR not set' "$scratch/ctest.log" || fail "$run run: listed without a runtime folder"
done
[ "$failures" -eq 0 ]
