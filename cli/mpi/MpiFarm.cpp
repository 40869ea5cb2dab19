// The MPI farm of waitline-run-mpi: replications spread over the processes of an MPI job. Kept
// out of waitline-run, so that the runner everybody installs needs no MPI libraries.
#include "cli/mpi/MpiFarm.h"

#include <mpi.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/ReplicationFarm.h"

namespace {

// Open MPI, MPICH and the PMIx launchers each leave their mark in the environment of the
// processes they start; a program started without one stays a plain threaded program (an MPI
// start-up without a launcher is slow and may print warnings).
bool StartedByMpiLauncher() {
    for (const char* Name : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK"})
        if (std::getenv(Name)) return true;
    return false;
}

int LocalProcesses() {
    for (const char* Name : {"OMPI_COMM_WORLD_LOCAL_SIZE", "MPI_LOCALNRANKS"})
        if (const char* Value = std::getenv(Name)) {
            const int Count = std::atoi(Value);
            if (Count > 0) return Count;
        }
    return 1;
}

// One MPI job, set up once for the whole process; every rank takes a contiguous block of each
// batch of replications, so that the lowest indexes (replication 1 keeps the detail list) are
// run by rank 0.
class TMpiFarm final : public TReplicationFarm {
public:
    TMpiFarm() {
        int Provided = 0;
        // Only the main thread talks to MPI; the replications' threads never do.
        MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &Provided);
        MPI_Comm_rank(MPI_COMM_WORLD, &FRank);
        MPI_Comm_size(MPI_COMM_WORLD, &FSize);
        std::atexit([] {
            int Finalized = 0;
            MPI_Finalized(&Finalized);
            if (!Finalized) MPI_Finalize();
        });
    }

    TReplicationResults Run(const TReplicationPlan& Plan, const TModelBuilder& Build,
                            const TMonitorFactory& Parts) override {
        const long long Count = std::max(Plan.Count, 0);
        const int From = static_cast<int>(Count * FRank / FSize);
        const int To = static_cast<int>(Count * (FRank + 1) / FSize);
        TReplicationPlan Share = Plan;
        Share.First = Plan.First + From;
        Share.Count = To - From;

        TReplicationResults Mine;
        int Failed = 0;
        std::string Failure;
        try {
            if (Share.Count > 0) Mine = RunReplications(Share, Build, Parts);
        } catch (const std::exception& Error) {
            Failed = 1;
            Failure = Error.what();
        }
        int AnyFailed = 0;
        MPI_Allreduce(&Failed, &AnyFailed, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
        if (AnyFailed) {
            if (Failed) throw std::runtime_error(Failure);
            throw std::runtime_error("a replication on another MPI process failed");
        }

        // Each replication goes as 0 when it was stopped, else as 1 and its figures, one
        // array per rank.
        std::vector<double> Packed;
        for (const std::optional<TReplicationFigures>& Figures : Mine) {
            Packed.push_back(Figures ? 1 : 0);
            if (Figures) PackFigures(*Figures, Packed);
        }
        int Length = static_cast<int>(Packed.size());
        std::vector<int> Lengths(static_cast<std::size_t>(FSize));
        MPI_Allgather(&Length, 1, MPI_INT, Lengths.data(), 1, MPI_INT, MPI_COMM_WORLD);
        std::vector<int> Offsets(static_cast<std::size_t>(FSize), 0);
        for (std::size_t R = 1; R < Offsets.size(); ++R)
            Offsets[R] = Offsets[R - 1] + Lengths[R - 1];
        std::vector<double> All(static_cast<std::size_t>(Offsets.back() + Lengths.back()));
        MPI_Allgatherv(Packed.data(), Length, MPI_DOUBLE, All.data(), Lengths.data(),
                       Offsets.data(), MPI_DOUBLE, MPI_COMM_WORLD);

        TReplicationResults Result;
        Result.reserve(static_cast<std::size_t>(Count));
        for (std::size_t At = 0; At < All.size();) {
            if (All[At++] == 0)
                Result.emplace_back();
            else
                Result.emplace_back(UnpackFigures(All, At));
        }
        return Result;
    }
    bool Leader() const override { return FRank == 0; }
    int Processes() const override { return FSize; }
    int DefaultThreads() const override {
        // Bound to some of the machine's processors (mpirun binds each process to a core by
        // default, Slurm to the task's), a process uses those; unbound, the processes started
        // on this machine share all of them.
        const int Usable = UsableProcessors();
        if (Usable < MachineProcessors()) return Usable;
        return std::max(1, Usable / std::max(1, LocalProcesses()));
    }
    std::uint64_t Agreed(std::uint64_t Value) override {
        unsigned long long Shared = Value;
        MPI_Bcast(&Shared, 1, MPI_UNSIGNED_LONG_LONG, 0, MPI_COMM_WORLD);
        return Shared;
    }
    int AgreedExitCode(int Code) override {
        MPI_Bcast(&Code, 1, MPI_INT, 0, MPI_COMM_WORLD);
        return Code;
    }

private:
    int FRank = 0;
    int FSize = 1;
};

}  // namespace

void InstallMpiFarmIfLaunched() {
    if (StartedByMpiLauncher()) {
        static TMpiFarm Farm;
        InstallReplicationFarm(&Farm, true);
    } else {
        InstallReplicationFarm(nullptr, true);
    }
}
