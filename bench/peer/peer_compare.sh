#!/usr/bin/env bash
# Runs peer_compare.py with a Python that sees Debian's python3-simpy (SimPy 2).
# Usage: bench/peer/peer_compare.sh [path/to/waitline-run]
set -euo pipefail
here=$(dirname "$0")
for python in python3 /usr/bin/python3; do
  if command -v "$python" >/dev/null && "$python" -c 'import SimPy.Simulation' 2>/dev/null; then
    exec "$python" "$here/peer_compare.py" "$@"
  fi
done
echo "peer_compare: SimPy 2 is missing; install Debian's python3-simpy (sudo apt-get install python3-simpy)." >&2
exit 1
