// Run -> "Compare with…": the window's case, as the Run command would run it, beside other case
// files read as they are on disk, with the window's Seed and Replications for all and, when the
// Charts page has one, its target wait for the service levels. Cases whose figures mean
// different things (another time unit, another span measured) are refused with the reason,
// as the batch runner's --compare refuses them.
#include <QCoreApplication>
#include <QLineEdit>
#include <charconv>
#include <thread>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/CaseFolder.h"
#include "case/RunCheck.h"
#include "case/StudySettings.h"
#include "desktop/CompareWindow.h"
#include "desktop/MainUnit.h"
#include "desktop/StaffingPage.h"
#include "engine/TimeUnits.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "results/qt/ChartsPage.h"
#include "results/qt/ResultPages.h"

namespace {

// An index for which UnitItemOf has no name reads as a translated "none", so the refusal about
// differing units still names both sides.
std::string UnitName(int UnitsIndex) {
    const std::string Name = UnitItemOf(UnitsIndex);
    return Name.empty() ? QCoreApplication::translate("TForm1", "none").toStdString()
                        : Tr("Engine", Name.c_str());
}

// to_chars without a format writes the shortest text that reads back as the same double, so two
// spans found different also look different in the message. It ignores the locale: 0.5 is "0.5"
// everywhere.
std::string LengthText(double Value) {
    char Buffer[64];
    const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
    return std::string(Buffer, End);
}

// A case file read for the comparison; the refusal, or empty.
std::string ReadComparedCase(const std::string& Path, TComparedCase& Case) {
    // The checks build on each other: the run length is checked as text before it is converted,
    // and the warm-up is checked against the converted run length. The first refusal ends the
    // reading and leaves Case partly filled, so a caller may use Case only when the result is
    // empty.
    TCaseDocumentData Data;
    try {
        Data = ReadCaseFile(Path, Case.Custgrid, Case.Servergrid, TFormatSettings{});
    } catch (const ECaseFileError& Error) {
        // Returned as it is; the refusals further down get the file's path added, so that the user
        // can tell which of several files is meant.
        return Error.what();
    }
    const std::string In = QCoreApplication::translate("TForm1", " in '%1'")
                               .arg(QString::fromStdString(Path))
                               .toStdString();
    if (std::string Refusal = RunRefusal(Case.Custgrid, Case.Servergrid); !Refusal.empty())
        return Refusal + In;
    if (std::string Refusal = RunLengthRefusal(Data.RunTime); !Refusal.empty()) return Refusal + In;
    Case.RunLength = ReadRunLength(Data.RunTime);
    Case.UnitsIndex = Data.Timeunits;
    TStudySettings Study;
    // The file's own seed and replications are read here as well, and a bad one refuses the case,
    // but only the warm-up is kept: the window's seed and replications go for all cases.
    if (std::string Refusal = ReadStudySettings(Data.Seed, Data.Replications, Data.WarmUp, Study);
        !Refusal.empty())
        return Refusal + In;
    if (std::string Refusal =
            WarmUpRefusal(Study.WarmUp, Case.RunLength,
                          QCoreApplication::translate("TForm1", "the warm-up").toStdString());
        !Refusal.empty())
        return Refusal + In;
    Case.WarmUp = Study.WarmUp;
    // This model is thrown away. Building it once brings out a table text that does not convert
    // while the file's name is still at hand for the message, before any case is run.
    TSim Model;
    try {
        BuildModel(Model, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, TFormatSettings{});
    } catch (const EConvertError& Error) {
        return Error.what() + In;
    }
    return {};
}

}  // namespace

// Checks the window's case, the study settings and the target wait before asking for files, then
// reads and checks each file. A plan goes to the comparison window only when every case has
// passed; any refusal ends the command with nothing started.
void TForm1::CompareWith1Click() {
    if (!Idle()) return;
    // A comparison still at work is brought to the front instead of being replaced.
    if (FCompare && FCompare->Busy()) {
        FCompare->show();
        FCompare->raise();
        return;
    }
    TStudyCase Window;
    if (const std::string Refusal = ReadWindowCase(*this, Window); !Refusal.empty()) {
        Prompts().Error(Refusal);
        return;
    }
    TStudySettings Study;
    if (const std::string Refusal =
            ReadStudySettings(Widgets().SeedEdt->text().toStdString(),
                              Widgets().ReplicationsBox->currentText().toStdString(),
                              Widgets().WarmUpEdt->text().toStdString(), Study);
        !Refusal.empty()) {
        Prompts().Error(Refusal);
        return;
    }
    // A precision above 0 is refused along with a single replication, as the comparison needs one
    // fixed number that holds for every case.
    if (Study.Precision > 0 || Study.Replications < 2) {
        Prompts().Message(
            tr("A comparison runs the same number of replications of every case, at least 2 for "
               "its confidence intervals: choose 2 or more in the Replications box.")
                .toStdString());
        return;
    }
    // The Charts page's target wait, in the same forms as that box reads it.
    std::optional<double> Target;
    if (const TChartsPage* Charts = FResults->Charts()) {
        QString Typed = Charts->TargetBox()->text().trimmed();
        if (!Typed.isEmpty()) {
            Typed.replace(QString::fromStdString(FormatSettings.DecimalSeparator),
                          QStringLiteral("."));
            Typed.replace(QLatin1Char(','), QLatin1Char('.'));
            bool Ok = false;
            const double Value = Typed.toDouble(&Ok);
            if (!Ok || !std::isfinite(Value) || Value < 0) {
                Prompts().Error(tr("The target wait on the Charts page, '%1', is not a waiting "
                                   "time; type a number of 0 or more, or leave it empty to "
                                   "compare without service levels.")
                                    .arg(Charts->TargetBox()->text().trimmed())
                                    .toStdString());
                return;
            }
            Target = Value;
        }
    }
    const std::vector<std::string> Paths =
        Prompts().OpenFiles({tr("Compare with").toStdString(),
                             tr("Simulation files (*.sim)|*.sim|All files(*.*)|*.*").toStdString(),
                             "sim", DialogFolderOf(CaseFileName), false});
    // No file chosen ends the command without a message.
    if (Paths.empty()) return;

    TComparisonPlan Plan;
    TComparedCase Base;
    Base.Custgrid = Window.Custgrid;
    Base.Servergrid = Window.Servergrid;
    Base.UnitsIndex = Window.UnitsIndex;
    Base.RunLength = Window.RunLength;
    Base.WarmUp = Window.WarmUp;
    // The window's case must go in first, for the first case is the base that the later ones are
    // compared with.
    Plan.Cases.push_back(std::move(Base));
    Plan.Names.push_back(
        (CaseFileName.empty()
             ? tr("the case in the window")
             : tr("%1, as in the window").arg(QString::fromStdString(CaseFileName)))
            .toStdString());
    // Copies: the list of cases grows below.
    const int FirstUnits = Plan.Cases.front().UnitsIndex;
    // Only the time after the warm-up counts: a run of 1000 with a warm-up of 100 spans 900 and
    // matches a run of 900 with none.
    const double FirstSpan = Plan.Cases.front().RunLength - Plan.Cases.front().WarmUp;
    for (const std::string& Path : Paths) {
        TComparedCase Case;
        if (const std::string Refusal = ReadComparedCase(Path, Case); !Refusal.empty()) {
            Prompts().Error(Refusal);
            return;
        }
        // A case's times are numbers in its own unit, its totals grow with the time measured.
        if (Case.UnitsIndex != FirstUnits) {
            // The three texts go in with a single arg call, so a "%1" that happens to stand in a
            // path is not filled in by mistake.
            Prompts().Error(tr("The cases measure time in different units (%1 in the window, %2 "
                               "in '%3'), so their times and totals cannot be compared; compare "
                               "cases that use the same time unit.")
                                .arg(QString::fromStdString(UnitName(FirstUnits)),
                                     QString::fromStdString(UnitName(Case.UnitsIndex)),
                                     QString::fromStdString(Path))
                                .toStdString());
            return;
        }
        const double Span = Case.RunLength - Case.WarmUp;
        // Compared exactly, without a tolerance.
        if (Span != FirstSpan) {
            Prompts().Error(tr("The cases are measured over different lengths of time (%1 in the "
                               "window, %2 in '%3': the run length less the warm-up), so their "
                               "totals cannot be compared; give the cases the same run length "
                               "and warm-up.")
                                .arg(QString::fromStdString(LengthText(FirstSpan)),
                                     QString::fromStdString(LengthText(Span)),
                                     QString::fromStdString(Path))
                                .toStdString());
            return;
        }
        // Case and name are added together, as Names is matched to Cases by position.
        Plan.Cases.push_back(std::move(Case));
        Plan.Names.push_back(Path);
    }
    Plan.Seed = Window.Seed;
    Plan.Replications = Study.Replications;
    Plan.Target = Target;
    // hardware_concurrency may return 0 when the number is not known; the plan then gets one
    // thread.
    Plan.Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Made at the first comparison and used again for later ones; the main window owns it as its
    // parent.
    if (!FCompare) FCompare = new TCompareWindow(this);
    FCompare->show();
    FCompare->raise();
    FCompare->Start(std::move(Plan));
}
