// What the engine works out once at the start of a run so that the loop never compares a
// letter: which servers serve a class, each server's classes in its line order with their
// process lines, and per class the bookkeeping of its one pending give-up. Internal to the
// engine.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/BitTree.h"
#include "engine/SimUnit.h"

// One class a server serves, in the server's line order. Rank is the position of the line that
// brought it in: two classes whose letters differ only in case share the line, and its rank.
struct TLineEntry {
    std::uint32_t Class = 0;
    std::uint32_t Rank = 0;
    const TProcess* Process = nullptr;
};

// Servers that serve exactly the same classes, in Servers order, with the idle ones marked:
// the first idle server for a class is one word operation per level away.
struct TIdleGroup {
    std::vector<std::uint32_t> Servers;
    TBitTree Idle;
};

// A server with many lines that follows one class's line.
struct TWatch {
    std::uint32_t Server = 0;
    std::uint32_t Entry = 0;
};

struct TClassRoute {
    // Jobs whose patience is drawn for each one give up out of arrival order: each waiting job
    // then has its own give-up copy in the event list, as described for every job.
    bool PerJob = false;
    std::uint32_t IdleGroup = 0;
    std::vector<const TProcess*> ProcessAt;  // the process line of each server of the group
    std::vector<TWatch> ClassFirst;          // indexed "Class first" servers serving the class
    std::vector<TWatch> TimeFirst;           // indexed "Time first" servers serving the class
    double MaxWait = 0;
    TWaitQueue::TLine* Line = nullptr;  // the class's waiting line (lines never move)
    // The class's one give-up record in the event list (none while nobody waits). The jobs at
    // the front of the line that fall due at the same time form the front run (normally just
    // the head); among them the one that began to wait last gives up first, as a copy per job
    // would, and the record carries that job's time and insertion number.
    TCustQueueObj* GiveUp = nullptr;
    std::size_t FrontCount = 0;
    std::size_t FrontLast = 0;
};

struct TServerRoute {
    TServer* Server = nullptr;
    bool TimeFirst = false;
    // A server with many classes keeps an index instead of looking at each class's head:
    // "Class first" the entries with someone waiting, "Time first" the entries' heads.
    bool Indexed = false;
    std::vector<TLineEntry> Entries;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Groups;  // (group, position) it is in
    std::vector<std::pair<TBitTree*, std::uint32_t>> IdleMarks;   // the same, pointing at the marks
    TBitTree Waiting;
    TTournament Heads;
};

struct TRunState {
    // The give-up copies of waiting jobs of per-job classes; a waiting record's heap position
    // (unused while it waits) holds its slot here.
    std::vector<TCustQueueObj*> Copies;
    std::vector<std::uint32_t> FreeSlots;
    std::size_t PerJobWaiting = 0;  // waiting jobs of per-job classes
    // Where the job whose give-up is being handled stands in its line.
    std::size_t GivingUp = 0;
    std::vector<TClassRoute> Classes;
    std::vector<TServerRoute> Servers;
    std::vector<TIdleGroup> Groups;
    std::vector<TCustQueueObj*> Heads;  // the head of each class's line, none when empty
};
