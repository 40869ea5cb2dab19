#include "cli/ReplicationFarm.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "staffing/StudyRuns.h"

int MachineProcessors() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int UsableProcessors() {
    // The processors this process may run on: a batch system or mpirun binds a process to a
    // few of the machine's, and threads beyond them only take turns on the same cores.
    int Usable = MachineProcessors();
    cpu_set_t Set;
    CPU_ZERO(&Set);
    if (::sched_getaffinity(0, sizeof Set, &Set) == 0 && CPU_COUNT(&Set) > 0)
        Usable = CPU_COUNT(&Set);
    // Slurm gives a task its processors; where it does not bind them, its count still holds.
    if (const char* Slurm = std::getenv("SLURM_CPUS_PER_TASK"))
        if (const int Given = std::atoi(Slurm); Given > 0) Usable = std::min(Usable, Given);
    return Usable;
}

namespace {

class TThreadFarm final : public TReplicationFarm {
public:
    TReplicationResults Run(const TReplicationPlan& Plan, const TModelBuilder& Build,
                            const TMonitorFactory& Parts) override {
        return RunReplications(Plan, Build, Parts);
    }
    bool Leader() const override { return true; }
    int Processes() const override { return 1; }
    int DefaultThreads() const override { return UsableProcessors(); }
    std::uint64_t Agreed(std::uint64_t Value) override { return Value; }
    int AgreedExitCode(int Code) override { return Code; }
};

TReplicationFarm* Installed = nullptr;
bool MpiBuild = false;

}  // namespace

void InstallReplicationFarm(TReplicationFarm* Farm, bool MpiCapable) {
    Installed = Farm;
    MpiBuild = MpiCapable;
    // The sweeps, staffing searches and roster checks run their replications on the farm too.
    if (Farm)
        InstallStudyRunner(
            [Farm](const TReplicationPlan& Plan, const TModelBuilder& Build,
                   const TMonitorFactory& Parts) { return Farm->Run(Plan, Build, Parts); });
    else
        InstallStudyRunner({});
}

bool BuiltWithMpi() { return MpiBuild; }

TReplicationFarm& ReplicationFarm() {
    if (Installed) return *Installed;
    static TThreadFarm Farm;
    return Farm;
}
