#!/usr/bin/env bash
# Runs studies with three MPI processes on this machine and checks that each prints, byte for
# byte, what the threaded run prints for the same seed.
# Usage: scripts/mpi-study-check.sh path/to/waitline-run [examples folder]
set -euo pipefail
run=$1
examples=${2:-"$(dirname "$0")/../examples"}

mpi=(mpirun --oversubscribe -np 3)
if [ "$(id -u)" -eq 0 ]; then
  # Open MPI refuses to start as root unless told twice that this is meant (the option for
  # mpirun, the variables for older versions and for the processes it starts).
  mpi+=(--allow-run-as-root)
  export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check() {
  "$run" "$@" > "$scratch/threads"
  "${mpi[@]}" "$run" "$@" > "$scratch/mpi"
  if ! cmp -s "$scratch/threads" "$scratch/mpi"; then
    echo "MPI and threads differ for: $*" >&2
    diff "$scratch/threads" "$scratch/mpi" >&2 || true
    exit 1
  fi
  echo "same bytes: $*"
}

check "$examples/bank.sim" --seed 11 --replications 25
check "$examples/helpdesk.sim" --seed 12 --replications 7 --format json
check "$examples/bank.sim" "$examples/helpdesk.sim" --runtime 480 --seed 13 --replications 8 --compare --format csv
check "$examples/clinic.sim" --seed 14 --precision 0.05 --max-replications 60

# Without --seed every process must use the one seed the report prints, so that giving that
# seed repeats the study.
"${mpi[@]}" "$run" "$examples/bank.sim" --replications 6 > "$scratch/mpi"
seed=$(sed -n 's/^Seed: //p' "$scratch/mpi")
if [ -z "$seed" ]; then
  echo "MPI run without --seed printed no seed" >&2
  exit 1
fi
"$run" "$examples/bank.sim" --replications 6 --seed "$seed" > "$scratch/threads"
if ! cmp -s "$scratch/threads" "$scratch/mpi"; then
  echo "MPI without --seed is not repeated by its printed seed $seed" >&2
  diff "$scratch/threads" "$scratch/mpi" >&2 || true
  exit 1
fi
echo "same bytes: the seed an MPI run chose repeats it"
