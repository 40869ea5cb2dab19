#!/usr/bin/env bash
# Usage: bench/staffing/roster.sh RUNNER [THREADS]
# Times the roster of a day round the clock (whole process, Debian hyperfine): the cheapest
# roster of four shift patterns for the hourly need of examples/callcentre-day.sim, and its
# check by simulation, a week of calls a replication, on THREADS threads (default 8).
set -eu
runner=$1
threads=${2:-8}
case_file=$(dirname "$0")/../../examples/callcentre-day.sim
need=1,1,1,1,1,1,3,3,9,9,14,14,11,11,13,13,13,8,8,5,5,5,3,3
for replications in 20 200; do
  hyperfine -N -w 2 -r 10 "$runner $case_file --seed 1 --staff 1 --service-level 80@20 --roster 6-14;10-18;14-22;22-6 --hourly-need $need --threads $threads --replications $replications"
done
"$runner" "$case_file" --seed 1 --staff 1 --service-level 80@20 --roster '6-14;10-18;14-22;22-6' \
  --hourly-need "$need" --threads "$threads" | grep -E '^(Total|Cost|Hours)'
