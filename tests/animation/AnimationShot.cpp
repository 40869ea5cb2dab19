// Runs a two-class, three-server case with the animation at compression 1000 in real time and
// saves pictures of the window along the way: a way to look at the animation, not a test.
//   animation_shot <folder> [run length in minutes]
// (SHOT_PALETTE=dark or contrast for a dark or high-contrast palette.)
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <memory>
#include <string>

#include "animation/UAnimate.h"
#include "engine/SimUnit.h"
#include "tests/support/ShotPalette.h"

namespace {

std::unique_ptr<TCustomerClass> Class(const std::string& Letter, const std::string& Name,
                                      double Mean, double MaxWait) {
    return std::make_unique<TCustomerClass>(Letter, Name, TDistKind::Exponential, Mean, 0.0,
                                            MaxWait, 0.0, 0.0, 0.0);
}

std::unique_ptr<TServer> Server(int Nbr, const std::string& Name,
                                const std::vector<std::string>& Letters, double Mean) {
    auto S = std::make_unique<TServer>(Nbr, Name);
    for (const auto& Letter : Letters)
        S->AddLine(Letter, TDistKind::Exponential, Mean, 0, 1, "Time first");
    return S;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    ApplyShotPalette();
    const QString Folder = argc > 1 ? argv[1] : ".";
    const double RunLength = argc > 2 ? std::atof(argv[2]) : 60;
    QDir().mkpath(Folder);

    TheSim.AddClass(Class("A", "Walk-in customers", 0.6, 2.5));
    TheSim.AddClass(Class("B", "Appointments", 1.2, 4));
    TheSim.AddServer(Server(1, "Counter 1", {"A", "B"}, 1.5));
    TheSim.AddServer(Server(2, "Counter 2", {"A", "B"}, 1.5));
    TheSim.AddServer(Server(3, "Advisor", {"B"}, 2));
    TheSim.UnitSeconds = 60;

    auto Form = CreateAniForm();
    Form->Timebar->setValue(4);  // 1000 simulated seconds per real second
    TAniSeams Seams = TAniSeams::Real();
    int Shot = 0;
    Seams.ProcessMessages = [&] {
        QCoreApplication::processEvents();
        // One picture at each tenth of the run, from three tenths to seven.
        const int Tenth = static_cast<int>(TheSim.SimTime / RunLength * 10);
        if (Tenth >= 3 + Shot && Tenth <= 7) {
            const QString Path = QString("%1/animation-%2.png").arg(Folder).arg(Tenth);
            Form->grab().save(Path);
            std::printf("%s at %.2f minutes, %zu tokens\n", qPrintable(Path), TheSim.SimTime,
                        Form->JobTokens.size());
            Shot = Tenth - 2;
        }
    };
    Form->SetSeams(Seams);

    TheSim.OnEvent = Form->Observer();
    Form->show();
    TheSim.Run(RunLength);
    Form->hide();
    std::printf("run ended at %.2f minutes, %zu jobs done\n", TheSim.SimTime,
                TheSim.DoneQueue.Count());
    TheSim.OnEvent = nullptr;
    return 0;
}
