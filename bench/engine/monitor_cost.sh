#!/usr/bin/env bash
# What the monitor interface costs the event loop, in instructions counted by callgrind (exact
# and repeatable, unlike times on a shared machine). Three builds of engine_loop run the same
# case: the engine as it is with no subscriber, the same with one subscriber that does nothing,
# and a copy of the engine with the monitor calls taken out of the source.
#   bench/engine/monitor_cost.sh [CASE] [JOBS]     (defaults: mm2-giveup 200000; needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/../.."
case_name=${1:-mm2-giveup}
jobs=${2:-200000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() {  # build <source root> <output>
  g++ -std=c++20 -O2 -g -DNDEBUG -I"$1" "$1"/bench/engine/EngineLoop.cpp "$1"/engine/*.cpp \
    "$1"/platform/AsciiText.cpp -o "$2"
}
build . "$work/loop"
mkdir -p "$work/src"
cp -r engine platform bench "$work/src/"
# The monitor calls live in one place, TSim::Tell (engine/Sim.h); compile it to nothing.
sed -i 's/if constexpr (Told) {/if constexpr (false) {/' "$work/src/engine/Sim.h"
grep -q 'if constexpr (false) {' "$work/src/engine/Sim.h"
build "$work/src" "$work/loop-without"

count() {  # count <binary> [args]: instructions of TSim::Run
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" --toggle-collect='TSim::Run(double)' \
    "$@" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
without=$(count "$work/loop-without" "$case_name" "$jobs" free)
none=$(count "$work/loop" "$case_name" "$jobs" free)
idle=$(count "$work/loop" "$case_name" "$jobs" free monitor)
echo "case $case_name, $jobs jobs, instructions in TSim::Run:"
printf '  monitor calls compiled out: %12d (%.1f per job)\n' "$without" "$(echo "$without / $jobs" | bc -l)"
printf '  no subscriber:              %12d (%+d for the whole run)\n' "$none" "$((none - without))"
printf '  one idle subscriber:        %12d (%+.1f per job)\n' "$idle" "$(echo "($idle - $without) / $jobs" | bc -l)"
