#!/usr/bin/env bash
# Balance of a study over MPI processes against threads, side by side in one sitting: one study
# of R replications on 1 thread, on N threads of one process, and on N MPI processes of one
# thread each on this machine, for each N given; best of three wall-clock times of the whole
# process each, the threads and the processes taking turns. Efficiency is T1 / (N * TN). The
# MPI rows are also given without the start-up of the job (mpirun starting N processes that set
# up MPI and run a study of no length), which no way of spreading the replications can save.
# With BUSY_CORE=C in the environment a loop of its own keeps core C busy all along, and the N
# workers are pinned to cores 0 to N-1 (the threads by taskset, the processes by mpirun
# --bind-to core), so that with C below N one worker has half a core; the single thread runs
# on core N.
# Usage: bench/studies/mpi_balance.sh build/cli/waitline-run-mpi [case.sim] [R] [run length] [N...]
# (defaults: bench/peer/mm2.sim, 64 replications of about 10^6 jobs each, N = 4 8)
set -euo pipefail
run=$1
case=${2:-"$(dirname "$0")/../peer/mm2.sim"}
replications=${3:-64}
runtime=${4:-555556}
shift $(($# < 4 ? $# : 4))
workers=("$@")
[ ${#workers[@]} -gt 0 ] || workers=(4 8)

mpi=(mpirun --oversubscribe)
if [ "$(id -u)" -eq 0 ]; then
  mpi+=(--allow-run-as-root)
  export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
fi

busy=${BUSY_CORE:-}
pin_one=() pin_threads=() pin_processes=()
if [ -n "$busy" ]; then
  taskset -c "$busy" bash -c 'while :; do :; done' &
  hog=$!
  trap 'kill "$hog"' EXIT
  echo "core $busy kept busy"
fi

# Wall-clock seconds of one run of the command.
took() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
least() { if [ -z "$1" ] || (($(echo "$2 < $1" | bc -l))); then echo "$2"; else echo "$1"; fi; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
args=("$case" --seed 1 --replications "$replications" --runtime "$runtime")
one=""
[ -z "$busy" ] || pin_one=(taskset -c "${workers[0]}")
for _ in 1 2 3; do one=$(least "$one" "$(took "${pin_one[@]}" "$run" "${args[@]}" --threads 1)"); done
printf '| workers | time (s) | efficiency | MPI start-up (s) | efficiency without it |\n'
printf '|---|---|---|---|---|\n'
printf '| 1 thread | %.2f | 1.00 | | |\n' "$one"
for n in "${workers[@]}"; do
  # Threads and processes in turn, so that a change in the machine's load falls on both.
  threads="" processes="" start=""
  if [ -n "$busy" ]; then
    pin_threads=(taskset -c "0-$((n - 1))")
    pin_processes=(--bind-to core --map-by core)
  fi
  for _ in 1 2 3; do
    threads=$(least "$threads" "$(took "${pin_threads[@]}" "$run" "${args[@]}" --threads "$n")")
    processes=$(least "$processes" "$(took "${mpi[@]}" "${pin_processes[@]}" -np "$n" "$run" \
      "${args[@]}" --threads 1)")
    start=$(least "$start" "$(took "${mpi[@]}" "${pin_processes[@]}" -np "$n" "$run" "$case" --seed 1 \
      --replications "$n" --runtime 1 --threads 1)")
  done
  printf '| %s threads | %.2f | %.2f | | |\n' "$n" "$threads" "$(echo "$one / $threads / $n" | bc -l)"
  printf '| %s MPI processes | %.2f | %.2f | %.2f | %.2f |\n' "$n" "$processes" \
    "$(echo "$one / $processes / $n" | bc -l)" "$start" \
    "$(echo "$one / ($processes - $start) / $n" | bc -l)"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
