#!/usr/bin/env bash
# Builds the record reader's fuzzer with clang and runs it for a bounded time (FUZZ_SECONDS,
# 60 by default) on a copy of the seed corpus, so the committed seeds never change.
# Exits non-zero when the fuzzer finds a crash, a leak or a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target record_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/record/* "$work"/
mkdir -p "$build/fuzz-artifacts"

echo "Fuzzing the record reader for ${seconds} s"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/fuzz/record_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$build/fuzz-artifacts/" "$work"
