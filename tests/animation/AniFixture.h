// An animation window on its own engine, with a scripted clock: sleeping advances the clock, and
// every pass through the message queue can run a test's action in the middle of an event.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "animation/UAnimate.h"
#include "engine/SimUnit.h"

// Readable failure messages for texts of controls.
inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

inline std::unique_ptr<TCustomerClass> AniClass(const std::string& Letter, double Mean,
                                                double MaxWait,
                                                TDistKind Kind = TDistKind::Constant) {
    return std::make_unique<TCustomerClass>(Letter, "Class " + Letter, Kind, Mean, 0.0, MaxWait,
                                            0.0, 0.0, 0.0);
}

inline std::unique_ptr<TServer> AniServer(int Nbr, const std::vector<std::string>& Letters,
                                          double Mean, TDistKind Kind = TDistKind::Constant) {
    auto Server = std::make_unique<TServer>(Nbr, "Server " + std::to_string(Nbr));
    for (const auto& Letter : Letters) Server->AddLine(Letter, Kind, Mean, 0, 1, "Time first");
    return Server;
}

class AniTest : public testing::Test {
protected:
    AniTest() {
        Sim.FixedSeed = 7;
        Form.SetSim(Sim);
        TAniSeams Seams;
        Seams.NowMs = [this] { return NowMs; };
        Seams.SleepMs = [this](int Ms) {
            NowMs += Ms;
            ++Sleeps;
        };
        Seams.ProcessMessages = [this] {
            ++Passes;
            NowMs += MsPerPass;
            QCoreApplication::processEvents();
            if (OnPass) OnPass();
        };
        Form.SetSeams(std::move(Seams));
    }
    ~AniTest() override { Sim.OnEvent = nullptr; }

    // Two classes A and B, three servers (1 and 2 serve A and B, 3 serves B).
    void TwoClassesThreeServers(double Interarrival = 1, double Process = 2, double MaxWait = 3) {
        Sim.AddClass(AniClass("A", Interarrival, MaxWait));
        Sim.AddClass(AniClass("B", Interarrival, MaxWait));
        Sim.AddServer(AniServer(1, {"A", "B"}, Process));
        Sim.AddServer(AniServer(2, {"A", "B"}, Process));
        Sim.AddServer(AniServer(3, {"B"}, Process));
    }

    // Shows the window as the Run command does, which builds the layout.
    void Open() {
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    // A record as the engine hands it to the observer.
    std::unique_ptr<TCustQueueObj> Record(const std::string& Name, TEventKind Kind,
                                          std::size_t ClassIndex, TServer* Server = nullptr) {
        auto R = std::make_unique<TCustQueueObj>(Sim.SimTime);
        R->JobName = Name;
        R->EventKind = Kind;
        R->JobClass = Sim.Classes[ClassIndex].get();
        R->Server = Server;
        return R;
    }
    void Show(const std::string& Name, TEventKind Kind, std::size_t ClassIndex,
              TServer* Server = nullptr) {
        auto R = Record(Name, Kind, ClassIndex, Server);
        Form.ShowEvent(*R);
    }

    // The user goes to another of the program's windows and comes back to the animation window.
    // The platform delivers activations when it gets to them, so each is waited for.
    void ComeBack() {
        Other.show();
        Other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Other));
        Form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    TJob* Token(const std::string& Name) {
        const int K = Form.FindToken(Name);
        return K < 0 ? nullptr : Form.JobTokens[static_cast<std::size_t>(K)].second;
    }
    int LiveTokens() { return static_cast<int>(Form.findChildren<TJob*>().size()); }

    TSim Sim;
    TAniForm Form;
    QWidget Other;  // stands for the main window
    double NowMs = 1000;
    int Sleeps = 0;
    int Passes = 0;
    double MsPerPass = 0;  // real time a pass through the message queue takes
    std::function<void()> OnPass;
};
