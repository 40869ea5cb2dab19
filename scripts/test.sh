#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test:
#   0. the sources' layout (scripts/check-format.sh) and the direction of the includes between
#      the folders (scripts/check-includes.sh), before anything is built,
#   1. the whole program and its tests (widget tests run headless),
#   2. the toolkit-free libraries again under AddressSanitizer and UndefinedBehaviorSanitizer,
#   3. a short fuzz run of the case-file reader,
#   4. the program installed into a temporary folder and packaged (scripts/install-test.sh).
# Step 1 includes studies run over two to five MPI processes, compared byte for byte with threads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

scripts/check-format.sh
scripts/check-includes.sh

# The tests are switched on explicitly: scripts/run.sh may have configured the folder without.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAITLINE_TESTS=ON
cmake --build build --parallel "$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs")
# Studies spread over MPI processes on this machine must print what the threaded run prints.
# (waitline-run-mpi is built only where MPI is installed.)
if [ -x build/cli/waitline-run-mpi ]; then
  scripts/mpi-study-check.sh build/cli/waitline-run-mpi examples
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWAITLINE_CORE_ONLY=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake --build build-asan --parallel "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure --parallel "$jobs")

if [ -x fuzz/run-short.sh ]; then
  fuzz/run-short.sh
fi

scripts/install-test.sh build
echo "All tests passed."
