// The cases the engine benchmarks run, each with the run length that gives about the wanted
// number of finished jobs.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/SimUnit.h"

namespace EngineCases {

inline void MM2(TSim& Sim, double MaxWait) {
    // Utilisation 0.9: arrivals at rate 1.8, two servers at rate 1.
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Customers", TDistKind::Exponential, 1 / 1.8,
                                                  0, MaxWait, 0, 0, 0));
    for (int Nbr = 1; Nbr <= 2; ++Nbr) {
        auto Server = std::make_unique<TServer>(Nbr, "Teller");
        Server->AddLine("A", TDistKind::Exponential, 1.0, 0, 1, "Time first");
        Sim.AddServer(std::move(Server));
    }
}

inline void Overloaded(TSim& Sim) {
    // Two classes at rate 1 each, one server at rate 1.25 serving A before B: the B line grows
    // without bound.
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Urgent", TDistKind::Exponential, 1.0, 0,
                                                  1e18, 0, 0, 0));
    Sim.AddClass(std::make_unique<TCustomerClass>("B", "Routine", TDistKind::Exponential, 1.0, 0,
                                                  1e18, 0, 0, 0));
    auto Server = std::make_unique<TServer>(1, "Desk");
    Server->AddLine("A", TDistKind::Exponential, 0.8, 0, 1, "Class first");
    Server->AddLine("B", TDistKind::Exponential, 0.8, 0, 1, "Class first");
    Sim.AddServer(std::move(Server));
}

inline const char* LetterOf(int Index) {
    static const char* const Letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                          "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                          "S", "T", "U", "V", "W", "X", "Y", "Z"};
    return Letters[Index % 26];
}

inline void Wide(TSim& Sim) {
    // 26 classes, 50 servers that each serve every class (1,300 lines), utilisation 0.9; the
    // servers alternate between the two protocols, each with its own line order, and jobs give
    // up after 2 time units.
    for (int C = 0; C < 26; ++C)
        Sim.AddClass(std::make_unique<TCustomerClass>(LetterOf(C), "Class", TDistKind::Exponential,
                                                      26 / 45.0, 0, 2.0, 0, 0, 0));
    for (int S = 0; S < 50; ++S) {
        auto Server = std::make_unique<TServer>(S + 1, "Server");
        for (int L = 0; L < 26; ++L)
            Server->AddLine(LetterOf((L * 7 + S) % 26), TDistKind::Exponential, 1.0, 0, 1,
                            S % 2 ? "Time first" : "Class first");
        Sim.AddServer(std::move(Server));
    }
}

// Class letters beyond A-Z for the case of one server with many lines.
inline std::string ManyLetter(int Index) {
    // Two-byte UTF-8 letters from U+0100 on: one character each, all distinct.
    const int Code = 0x100 + Index;
    std::string Letter;
    Letter += static_cast<char>(0xC0 | (Code >> 6));
    Letter += static_cast<char>(0x80 | (Code & 0x3F));
    return Letter;
}

inline void ManyLines(TSim& Sim, const char* Protocol) {
    // One server with 1000 class lines at utilisation 0.9; every class is as busy as another.
    const int Classes = 1000;
    for (int C = 0; C < Classes; ++C)
        Sim.AddClass(std::make_unique<TCustomerClass>(
            ManyLetter(C), "Class", TDistKind::Exponential, Classes / 0.9, 0, 1e18, 0, 0, 0));
    auto Server = std::make_unique<TServer>(1, "Desk");
    for (int C = 0; C < Classes; ++C)
        Server->AddLine(ManyLetter(C), TDistKind::Exponential, 1.0, 0, 1, Protocol);
    Sim.AddServer(std::move(Server));
}

struct TCase {
    const char* Name;
    void (*Build)(TSim&);
    double JobsPerTimeUnit;
};

inline const TCase Cases[] = {
    {"mm2", [](TSim& Sim) { MM2(Sim, 1e18); }, 1.8},
    {"mm2-giveup", [](TSim& Sim) { MM2(Sim, 2.0); }, 1.8},
    {"overloaded", Overloaded, 1.25},
    {"wide", Wide, 45.0},
    {"many-class-first", [](TSim& Sim) { ManyLines(Sim, "Class first"); }, 0.9},
    {"many-time-first", [](TSim& Sim) { ManyLines(Sim, "Time first"); }, 0.9},
};

inline const TCase* Find(const char* Name) {
    for (const TCase& Case : Cases)
        if (std::strcmp(Case.Name, Name) == 0) return &Case;
    return nullptr;
}

}  // namespace EngineCases
