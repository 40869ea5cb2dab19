#!/usr/bin/env bash
# The overloaded two-class Class first case (the B line grows without bound) through the batch
# runner at 10^5, 10^6 and 10^7 finished jobs, whole processes, best of three by wall time:
# the time per decade of jobs and the bytes per job still waiting at the end (the growth of the
# peak resident memory from 10^6 to 10^7 jobs over the growth of the waiting jobs).
#   bench/streams/overloaded_scaling.sh WAITLINE-RUN [MORE-WAITLINE-RUN ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case=$here/overloaded.sim
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# 1.25 jobs finish per minute.
for runner in "$@"; do
  for runtime in 80000 800000 8000000; do
    for run in 1 2 3; do
      /usr/bin/time -f "%e %M" -o "$scratch/time" "$runner" "$case" --seed 1 --runtime $runtime \
        --format json >"$scratch/out.json"
      python3 -c '
import json, sys
doc = json.load(open(sys.argv[1]))
waiting = sum(f["value"] for f in doc["figures"] if f["table"] == "job_counts" and f["id"] == "waiting")
seconds, kib = open(sys.argv[2]).read().split()
print(sys.argv[3], sys.argv[4], seconds, int(kib) * 1024, int(waiting))
' "$scratch/out.json" "$scratch/time" "$runner" "$runtime" >>"$scratch/all"
    done
  done
done
python3 -c '
import sys
rows = [l.split() for l in open(sys.argv[1])]
for runner in dict.fromkeys(r[0] for r in rows):
    best = {}
    for r in rows:
        if r[0] != runner: continue
        t, mem, wait = float(r[2]), int(r[3]), int(r[4])
        if r[1] not in best or t < best[r[1]][0]: best[r[1]] = (t, mem, wait)
    t5, t6, t7 = best["80000"][0], best["800000"][0], best["8000000"][0]
    (_, m6, w6), (_, m7, w7) = best["800000"], best["8000000"]
    print("%s: %.3f s, %.3f s, %.3f s at 10^5, 10^6, 10^7 jobs; %.2fx and %.2fx per decade; "
          "peak %.0f MB at 10^7 jobs, %.1f B per waiting job"
          % (runner, t5, t6, t7, t6 / t5, t7 / t6, m7 / 1e6, (m7 - m6) / (w7 - w6)))
' "$scratch/all"
