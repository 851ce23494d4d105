#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on) and runs it. Fails when a
# test fails or when any sanitizer report was written, also by a program
# that a test starts (the game, the solution program) and whose own output
# the test does not show.
#   scripts/test-sanitize.sh [build folder]      (default: build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
jobs=${JOBS:-2}

cmake -S . -B "$build" -DKAVRO_SANITIZE=ON ${CMAKE_FLAGS:-}
cmake --build "$build" -j "$jobs"

reports="$PWD/$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Every report goes to a file of its own (log_path.<pid>), collected below.
# UBSan is built with -fno-sanitize-recover: its first report ends the program.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
# Leaks of third-party libraries only; each entry says why (see the file).
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"

status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?

shopt -s nullglob
found=("$reports"/*)
if [ ${#found[@]} -gt 0 ]; then
  echo "test-sanitize: ${#found[@]} sanitizer report(s):" >&2
  for f in "${found[@]}"; do
    echo "==== $f" >&2
    cat "$f" >&2
  done
  status=1
fi
if [ "$status" -eq 0 ]; then
  echo "test-sanitize: every test passed, no sanitizer report."
fi
exit "$status"
