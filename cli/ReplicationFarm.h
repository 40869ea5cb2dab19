// Where replications run: on this machine's threads, or spread over the processes of an MPI job
// (mpirun -np N waitline-run ...). Either way every process gets every replication's figures
// back in index order, and since a replication's seed depends only on the base seed and its
// index, the figures — and so the report — are the same however the work was spread.
#pragma once

#include <cstdint>
#include <vector>

#include "session/Replications.h"

class TReplicationFarm {
public:
    virtual ~TReplicationFarm() = default;

    // Runs Plan's replications; every process returns all of them. Plan.Threads is the number of
    // threads of this process. An exception raised in a replication on any process is raised on
    // every process, after all of them finished their share.
    virtual TReplicationResults Run(const TReplicationPlan& Plan, const TModelBuilder& Build,
                                    const TMonitorFactory& Parts) = 0;
    // Whether this process writes the report and the messages (the only process, or rank 0).
    virtual bool Leader() const = 0;
    // The processes taking part (1 without MPI).
    virtual int Processes() const = 0;
    // The threads a process uses when none are asked for: the machine's hardware threads,
    // shared among the processes started on it.
    virtual int DefaultThreads() const = 0;
    // The leader's value, on every process (a seed taken from the leader's clock).
    virtual std::uint64_t Agreed(std::uint64_t Value) = 0;
    // The exit code of the process that wrote the report, on every process.
    virtual int AgreedExitCode(int Code) = 0;
};

// The farm of this process: the one installed (the MPI job's ranks, in waitline-run-mpi started
// by an MPI launcher), else the threads of this process.
TReplicationFarm& ReplicationFarm();
// Installs Farm (not owned; nullptr: the threads of this process) and says whether the program
// can spread replications over MPI processes.
void InstallReplicationFarm(TReplicationFarm* Farm, bool MpiCapable);

// Whether this program can spread replications over MPI processes (waitline-run-mpi).
bool BuiltWithMpi();

// The processors of the machine, and those this process may use: its CPU affinity (mpirun and
// batch systems bind processes to some cores) and Slurm's SLURM_CPUS_PER_TASK, at most.
int MachineProcessors();
int UsableProcessors();
