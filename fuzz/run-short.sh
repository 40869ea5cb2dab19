#!/bin/sh
# Builds the case file reader's fuzz target with clang and runs it for a short while
# (FUZZ_SECONDS, 60 by default). Exits non-zero when the fuzzer finds a crash, hang or leak.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DWAITLINE_CORE_ONLY=ON -DWAITLINE_FUZZ=ON >/dev/null
cmake --build "$build" --target case_reader_fuzz

# Start from the shipped examples; new finds go to a scratch corpus, not into the repository.
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
cp "$root"/examples/*.sim "$corpus"/ 2>/dev/null || true
cd "$build"
exec ./fuzz/case_reader_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 "$corpus"
