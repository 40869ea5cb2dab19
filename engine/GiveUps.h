// Giving up: a waiting job leaves unserved once it has waited its patience. The model describes
// a give-up record in the event list for every waiting job; the engine keeps one per class whose
// jobs give up in the order they arrive (for the job that falls due first), and one per job only
// for a class whose patience is drawn for each job. All of that bookkeeping is here: the waiting
// lines and the event loop only say what happened to a line. Internal to the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/SimUnit.h"

class TGiveUps {
public:
    // For a run: one entry per class, with its waiting line; the records go into Sim's pending
    // events (a class's one record in its give-up slot) and come from Pool.
    void Prepare(const std::vector<std::unique_ptr<TCustomerClass>>& Classes, TWaitQueue& Lines,
                 TSim& Sim, TRecordPool& Pool);
    // No run: nothing pending (the records went with the event list).
    void Reset();

    // A class whose jobs cannot give up before the run's length keeps no record at all: a
    // job that began to wait at t >= 0 gives up at t plus the class's maximum wait at the
    // earliest, so none falls due before WakeAt(), the least maximum wait of such classes
    // (infinity without them). Before the loop takes an event at WakeAt() or later, Wake()
    // gives those classes their records, with the times and insertion numbers they would
    // have had all along, so the order of events stays exactly as with a record throughout.
    double WakeAt() const { return FWakeAt; }
    void Wake();
    // Records the event list would hold if no class went without: for the count of records
    // by which the loop tells a stopped clock.
    std::size_t Unscheduled() const { return FSleepingWaiting; }

    // A job joined Class's line at Pos, the line holding Size jobs before it; Now is the clock.
    void Joined(std::uint32_t Class, std::size_t Pos, std::size_t Size, double Now);
    // The job at Pos left Class's line, into service or giving up.
    void Left(std::uint32_t Class, std::size_t Pos);
    // A server is about to take Job, the head of its class's line: a record of the job's own
    // goes, and the job shows no give-up until it has left the line.
    void Taking(TCustQueueObj& Job);
    // Job, the head of its class's line, leaves it otherwise (its server closing for the day): a
    // record of the job's own goes with it.
    void Leaving(TCustQueueObj& Job) {
        if (FClasses[Job.JobClass->EngineIndex].PerJob) DropOwn(Job);
    }
    // The loop took Record, a give-up record, from the event list: it is filled as the record of
    // the job that gives up, whose position in its line GivingUp() then tells.
    void Fill(TCustQueueObj& Record);
    std::size_t GivingUp() const { return FGivingUp; }
    // The job taken, or the one giving up, left Class's line: the class's record moves on to
    // the next job in it.
    void Settled(std::uint32_t Class);

    // For the event list as the model describes it: the give-up records in the event list, the
    // waiting jobs among them with a record of their own, the waiting job whose record is out of
    // the list for the moment (none: nullptr), whether a job has a record of its own, and
    // whether a record is a class's one record.
    std::size_t Pending() const { return FPending; }
    std::size_t OwnRecords() const { return FOwnWaiting; }
    const TCustQueueObj* Unshown() const { return FUnshown; }
    bool HasOwnRecord(const TCustQueueObj& Job) const {
        return Job.JobClass && Job.JobClass->EngineIndex < FClasses.size() &&
               FClasses[Job.JobClass->EngineIndex].PerJob;
    }
    bool IsClassRecord(const TCustQueueObj& Record) const {
        return Record.EventKind == TEventKind::MaxWaitExceeded && Record.JobClass &&
               Record.JobClass->EngineIndex < FClasses.size() &&
               FClasses[Record.JobClass->EngineIndex].Record == &Record;
    }

private:
    struct TClass {
        TCustomerClass* Class = nullptr;
        TWaitQueue::TLine* Line = nullptr;  // lines never move
        double MaxWait = 0;
        // Jobs whose patience is drawn for each one give up out of arrival order: each waiting
        // job then has its own record in the event list, as described for every job.
        bool PerJob = false;
        // The class's one record in the event list (none while nobody waits). The jobs at the
        // front of the line that fall due at the same time form the front run (normally just
        // the head); among them the one that began to wait last gives up first, as a record per
        // job would, and the record carries that job's time and insertion number.
        TCustQueueObj* Record = nullptr;
        std::size_t FrontCount = 0;
        std::size_t FrontLast = 0;
        // Keeping no record until Wake() (see WakeAt()); the front run is not kept either.
        bool Sleeping = false;
    };
    void FindFront(TClass& Class);
    void Schedule(TClass& Class);
    void AddOwn(TCustQueueObj& Job, double Now);
    void DropOwn(TCustQueueObj& Job);

    std::vector<TClass> FClasses;
    TSim* FSim = nullptr;
    TRecordPool* FPool = nullptr;
    // The records of waiting jobs of per-job classes; a waiting job's heap position (unused
    // while it waits) holds its slot here.
    std::vector<TCustQueueObj*> FOwn;
    std::vector<std::uint32_t> FFreeSlots;
    std::size_t FOwnWaiting = 0;  // waiting jobs of per-job classes
    std::size_t FPending = 0;     // records in the event list
    std::size_t FGivingUp = 0;    // where the job whose give-up is being handled stands
    // The waiting job whose record is out of the event list for the moment: the one a server is
    // taking, or the one whose give-up is being handled.
    const TCustQueueObj* FUnshown = nullptr;
    double FWakeAt = 0;
    std::size_t FSleepingWaiting = 0;  // sleeping classes with someone waiting
};
