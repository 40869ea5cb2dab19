#!/usr/bin/env bash
# Usage: bench/staffing/by_hour_search.sh RUNNER
# Times the staffing search by hour of day on a large call centre whose 24 hours each have a
# rate of their own (whole process on 8 threads, Debian hyperfine), and prints the plan it
# settles on for three seeds.
set -eu
runner=$1
case_file=$(dirname "$0")/day_profile.sim
args="--staff 1 --staff-by-hour --service-level 80@20 --threads 8"
hyperfine -N -w 1 -r 5 "$runner $case_file --seed 1 $args"
for seed in 1 2 3; do
  "$runner" "$case_file" --seed "$seed" $args | grep -E '^(Rounds|Replications|Requirement|Agent-hours)'
done
