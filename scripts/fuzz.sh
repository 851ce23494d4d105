#!/usr/bin/env bash
# Builds the solution program's argument-check fuzz target with clang's
# libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer on) and runs it
# for a bounded time, keeping what it learns in a corpus folder.
#   scripts/fuzz.sh [seconds]      (default: 60; FUZZ_BUILD, JOBS)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-2}

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DKAVRO_FUZZ=ON
cmake --build "$build" -j "$jobs" --target fuzz_arguments

corpus="$build/corpus"
mkdir -p "$corpus"
# A few well-formed and near-miss command lines to start from (arguments
# are separated by zero bytes in the fuzzer's input).
for seed in 3 4 5 6 2 7 33 " 4" "4 " "+4" "-3" "٣" "3\0003" "\0"; do
  printf -- "$seed" > "$corpus/seed-$(printf -- "%s" "$seed" | od -An -tx1 | tr -d " \n")"
done
exec "./$build/fuzz_arguments" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus"
