#!/usr/bin/env bash
# Sets up what is missing, builds Waitline and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel --target waitline
exec build/app/waitline "$@"
