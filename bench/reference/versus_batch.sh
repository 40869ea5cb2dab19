#!/usr/bin/env bash
# The batch runner against the plain streaming program for M/M/2 at utilisation 0.9, 10^7 jobs,
# whole processes side by side (hyperfine, three runs each, best of three):
#   bench/reference/versus_batch.sh REFERENCE-PROGRAM WAITLINE-RUN [MORE-WAITLINE-RUN ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
reference=$1
shift
case=$here/../peer/mm2.sim
json=$(mktemp)
trap 'rm -f "$json"' EXIT
commands=(-n reference "$reference 5555556 1")
i=0
for runner in "$@"; do
  i=$((i + 1))
  commands+=(-n "runner$i" "$runner $case --seed 1 --runtime 5555556")
done
hyperfine --runs 3 --warmup 1 -N --export-json "$json" --style none "${commands[@]}"
python3 -c '
import json, sys
data = json.load(open(sys.argv[1]))
best = {r["command"]: min(r["times"]) for r in data["results"]}
ref = best["reference"]
for name, t in best.items():
    print("%-10s best %.3f s, speed %.3f of the reference" % (name, t, ref / t))
' "$json"
