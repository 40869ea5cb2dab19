#!/usr/bin/env bash
# Sets up what is missing, builds the desktop program and starts it. Only what the program needs
# is installed and built (no test toolchain); a build folder that is configured already is
# used as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --program
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAITLINE_TESTS=OFF
fi
cmake --build build --parallel --target waitline
exec build/app/waitline "$@"
