#include "engine/GiveUps.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/Sim.h"

void TGiveUps::Prepare(const std::vector<std::unique_ptr<TCustomerClass>>& Classes,
                       TWaitQueue& Lines, TSim& Sim, TRecordPool& Pool) {
    Reset();
    FSim = &Sim;
    FPool = &Pool;
    FClasses.resize(Classes.size());
    for (std::size_t I = 0; I < Classes.size(); ++I) {
        TClass& Class = FClasses[I];
        Class.Class = Classes[I].get();
        Class.Line = &Lines.Line(I);
        Class.MaxWait = Classes[I]->MaxWait;
        Class.PerJob = !Classes[I]->GivesUpInArrivalOrder();
        Class.Sleeping = !Class.PerJob && Class.MaxWait >= Sim.EndTime;
        if (Class.Sleeping) FWakeAt = std::min(FWakeAt, Class.MaxWait);
    }
}

void TGiveUps::Wake() {
    for (std::size_t C = 0; C < FClasses.size(); ++C) {
        TClass& Class = FClasses[C];
        if (!Class.Sleeping) continue;
        Class.Sleeping = false;
        FindFront(Class);
        Schedule(Class);
    }
    FSleepingWaiting = 0;
    FWakeAt = std::numeric_limits<double>::infinity();
}

void TGiveUps::Reset() {
    FClasses.clear();
    FOwn.clear();
    FFreeSlots.clear();
    FOwnWaiting = 0;
    FPending = 0;
    FGivingUp = 0;
    FUnshown = nullptr;
    FWakeAt = std::numeric_limits<double>::infinity();
    FSleepingWaiting = 0;
}

void TGiveUps::FindFront(TClass& Class) {
    const auto& Jobs = Class.Line->Jobs;
    Class.FrontCount = 0;
    Class.FrontLast = 0;
    if (Jobs.empty()) return;
    // A job gives up at the time it began to wait plus the class's maximum wait, computed as
    // the arrival computed it. Distinct arrival times nearly always give distinct give-up
    // times, so the run is nearly always the head alone.
    const double Due = Jobs.front()->EventTime + Class.MaxWait;
    std::uint64_t Newest = Jobs.front()->FSeq;
    std::size_t Pos = 1;
    for (; Pos < Jobs.size() && Jobs[Pos]->EventTime + Class.MaxWait == Due; ++Pos)
        if (Jobs[Pos]->FSeq > Newest) {
            Newest = Jobs[Pos]->FSeq;
            Class.FrontLast = Pos;
        }
    Class.FrontCount = Pos;
}

void TGiveUps::Schedule(TClass& Class) {
    const auto& Jobs = Class.Line->Jobs;
    if (Jobs.empty()) {
        if (Class.Record) {
            FSim->TakeSlot(FSim->GiveUpSlot(Class.Class->EngineIndex));
            Class.Record = nullptr;
            --FPending;
        }
        return;
    }
    const double Due = Jobs.front()->EventTime + Class.MaxWait;
    // The insertion number the job's own record would have had: the one after its own.
    const std::uint64_t Seq = Jobs[Class.FrontLast]->FSeq + 1;
    if (Class.Record) {
        if (Class.Record->EventTime != Due || Class.Record->FSeq != Seq)
            FSim->RekeySlot(FSim->GiveUpSlot(Class.Class->EngineIndex), Due, Seq);
        return;
    }
    TRecordPtr Record = FPool->Acquire();
    Record->EventKind = TEventKind::MaxWaitExceeded;
    Record->JobClass = Class.Class;
    Class.Record = Record.get();
    ++FPending;
    FSim->PlaceKeyed(FSim->GiveUpSlot(Class.Class->EngineIndex), std::move(Record), Due, Seq);
}

void TGiveUps::Joined(std::uint32_t C, std::size_t Pos, std::size_t Size, double Now) {
    TClass& Class = FClasses[C];
    const auto& Jobs = Class.Line->Jobs;
    if (Class.Sleeping) {
        if (Size == 0) ++FSleepingWaiting;
        return;
    }
    if (Class.PerJob) {
        AddOwn(*Jobs[Pos], Now);
        return;
    }
    if (Pos == Size && Size > 0) {
        // At the back, the usual case: the front run grows only if it is the whole line and the
        // new job falls due with it.
        if (Class.FrontCount == Size &&
            Jobs[Pos]->EventTime + Class.MaxWait == Jobs.front()->EventTime + Class.MaxWait) {
            ++Class.FrontCount;
            Class.FrontLast = Pos;
            Schedule(Class);
        }
        return;
    }
    FindFront(Class);
    Schedule(Class);
}

void TGiveUps::AddOwn(TCustQueueObj& Job, double Now) {
    const double Patience = Job.JobClass->DrawPatience(Job.Key);
    TRecordPtr Copy = FPool->Acquire();
    Copy->CopyFrom(Job);
    Copy->EventKind = TEventKind::MaxWaitExceeded;
    std::uint32_t Slot;
    if (FFreeSlots.empty()) {
        Slot = static_cast<std::uint32_t>(FOwn.size());
        FOwn.push_back(Copy.get());
    } else {
        Slot = FFreeSlots.back();
        FFreeSlots.pop_back();
        FOwn[Slot] = Copy.get();
    }
    Job.FHeapPos = Slot;
    ++FOwnWaiting;
    FSim->PutAside(std::move(Copy), Now + Patience, Job.FSeq + 1);
}

void TGiveUps::DropOwn(TCustQueueObj& Job) {
    TCustQueueObj* Copy = FOwn[Job.FHeapPos];
    FOwn[Job.FHeapPos] = nullptr;
    FFreeSlots.push_back(Job.FHeapPos);
    FSim->TakeAside(Copy);
}

void TGiveUps::Left(std::uint32_t C, std::size_t Pos) {
    TClass& Class = FClasses[C];
    if (Class.Sleeping) {
        if (Class.Line->Jobs.empty()) --FSleepingWaiting;
        return;
    }
    if (Class.PerJob) --FOwnWaiting;
    if (Pos < Class.FrontCount) {
        --Class.FrontCount;
        if (Class.FrontCount == 0 || Pos == Class.FrontLast)
            FindFront(Class);
        else if (Pos < Class.FrontLast)
            --Class.FrontLast;
    }
}

void TGiveUps::Taking(TCustQueueObj& Job) {
    // The class's one record may stay where it is while the job starts (the model's view leaves
    // the job's record out); then it moves to the next job in the line, or goes when the line
    // is empty.
    if (FClasses[Job.JobClass->EngineIndex].PerJob) DropOwn(Job);
    FUnshown = &Job;
}

void TGiveUps::Fill(TCustQueueObj& Record) {
    TClass& Class = FClasses[Record.JobClass->EngineIndex];
    const auto& Jobs = Class.Line->Jobs;
    if (Class.PerJob) {
        // The record is the job's own; find the job by the key it waits under. Waiting began at
        // the arrival, and the record's insertion number is the one after the job's.
        const std::uint64_t Seq = Record.FSeq - 1;
        std::size_t Low = 0, High = Jobs.size();
        while (Low < High) {
            const std::size_t Mid = (Low + High) / 2;
            const TCustQueueObj& Job = *Jobs[Mid];
            if (Job.EventTime < Record.ArrivalTime ||
                (Job.EventTime == Record.ArrivalTime && Job.FSeq > Seq))
                Low = Mid + 1;
            else
                High = Mid;
        }
        std::size_t Found = Low;
        if (Found == Jobs.size() || Jobs[Found]->FSeq != Seq)
            for (Found = 0; Found < Jobs.size() && Jobs[Found]->FSeq != Seq;) ++Found;
        if (Found == Jobs.size()) throw std::logic_error("give-up copy without its waiting job");
        FGivingUp = Found;
        TCustQueueObj& Job = *Jobs[Found];
        FOwn[Job.FHeapPos] = nullptr;
        FFreeSlots.push_back(Job.FHeapPos);
        FUnshown = &Job;
        return;
    }
    Class.Record = nullptr;
    --FPending;
    const TCustQueueObj& Job = *Jobs[Class.FrontLast];
    const double Due = Record.EventTime;
    Record.CopyFrom(Job);
    Record.EventTime = Due;
    Record.EventKind = TEventKind::MaxWaitExceeded;
    FGivingUp = Class.FrontLast;
    FUnshown = &Job;
}

void TGiveUps::Settled(std::uint32_t C) {
    FUnshown = nullptr;
    TClass& Class = FClasses[C];
    if (!Class.PerJob && !Class.Sleeping) Schedule(Class);
}
