#!/usr/bin/env bash
# The engine alone, side by side with another build, as whole processes: engine_loop of each
# case, best of three with hyperfine (the two builds alternate), and the peak resident memory
# of one run each with /usr/bin/time -v.
#   bench/engine/side_by_side.sh NEW-engine_loop OLD-engine_loop [JOBS]   (default 10^7)
set -euo pipefail
new=$1
old=$2
jobs=${3:-1e7}
json=$(mktemp)
trap 'rm -f "$json"' EXIT
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }
for case in mm2 mm2-giveup wide overloaded; do
  hyperfine --runs 3 --warmup 0 -N --export-json "$json" --style none \
    -n new "$new $case $jobs free" -n old "$old $case $jobs free" >/dev/null
  python3 -c '
import json, sys
data = json.load(open(sys.argv[2]))
best = {r["command"]: min(r["times"]) for r in data["results"]}
print("%-11s new %.3f s, old %.3f s, ratio %.3f" % (sys.argv[1], best["new"], best["old"],
                                                    best["new"] / best["old"]), end="")
' "$case" "$json"
  echo ", peak new $(peak "$new" "$case" "$jobs" free) KiB, old $(peak "$old" "$case" "$jobs" free) KiB"
done
