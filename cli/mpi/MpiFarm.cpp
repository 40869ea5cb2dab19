// The MPI farm of waitline-run-mpi: replications spread over the processes of an MPI job. Kept
// out of waitline-run, so that the runner everybody installs needs no MPI libraries.
#include "cli/mpi/MpiFarm.h"

#include <mpi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/ReplicationFarm.h"
#include "cli/StopSignals.h"

namespace {

// Open MPI, MPICH and the PMIx launchers each leave their mark in the environment of the
// processes they start; a program started without one stays a plain threaded program (an MPI
// start-up without a launcher is slow and may print warnings).
bool StartedByMpiLauncher() {
    for (const char* Name : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK"})
        if (std::getenv(Name)) return true;
    return false;
}

int WorldProcesses() {
    if (const char* Value = std::getenv("OMPI_COMM_WORLD_SIZE")) return std::atoi(Value);
    return 0;  // not known
}

int LocalProcesses() {
    for (const char* Name : {"OMPI_COMM_WORLD_LOCAL_SIZE", "MPI_LOCALNRANKS"})
        if (const char* Value = std::getenv(Name)) {
            const int Count = std::atoi(Value);
            if (Count > 0) return Count;
        }
    return 1;
}

// What a process says to the dealer, process 0: that it wants replications for its idle
// threads, or that its threads ended without wanting more (a stop, a failure). Either way it
// also tells how many replications it finished since it last said, for the leader's progress
// line, and whether it ended early, after which no more are dealt to anyone.
enum : int { WantTag = 1, DealtTag = 2 };
enum : int { Want = 0, Ended = 1 };
struct TRequest {
    int Kind = Want;
    int Idle = 1;
    int Finished = 0;
    int EndedEarly = 0;
};

// The replications a process holds for its threads: a range of places in the plan, refilled by
// the process's main thread (the only one that talks to MPI) when a thread finds it empty.
class TLocalQueue {
public:
    // Called by the replications' threads: the next place, or -1 when no more come.
    int Take() {
        std::unique_lock<std::mutex> Held(FLock);
        if (FNext == FEnd && !FClosed) {
            ++FIdle;
            FNudged = true;
            FMain.notify_one();
            FThreads.wait(Held, [&] { return FNext < FEnd || FClosed; });
            --FIdle;
        }
        if (FNext == FEnd) return -1;
        const int Place = FNext++;
        // The last one held is taken: time to ask for more, before a thread waits for them.
        if (FNext == FEnd && !FClosed) {
            FNudged = true;
            FMain.notify_one();
        }
        return Place;
    }
    // The threads of the process are all done.
    void WorkersEnded() {
        const std::lock_guard<std::mutex> Guard(FLock);
        FWorkersEnded = true;
        FNudged = true;
        FMain.notify_one();
    }

    // The rest is the main thread's.
    void Fill(int From, int To) {
        const std::lock_guard<std::mutex> Guard(FLock);
        if (From < To) {
            FNext = From;
            FEnd = To;
        } else {
            FClosed = true;
        }
        FThreads.notify_all();
    }
    struct TState {
        int Idle = 0;        // threads waiting for a replication while none is held: 0 if none
        bool Empty = false;  // none held, and more may come
        bool WorkersEnded = false;
        bool Closed = false;
    };
    // Waits until the last replication held was taken, a thread waits for one or all ended, at
    // most Patience when given.
    TState Wait(std::optional<std::chrono::microseconds> Patience) {
        std::unique_lock<std::mutex> Held(FLock);
        // The threads' end wakes the main thread once; a leader still waiting for the others
        // then goes back to its polling pace.
        auto Due = [&] { return FNudged || Wanted(); };
        if (Patience)
            FMain.wait_for(Held, *Patience, Due);
        else
            FMain.wait(Held, Due);
        FNudged = false;
        const bool Empty = FNext == FEnd && !FClosed;
        return {Empty ? FIdle : 0, Empty, FWorkersEnded, FClosed};
    }

private:
    bool Wanted() const { return FIdle > 0 && FNext == FEnd && !FClosed; }

    std::mutex FLock;
    std::condition_variable FThreads, FMain;
    int FNext = 0, FEnd = 0, FIdle = 0;
    bool FClosed = false, FWorkersEnded = false, FNudged = false;
};

// Waits for every process without spinning: Open MPI's blocking calls poll at full speed, and
// a process done early would take a core from those still running (or from another program).
void QuietBarrier(MPI_Comm Comm) {
    MPI_Request Request;
    MPI_Ibarrier(Comm, &Request);
    for (int Done = 0;;) {
        MPI_Test(&Request, &Done, MPI_STATUS_IGNORE);
        if (Done) return;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// One MPI job, set up once for the whole process. Each batch of replications is dealt out by
// process 0 in chunks on demand, so that a slower process (a busier machine, a slower core)
// simply takes fewer: a chunk a fraction of what is left, smaller as the batch nears its end,
// down to single replications. Process 0 takes the first chunk itself, so it runs replication 1,
// which keeps the detail list. Every replication's figures are then shared by all processes and
// put in index order, so the report does not depend on who ran what, or when.
class TMpiFarm final : public TReplicationFarm {
public:
    TMpiFarm() {
        // All processes on this machine need no network: Open MPI's own shared-memory path
        // starts in half the time its default network library takes to look at the machine's
        // devices (0.2 s of a 0.4 s start here). Every process sees the same counts, so all
        // choose alike; a transport the user chose (mpirun --mca pml ...) is kept.
        if (LocalProcesses() == WorldProcesses()) ::setenv("OMPI_MCA_pml", "ob1", 0);
        int Provided = 0;
        // Only the main thread talks to MPI; the replications' threads never do.
        MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &Provided);
        MPI_Comm_rank(MPI_COMM_WORLD, &FRank);
        MPI_Comm_size(MPI_COMM_WORLD, &FSize);
        // The dealing's messages on a line of their own, apart from anything else said.
        MPI_Comm_dup(MPI_COMM_WORLD, &FDeal);
        std::atexit([] {
            int Finalized = 0;
            MPI_Finalized(&Finalized);
            if (!Finalized) MPI_Finalize();
        });
    }

    TReplicationResults Run(const TReplicationPlan& Plan, const TModelBuilder& Build,
                            const TMonitorFactory& Parts) override {
        const int Count = std::max(Plan.Count, 0);
        int Threads = std::clamp(Plan.Threads, 1, std::max(Count, 1));
        int AllThreads = Threads;
        MPI_Allreduce(&Threads, &AllThreads, 1, MPI_INT, MPI_SUM, MPI_COMM_WORLD);

        TLocalQueue Queue;
        TDealer Dealer{Count, AllThreads};
        // The leader's threads count on its progress counter, the others' on their own, to
        // be told to the leader.
        std::atomic<int> Finished{0};
        TReplicationPlan Mine = Plan;
        Mine.Finished = Leader() ? Plan.Finished : &Finished;
        if (Leader()) {
            const auto [From, To] = Dealer.Deal(Threads);
            Queue.Fill(From, To);
        }

        std::vector<TDealtReplication> Done;
        std::exception_ptr Failure;
        std::thread Workers([&] {
            try {
                Done = RunDealtReplications(
                    Mine, [&] { return Queue.Take(); }, Build, Parts);
            } catch (...) {
                Failure = std::current_exception();
            }
            Queue.WorkersEnded();
        });
        int ToldFinished = 0;  // by the other processes, as they asked for more
        if (Leader())
            ToldFinished = DealAsLeader(Plan, Queue, Dealer);
        else
            AskTheDealer(Plan, Queue, Finished);
        Workers.join();
        QuietBarrier(MPI_COMM_WORLD);

        int Failed = Failure ? 1 : 0;
        int AnyFailed = 0;
        MPI_Allreduce(&Failed, &AnyFailed, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
        if (AnyFailed) {
            if (Failure) std::rethrow_exception(Failure);
            throw std::runtime_error("a replication on another MPI process failed");
        }
        // A stop on one process (its memory watch, a signal that reached it alone) is a stop on
        // all, so that every process goes on, or not, with the same figures, and the report
        // names the signal.
        int Stops[3] = {Plan.Stop && Plan.Stop->Requested() ? 1 : 0,
                        Plan.Stop && Plan.Stop->MemoryExhausted() ? 1 : 0, StopSignalCaught()};
        int AnyStops[3] = {0, 0, 0};
        MPI_Allreduce(Stops, AnyStops, 3, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
        TakeStopSignal(AnyStops[2]);
        if (Plan.Stop && AnyStops[1] && !Stops[1]) Plan.Stop->StopForMemory();
        if (Plan.Stop && AnyStops[0] && !Stops[0]) Plan.Stop->StopAll();

        // Each replication goes as its place, then 0 when it was stopped, else 1 and its
        // figures, one array per rank.
        std::vector<double> Packed;
        for (const TDealtReplication& Run : Done) {
            Packed.push_back(Run.Place);
            Packed.push_back(Run.Figures ? 1 : 0);
            if (Run.Figures) PackFigures(*Run.Figures, Packed);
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

        // Those never dealt (after a stop) stay without figures, as those stopped.
        TReplicationResults Result(static_cast<std::size_t>(Count));
        int OthersFinished = 0;
        for (std::size_t At = 0; At < All.size();) {
            const bool Others = At >= static_cast<std::size_t>(Lengths[0]);
            const auto Place = static_cast<std::size_t>(All[At++]);
            if (All[At++] != 0) {
                TReplicationFigures Figures = UnpackFigures(All, At);
                if (Place < Result.size()) Result[Place] = std::move(Figures);
                OthersFinished += Others ? 1 : 0;
            }
        }
        // The replications the others finished after they last asked.
        if (Leader() && Plan.Finished) *Plan.Finished += OthersFinished - ToldFinished;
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
    // Process 0's count of the batch's replications dealt so far.
    struct TDealer {
        int Count = 0;
        int AllThreads = 1;  // of all processes
        int Next = 0;
        bool Ended = false;  // a process ended early: deal no more
        // Whether a process whose threads are all still busy may have its next chunk now, so
        // that it need not wait for the answer later. Only while plenty is left: near the end
        // a chunk held by a busy process would keep the others waiting for it.
        bool MayDealAhead() const { return !Ended && Count - Next > 2 * AllThreads; }
        // A chunk for a process with Idle threads waiting (0: asked ahead): a quarter of each
        // thread's share of what is left, at least one for each waiting thread.
        std::pair<int, int> Deal(int Idle) {
            if (Ended) return {Next, Next};
            const int Left = Count - Next;
            const int Chunk = std::min(Left, std::max({1, Idle, Left / (4 * AllThreads)}));
            const int From = Next;
            Next += Chunk;
            return {From, Next};
        }
    };

    // Process 0's main thread: answers the others' requests and fills its own queue, until
    // every process has had its last answer and its own threads are done.
    // Returns how many replications the others said they finished.
    int DealAsLeader(const TReplicationPlan& Plan, TLocalQueue& Queue, TDealer& Dealer) {
        int Open = FSize - 1;  // processes not yet told that no more come
        bool WorkersEnded = false;
        int Told = 0;
        for (;;) {
            int Waiting = 0;
            MPI_Status Status;
            while (MPI_Iprobe(MPI_ANY_SOURCE, WantTag, FDeal, &Waiting, &Status), Waiting) {
                TRequest Request;
                MPI_Recv(&Request, 4, MPI_INT, Status.MPI_SOURCE, WantTag, FDeal,
                         MPI_STATUS_IGNORE);
                Told += Request.Finished;
                if (Plan.Finished) *Plan.Finished += Request.Finished;
                if (Request.EndedEarly) Dealer.Ended = true;
                if (Plan.Stop && Plan.Stop->Requested()) Dealer.Ended = true;
                if (Request.Kind == Ended) {
                    --Open;
                    continue;
                }
                // Asked ahead near the end: "ask again when a thread waits" (-1).
                const bool Later = Request.Idle == 0 && !Dealer.MayDealAhead();
                const auto [From, To] = Later ? std::pair(-1, -1) : Dealer.Deal(Request.Idle);
                const int Chunk[2] = {From, To};
                MPI_Send(Chunk, 2, MPI_INT, Status.MPI_SOURCE, DealtTag, FDeal);
                if (!Later && From == To) --Open;
            }
            if (WorkersEnded && Open == 0) return Told;
            // Polled rather than waited for: a message from another process wakes no thread.
            const TLocalQueue::TState State = Queue.Wait(std::chrono::microseconds(500));
            if (State.WorkersEnded && !WorkersEnded) {
                WorkersEnded = true;
                // Ended without being told that no more come: a failure or a stop.
                if (!State.Closed) Dealer.Ended = true;
            }
            if (Plan.Stop && Plan.Stop->Requested()) Dealer.Ended = true;
            if (State.Idle > 0 || (State.Empty && Dealer.MayDealAhead())) {
                const auto [From, To] = Dealer.Deal(State.Idle);
                Queue.Fill(From, To);
            }
        }
    }

    // The main thread of any other process: asks process 0 for a chunk whenever its threads
    // took the last one it held (ahead) or one of them waits for a replication, until told that
    // no more come or its threads ended.
    void AskTheDealer(const TReplicationPlan& Plan, TLocalQueue& Queue,
                      const std::atomic<int>& Finished) {
        int Told = 0;
        bool NotAhead = false;  // asked ahead and told to ask when a thread waits
        for (;;) {
            const TLocalQueue::TState State = Queue.Wait(std::nullopt);
            if (!State.WorkersEnded && (!State.Empty || (State.Idle == 0 && NotAhead))) continue;
            TRequest Request;
            const int Now = Finished.load();
            Request.Finished = Now - Told;
            Told = Now;
            Request.EndedEarly = Plan.Stop && Plan.Stop->Requested() ? 1 : 0;
            if (State.WorkersEnded) {
                Request.Kind = Ended;
                Request.EndedEarly = 1;
                MPI_Send(&Request, 4, MPI_INT, 0, WantTag, FDeal);
                return;
            }
            Request.Idle = State.Idle;
            MPI_Send(&Request, 4, MPI_INT, 0, WantTag, FDeal);
            int Chunk[2] = {0, 0};
            MPI_Request Answer;
            MPI_Irecv(Chunk, 2, MPI_INT, 0, DealtTag, FDeal, &Answer);
            // Process 0 looks for requests every half millisecond; waiting for its answer at
            // full speed would only take a core from the threads still running.
            for (int Answered = 0;;) {
                MPI_Test(&Answer, &Answered, MPI_STATUS_IGNORE);
                if (Answered) break;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            NotAhead = Chunk[0] < 0;
            if (NotAhead) continue;
            Queue.Fill(Chunk[0], Chunk[1]);
            if (Chunk[0] == Chunk[1]) return;
        }
    }

    int FRank = 0;
    int FSize = 1;
    MPI_Comm FDeal = MPI_COMM_NULL;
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
