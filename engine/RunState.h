// What the engine works out once at the start of a run so that the loop never compares a
// letter: which servers serve a class and each server's classes in its line order with their
// process lines. Internal to the engine.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/BitTree.h"
#include "engine/EventSet.h"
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
    std::uint32_t IdleGroup = 0;
    std::vector<const TProcess*> ProcessAt;  // the process line of each server of the group
    std::vector<TWatch> ClassFirst;          // indexed "Class first" servers serving the class
    std::vector<TWatch> TimeFirst;           // indexed "Time first" servers serving the class
    TWaitQueue::TLine* Line = nullptr;       // the class's waiting line (lines never move)
};

struct TServerRoute {
    TServer* Server = nullptr;
    TProtocol Protocol = TProtocol::ClassFirst;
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
    std::vector<TClassRoute> Classes;
    std::vector<TServerRoute> Servers;
    std::vector<TIdleGroup> Groups;
    std::vector<TCustQueueObj*> Heads;  // the head of each class's line, none when empty
    // The heads' keys (TEventSet::Empty for an empty line), side by side: a server choosing
    // among many lines compares them without reaching into the records.
    std::vector<TEventSet::TKey> HeadKeys;
};
