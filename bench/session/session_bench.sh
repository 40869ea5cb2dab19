#!/usr/bin/env bash
# The run session's figures, best of three where it says so:
#   bench/session/session_bench.sh [build folder] [waitline-run to compare with]
# - the batch runner as a whole process on M/M/2 at utilisation 0.9, with and without give-ups,
#   10^7 jobs (hyperfine, Debian package hyperfine: three runs, side by side with the second
#   binary when one is given), and its time and peak memory at 10^8 jobs (/usr/bin/time -v);
# - the desktop program's Run command offscreen on the same 10^7 jobs;
# - 64 replications of 10^6 jobs on 1 and 8 threads.
set -euo pipefail
command -v hyperfine >/dev/null || { echo "session_bench: needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
before=${2:-}
run=$build/cli/waitline-run
peer=$here/../peer
# 1.8 arrivals per minute: 5,555,556 minutes make 10^7 jobs.
for case in mm2 mm2-giveup; do
  args="$peer/$case.sim --seed 1 --runtime 5555556"
  echo "== $case, 10^7 jobs"
  if [ -n "$before" ]; then
    hyperfine --runs 3 --output null "$before $args" "$run $args"
  else
    hyperfine --runs 3 --output null "$run $args"
  fi
  echo "== $case, 10^8 jobs"
  /usr/bin/time -v "$run" "$peer/$case.sim" --seed 1 --runtime 55555556 2>&1 |
    grep -E "finished jobs|Elapsed \(wall clock\)|Maximum resident set size"
done
echo "== desktop Run command, 10^7 jobs"
for i in 1 2 3; do "$build/bench/session/desktop_run_bench" "$peer/mm2.sim" 5555556; done
echo "== replications, 64 x 10^6 jobs"
"$build/bench/session/replications_bench" "$peer/mm2.sim" 64 555556 1 8
