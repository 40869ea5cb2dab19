#!/usr/bin/env bash
# Replication speed-up of the batch runner: one study of R replications on 1, 2, 4, 8 and all
# hardware threads, and on 3 MPI processes of one thread each on this machine; best of three
# wall-clock times each, side by side in one sitting.
# Usage: bench/studies/replication_speedup.sh build/cli/waitline-run [case.sim] [R] [run length]
set -euo pipefail
run=$1
case=${2:-"$(dirname "$0")/../../examples/bank.sim"}
replications=${3:-64}
runtime=${4:-400000}
all=$(nproc)

mpi=(mpirun --oversubscribe -np 3)
if [ "$(id -u)" -eq 0 ]; then
  mpi+=(--allow-run-as-root)
  export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
fi

best() {
  local best_time=""
  for _ in 1 2 3; do
    local start end took
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    took=$(echo "$end - $start" | bc -l)
    if [ -z "$best_time" ] || (( $(echo "$took < $best_time" | bc -l) )); then best_time=$took; fi
  done
  echo "$best_time"
}

args=("$case" --seed 1 --replications "$replications" --runtime "$runtime")
one=$(best "$run" "${args[@]}" --threads 1)
printf '| workers | time (s) | speed-up | efficiency |\n|---|---|---|---|\n'
printf '| 1 thread | %.2f | 1.00 | 1.00 |\n' "$one"
for threads in 2 4 8 "$all"; do
  t=$(best "$run" "${args[@]}" --threads "$threads")
  printf '| %s threads | %.2f | %.2f | %.2f |\n' "$threads" "$t" "$(echo "$one / $t" | bc -l)" \
    "$(echo "$one / $t / $threads" | bc -l)"
done
if command -v mpirun > /dev/null; then
  t=$(best "${mpi[@]}" "$run" "${args[@]}" --threads 1)
  printf '| 3 MPI processes, 1 thread each | %.2f | %.2f | %.2f |\n' "$t" "$(echo "$one / $t" | bc -l)" \
    "$(echo "$one / $t / 3" | bc -l)"
fi
