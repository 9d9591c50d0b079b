#!/usr/bin/env bash
# Builds the fuzzers of the record reader and of the container's inflater with clang and runs each
# for a bounded time (FUZZ_SECONDS, 60 by default) on a copy of its seeds, so the committed seeds
# never change. The inflater's seeds are small zlib streams made here.
# Exits non-zero when the fuzzer finds a crash, a leak or a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target record_fuzz inflate_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/record" "$work/inflate"
cp fuzz/corpus/record/* "$work/record"/
# Two bytes of read sizes, then a stream: stored, fast and best compression, a full flush inside,
# a long run of zeros like a font's padding, a preset dictionary, and a cut one.
python3 - "$work/inflate" <<'PY'
import sys, zlib
text = b"yi er san si wu liu qi ba jiu shi " * 40 + bytes(range(256)) * 4
def flushed(data):
    c = zlib.compressobj(6)
    return c.compress(data[:700]) + c.flush(zlib.Z_FULL_FLUSH) + c.compress(data[700:]) + c.flush()
def with_dictionary(data):
    c = zlib.compressobj(6, zdict=b"san si wu")
    return c.compress(data) + c.flush()
seeds = [zlib.compress(text, 0), zlib.compress(text, 1), zlib.compress(text, 9), flushed(text),
         zlib.compress(bytes(20000) + b"end", 9), with_dictionary(text), zlib.compress(text, 6)[:-9]]
for i, stream in enumerate(seeds):
    with open(f"{sys.argv[1]}/seed{i}", "wb") as out:
        out.write(bytes([0x9C, 0x3A]) + stream)
PY
mkdir -p "$build/fuzz-artifacts"

for target in record inflate; do
  echo "Running ${target}_fuzz for ${seconds} s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/" "$work/$target"
done
