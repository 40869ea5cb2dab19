#!/usr/bin/env bash
# Usage: bench/staffing/classic_search.sh RUNNER
# Times the staffing search on the classic call centre (whole process, Debian hyperfine) and
# checks that its answer stays the same over ten seeds: 9 agents for 80% of the answered calls
# within 20 seconds, 10 for 80% of all offered calls.
set -eu
runner=$1
case_file=$(dirname "$0")/../../examples/callcentre.sim
for of in answered offered; do
  hyperfine -N -w 3 -r 20 "$runner $case_file --seed 1 --staff 1 --service-level 80@20 --of $of"
  for seed in 1 2 3 4 5 6 7 8 9 10; do
    "$runner" "$case_file" --seed "$seed" --staff 1 --service-level 80@20 --of "$of" | grep '^Answer'
  done | sort | uniq -c
done
