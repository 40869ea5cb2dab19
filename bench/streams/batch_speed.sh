#!/usr/bin/env bash
# The batch runner's time as a whole process at 10^7 jobs, side by side with another build:
#   bench/streams/batch_speed.sh NEW-waitline-run OLD-waitline-run
# M/M/2 at utilisation 0.9 with and without give-ups, and the same with Gamma process times
# (CV 0.5), which draw from the normal sampler; hyperfine, three runs of each, one after the other.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
new=$1
old=$2
peer=$here/../peer
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
gamma=$scratch/mm2-gamma.sim
json=$scratch/times.json
sed -e 's/^ProcessDist=Exponential/ProcessDist=Gamma\nProcessCV=0.5/' "$peer/mm2.sim" >"$gamma"
# 1.8 arrivals per minute: 5,555,556 minutes make 10^7 jobs.
for case in "$peer/mm2.sim" "$peer/mm2-giveup.sim" "$gamma"; do
  args="$case --seed 1 --runtime 5555556"
  hyperfine --runs 3 --warmup 0 -N --export-json "$json" --style none \
    -n new "$new $args" -n old "$old $args"
  python3 -c '
import json, sys
data = json.load(open(sys.argv[2]))
best = {r["command"]: min(r["times"]) for r in data["results"]}
# The mean processor time in user mode as well: on a busy machine it varies less than the clock.
user = {r["command"]: r["user"] for r in data["results"]}
print("%s: new best %.3f s, old best %.3f s, ratio %.3f; user time %.3f s against %.3f s, ratio %.3f"
      % (sys.argv[1], best["new"], best["old"], best["new"] / best["old"], user["new"], user["old"],
         user["new"] / user["old"]))
' "$(basename "$case")" "$json"
done
