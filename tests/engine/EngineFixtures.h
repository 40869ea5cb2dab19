// Small helpers for building models and recording what the engine reports.
#pragma once

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SimUnit.h"

// Only the arrival distribution, its mean and the maximum wait are chosen by the caller; the other
// numeric arguments are passed as zero. The caller owns the class until it moves it into
// TSim::AddClass, so a test can still change it first, as the patience tests do with PatienceDist.
inline std::unique_ptr<TCustomerClass> MakeClass(const std::string& Letter, TDistKind Kind,
                                                 double Mean, double MaxWait) {
    return std::make_unique<TCustomerClass>(Letter, "Class " + Letter, Kind, Mean, 0.0, MaxWait,
                                            0.0, 0.0, 0.0);
}

struct TLineSpec {
    std::string Letter;
    TDistKind Kind;
    double Mean;
};

// The lines are added in the order given and all get the same Protocol, so a test that cares about
// line order sets it through the vector.
inline std::unique_ptr<TServer> MakeServer(int Nbr, const std::vector<TLineSpec>& Lines,
                                           const std::string& Protocol = "Time first") {
    auto Server = std::make_unique<TServer>(Nbr, "Server " + std::to_string(Nbr));
    for (const auto& Line : Lines)
        Server->AddLine(Line.Letter, Line.Kind, Line.Mean, 0, 1, Protocol);
    return Server;
}

// Tests compare these words literally, and the monitor tests write the same ones by hand, so
// changing one breaks the expected traces.
inline const char* KindText(TEventKind Kind) {
    switch (Kind) {
        case TEventKind::Arrival:
            return "arrive";
        case TEventKind::Departure:
            return "depart";
        case TEventKind::MaxWaitExceeded:
            return "giveup";
        case TEventKind::StartProcess:
            return "start";
        case TEventKind::DutyStart:
            return "on";
        case TEventKind::DutyEnd:
            return "off";
    }
    return "?";
}

// Records every observer call as "time name kind[@server]".
struct TTrace {
    std::vector<std::string> Lines;
    // Takes over OnEvent and captures both this trace and Sim by reference, so both must outlive
    // the runs. A test that needs its own handler as well saves this one and calls it from the new
    // one.
    void Attach(TSim& Sim) {
        Sim.OnEvent = [this, &Sim](TCustQueueObj& Record) {
            std::ostringstream Out;
            // The stream's default six significant digits print times one unit in the last place
            // apart alike: both 1.75 and its next double give "1.75".
            Out << Sim.SimTime << ' ' << Record.JobName.View() << ' ' << KindText(Record.EventKind);
            if (Record.EventKind == TEventKind::StartProcess ||
                Record.EventKind == TEventKind::DutyStart ||
                Record.EventKind == TEventKind::DutyEnd)
                Out << '@' << Record.Server->ServerNbr;
            Lines.push_back(Out.str());
        };
    }
};

// A free server on duty that serves a class someone of which waits: a job it should have taken
// at once. Empty when there is none.
inline std::string ServableWaiting(const TSim& Sim) {
    // A set, so a long line of one class is checked once per server.
    std::set<std::string> Waiting;
    for (const TCustQueueObj* Job : Sim.WaitQueue.Ordered()) Waiting.insert(Job->JobClass->Letter);
    for (const auto& Server : Sim.Servers) {
        if (Server->Busy || Server->OffDuty) continue;
        for (const std::string& Letter : Waiting)
            if (Server->Handles(Letter)) {
                std::string Text = "server ";
                Text += std::to_string(Server->ServerNbr);
                Text += " idle while class ";
                Text += Letter;
                return Text + " waits";
            }
    }
    return {};
}
