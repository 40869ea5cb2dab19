"""Finished jobs per second of waitline-run and of SimPy 2 on the same M/M/2 model.

The model: arrivals at rate 1.8, two servers at rate 1 (utilisation 0.9), first come first
served, once with nobody giving up and once with jobs giving up after waiting 5 time units
(mm2.sim and mm2-giveup.sim beside this script). waitline-run is timed as a whole process
(start-up, reading the case, the run and all four result tables); SimPy only for its simulate()
call. Both count served jobs plus jobs that gave up.

Usage: peer_compare.py [path/to/waitline-run]     (default: build/cli/waitline-run)
This script installs nothing. SimPy 2 comes with Debian's python3-simpy package:
    sudo apt-get install python3-simpy
(run the script with the system's /usr/bin/python3, which sees that package).
"""
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WAITLINE_LENGTH = 1_000_000  # about 1.8 million finished jobs
SIMPY_LENGTH = 50_000        # about 90 thousand finished jobs
MODELS = [("M/M/2, utilisation 0.9, no give-ups", "mm2.sim", None),
          ("M/M/2, utilisation 0.9, give-ups after 5", "mm2-giveup.sim", 5.0)]


def waitline(program, case, replications=1):
    """Jobs per second of one waitline-run process (best of three)."""
    args = [program, os.path.join(HERE, case), "--seed", "42", "--runtime",
            str(WAITLINE_LENGTH), "--format", "json"]
    if replications > 1:
        args += ["--replications", str(replications), "--threads", str(replications)]
    best = None
    for _ in range(3):
        start = time.perf_counter()
        out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
        seconds = time.perf_counter() - start
        result = json.loads(out)
        if replications > 1:
            jobs = sum(run["finishedJobs"] for run in result["runs"])
        else:
            jobs = result["jobDetails"]["jobs"]
        rate = jobs / seconds
        best = rate if best is None else max(best, rate)
    return best


def simpy(patience):
    import mm2_simpy
    best = None
    for seed in (1, 2, 3):
        start = time.perf_counter()
        jobs = mm2_simpy.run(SIMPY_LENGTH, patience, seed)
        rate = jobs / (time.perf_counter() - start)
        best = rate if best is None else max(best, rate)
    return best


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/cli/waitline-run"
    if not os.access(program, os.X_OK):
        sys.exit(f"peer_compare: '{program}' is not an executable; build waitline-run first "
                 "(cmake --build build --target waitline-run) or give its path.")
    try:
        import SimPy.Simulation  # noqa: F401
    except ImportError:
        sys.exit("peer_compare: SimPy 2 is not available to this Python; install Debian's "
                 "python3-simpy (sudo apt-get install python3-simpy) and run the script with "
                 "/usr/bin/python3.")
    sys.path.insert(0, HERE)
    cores = os.cpu_count() or 1
    print(f"| model | waitline-run, one run | SimPy 2 | ratio | waitline-run, {cores} "
          f"replications on {cores} threads | ratio |")
    print("|---|---|---|---|---|---|")
    for name, case, patience in MODELS:
        ours = waitline(program, case)
        parallel = waitline(program, case, cores) if cores > 1 else ours
        theirs = simpy(patience)
        print(f"| {name} | {ours / 1e6:.2f} M jobs/s | {theirs / 1e3:.1f} k jobs/s | "
              f"{ours / theirs:.0f}x | {parallel / 1e6:.2f} M jobs/s | {parallel / theirs:.0f}x |")


if __name__ == "__main__":
    main()
