// The table by hour of day over replications: the desktop program shows each figure as the
// batch runner's mean with its half-width for the same replications.
#include <QTest>
#include <nlohmann/json.hpp>

#include "GuiFixture.h"
#include "cli/BatchRun.h"
#include "platform/qt/StringGrid.h"
#include "results/HourOfDay.h"
#include "results/qt/ResultPages.h"

namespace {

class HourMeansTest : public GuiTest {};

TEST_F(HourMeansTest, ReplicationsShowTheBatchRunnersMeansAndHalfWidths) {
    EnterSmallCase();
    EnterClass(
        2, {"A", "Walk-in", "Exponential", "2", "", "9999", "1", "0", "0", "", "0:0.5;8:2;17:1"});
    Form->SetUnitsIndex(3);  // minutes: two days of them
    Form->Widgets().RunTimeEdt->setText("2880");
    Form->Widgets().SeedEdt->setText("42");
    Form->Widgets().ReplicationsBox->setCurrentText("4");
    const QString Case = Folder.filePath("hours.sim");
    Prompts.Files = {Case.toStdString()};
    ASSERT_TRUE(Form->SaveAs1Click());
    RunAndWait(*Form);
    ASSERT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];
    TChartsPage& Charts = *Form->Results().Charts();
    const std::vector<std::vector<std::string>> Shown = Charts.HourRows();
    ASSERT_EQ(Shown.size(), 25u);

    const std::string Path = Case.toStdString();
    std::vector<const char*> Argv = {"waitline-run", Path.c_str(), "--seed",         "42",
                                     "--format",     "json",       "--replications", "4"};
    std::ostringstream Out, Err;
    ASSERT_EQ(RunBatchMain(static_cast<int>(Argv.size()), Argv.data(), Out, Err), 0) << Err.str();
    const nlohmann::json Hours = nlohmann::json::parse(Out.str()).at("hourOfDay");
    ASSERT_EQ(Hours.size(), 24u);
    std::vector<TMeanCI> Means;
    for (const auto& Hour : Hours)
        for (const char* Name : {"arrivalsPerDay", "meanWait", "serviceLevel", "serversOnDuty"}) {
            const auto& F = Hour.at(Name);
            auto Number = [](const nlohmann::json& V) {
                return V.is_null() ? NAN : V.get<double>();
            };
            Means.push_back({Number(F.at("mean")), Number(F.at("halfWidth95")), 4});
        }
    EXPECT_EQ(Shown, HourOfDayMeanRows(Means));
    // Busy hours vary between replications: their arrivals carry a half-width.
    EXPECT_NE(Shown[10][1].find("\xC2\xB1"), std::string::npos) << Shown[10][1];
    // A new target counts replication 1 again, as the table of one run.
    Charts.TargetBox()->setText("1.5");
    QTest::qWait(300);
    EXPECT_EQ(Charts.HourRows()[10][1].find("\xC2\xB1"), std::string::npos);
}

}  // namespace
