// The selection protocols: how a server that comes free picks its next job among the classes
// it serves. One row per protocol, in the order of the server dialog's radio group; a row's
// place is also the number a case file's "SelectionProtocol" keeps. A new protocol is one row
// here and its selection rule in the engine (TSim::NextEntry, TSim::SelectNextJob).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Messages.h"

enum class TProtocol : std::uint8_t {
    ClassFirst = 0,  // the first of its lines, in the server's order, with someone waiting
    TimeFirst = 1    // the job that has waited longest, of any class it serves
};

struct TProtocolRow {
    TProtocol Protocol;
    const char* Name;  // in the server table, and as callers name it to the engine
    const char* Item;  // the server dialog's radio item, shown with Tr("Engine", Item)
};

inline constexpr std::array<TProtocolRow, 2> Protocols{{
    {TProtocol::ClassFirst, "Class first", TrNoop("Engine", "Job class, then wait time")},
    {TProtocol::TimeFirst, "Time first", TrNoop("Engine", "Wait time, then job class")},
}};

// The row of a number (a case file's, the dialog's item); a number no row has is the first
// row, "Class first".
inline const TProtocolRow& ProtocolAt(int Number) {
    return Number >= 0 && Number < static_cast<int>(Protocols.size())
               ? Protocols[static_cast<std::size_t>(Number)]
               : Protocols[0];
}
inline int ProtocolNumber(TProtocol Protocol) { return static_cast<int>(Protocol); }
inline const char* ProtocolName(TProtocol Protocol) {
    return ProtocolAt(ProtocolNumber(Protocol)).Name;
}

// The number of the row a text names without regard to ASCII case; 0 ("Class first") for a
// text that names none.
int ProtocolOf(std::string_view Text);
