#!/usr/bin/env bash
# Runs studies with two to five MPI processes on this machine and checks that each prints, byte
# for byte, what the threaded run prints for the same seed.
# Usage: scripts/mpi-study-check.sh path/to/waitline-run [examples folder]
set -euo pipefail
run=$1
examples=${2:-"$(dirname "$0")/../examples"}

mpi=(mpirun --oversubscribe)
if [ "$(id -u)" -eq 0 ]; then
  # Open MPI refuses to start as root unless told twice that this is meant (the option for
  # mpirun, the variables for older versions and for the processes it starts).
  mpi+=(--allow-run-as-root)
  export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# check [-np N] ARGS...: the report of ARGS, threads against N (3) MPI processes.
check() {
  local np=3
  if [ "$1" = -np ]; then np=$2; shift 2; fi
  "$run" "$@" > "$scratch/threads"
  "${mpi[@]}" -np "$np" "$run" "$@" > "$scratch/mpi"
  if ! cmp -s "$scratch/threads" "$scratch/mpi"; then
    echo "MPI ($np processes) and threads differ for: $*" >&2
    diff "$scratch/threads" "$scratch/mpi" >&2 || true
    exit 1
  fi
  echo "same bytes ($np processes): $*"
}

check "$examples/bank.sim" --seed 11 --replications 25
check "$examples/helpdesk.sim" --seed 12 --replications 7 --format json
check "$examples/bank.sim" "$examples/helpdesk.sim" --runtime 480 --seed 13 --replications 8 --compare --format csv
check "$examples/clinic.sim" --seed 14 --precision 0.05 --max-replications 60

# The processes take replications as their threads come free, so they end up with unequal
# shares: one thread each, batches that do not divide by the processes, more processes than
# replications, a precision study's growing batches.
check "$examples/bank.sim" --seed 15 --replications 13 --threads 1 --format csv
check -np 5 "$examples/helpdesk.sim" --seed 16 --replications 3 --threads 1
check -np 4 "$examples/helpdesk.sim" --seed 17 --precision 0.03 --max-replications 400 --threads 1 \
  --format json
check -np 2 "$examples/bank.sim" --seed 18 --replications 1

# Replication 1 keeps the detail list, whichever process comes first.
"$run" "$examples/bank.sim" --seed 19 --replications 9 --threads 1 \
  --details "$scratch/threads.csv" > /dev/null
"${mpi[@]}" -np 3 "$run" "$examples/bank.sim" --seed 19 --replications 9 --threads 1 \
  --details "$scratch/mpi.csv" > /dev/null
if ! cmp -s "$scratch/threads.csv" "$scratch/mpi.csv"; then
  echo "MPI and threads wrote different detail lists" >&2
  exit 1
fi
echo "same bytes: the detail list of a study"

# The studies of many versions of a case spread their replications too.
check "$examples/callcentre.sim" --seed 20 --replications 7 --threads 1 --target 0.3333 \
  --sweep 'Server  1A.Agents=8..10' --format csv
check -np 4 "$examples/callcentre.sim" --seed 21 --staff 1 --service-level 80@20 --of offered \
  --max-abandon 5% --threads 1 --format json
check "$examples/callcentre-day.sim" --seed 22 --staff 1 --staff-by-hour --service-level 80@20 \
  --staff-rounds 3 --staff-replications 40 --threads 2
check "$examples/callcentre-day.sim" --seed 23 --staff 1 --service-level 80@20 \
  --roster '6-14;10-18;14-22;22-6' --hourly-need 1,1,1,1,1,1,3,3,9,9,14,14,11,11,13,13,13,8,8,5,5,5,3,3 \
  --replications 11 --threads 1 --format csv

# Without --seed every process must use the one seed the report prints, so that giving that
# seed repeats the study.
"${mpi[@]}" -np 3 "$run" "$examples/bank.sim" --replications 6 > "$scratch/mpi"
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
