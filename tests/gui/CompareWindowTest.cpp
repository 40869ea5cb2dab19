// Run -> "Compare with…": the window's case beside another case file, run on a worker with the
// same replication seeds, the table of means and paired differences the batch runner's
// --compare gives (with the service levels of the Charts page's target), Stop, and the refusal
// of cases whose figures mean different things.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "GuiFixture.h"
#include "cli/BatchRun.h"
#include "desktop/CompareWindow.h"
#include "results/ReplicationMeans.h"
#include "results/qt/ChartsPage.h"
#include "results/qt/ResultPages.h"
#include "tests/support/Delimited.h"

namespace {

class CompareWindowTest : public GuiTest {
protected:
    const std::string Base = std::string(WAITLINE_EXAMPLES_DIR) + "/callcentre.sim";
    // The call centre with calls of Seconds seconds instead of 240.
    std::string Calls(const char* Seconds) {
        QFile In(QString::fromStdString(Base));
        EXPECT_TRUE(In.open(QIODevice::ReadOnly));
        QByteArray Text = In.readAll();
        Text.replace("MeanProcessTime=240", QByteArray("MeanProcessTime=") + Seconds);
        const QString Path = Folder.filePath(QStringLiteral("calls-%1.sim").arg(Seconds));
        QFile Out(Path);
        EXPECT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(Text);
        return Path.toStdString();
    }
    void Open(const char* Replications) {
        ASSERT_TRUE(Form->OpenCase(Base));
        Form->Widgets().SeedEdt->setText(QStringLiteral("5"));
        Form->Widgets().ReplicationsBox->setCurrentText(QString::fromUtf8(Replications));
    }
};

TEST_F(CompareWindowTest, TheTableIsTheBatchRunnersComparisonWithTheServiceLevels) {
    Open("4");
    Form->Results().Charts()->TargetBox()->setText(QStringLiteral("20"));
    const std::string Faster = Calls("200"), Slower = Calls("260");
    Prompts.FileLists = {{Faster, Slower}};
    Form->CompareWith1Click();
    TCompareWindow* W = Form->CompareWindow();
    ASSERT_NE(W, nullptr);
    EXPECT_TRUE(W->Busy());
    EXPECT_TRUE(W->StopBtn->isEnabled());
    W->WaitForWorker();
    EXPECT_FALSE(W->StopBtn->isEnabled());
    EXPECT_NE(W->StatusLbl->text().toStdString().find("over 4 replications"), std::string::npos)
        << W->StatusLbl->text().toStdString();
    ASSERT_EQ(W->Table->columnCount(), 6);  // the figure, three cases, two differences

    const std::vector<std::string> Args = {
        "waitline-run",   Base, Faster,     Slower, "--compare", "--seed", "5",
        "--replications", "4",  "--target", "20",   "--format",  "csv"};
    std::vector<const char*> Argv;
    for (const std::string& Arg : Args) Argv.push_back(Arg.c_str());
    std::ostringstream Out, Err;
    ASSERT_EQ(RunBatchMain(static_cast<int>(Argv.size()), Argv.data(), Out, Err), 0) << Err.str();
    // Case by case, figure by figure in the table's order, the same mean and half-width; the
    // differences to case 1 marked where their interval leaves out 0.
    std::array<int, 5> Rows{};
    bool Levels = false;
    for (const auto& Row : ParseDelimited(Out.str(), ',')) {
        if (Row.size() != 7 || Row[0] == "case") continue;
        const bool Difference = Row[1].find("_difference") != std::string::npos;
        const int Case = std::stoi(Row[0]) - 1;
        const int Column = Difference ? 3 + Case - 1 : Case;
        const int At = Rows[Column]++;
        ASSERT_LT(At, W->Table->rowCount());
        const TMeanCI Stat{std::stod(Row[5]), Row[6].empty() ? std::nan("") : std::stod(Row[6])};
        const std::string Mark = Difference && LeavesOutZero(Stat) ? " *" : "";
        EXPECT_EQ(W->Table->item(At, 1 + Column)->text().toStdString(),
                  MeanText(Stat, 9, 4, FormatSettings) + Mark)
            << Row[4];
        Levels = Levels || Row[1] == "service_levels";
    }
    for (const int Count : Rows) EXPECT_EQ(Count, W->Table->rowCount());
    EXPECT_TRUE(Levels);
}

TEST_F(CompareWindowTest, StopLeavesTheWindowFreeAndSaysSo) {
    Open("2000");
    Prompts.Files = {Calls("200")};
    Form->CompareWith1Click();
    TCompareWindow* W = Form->CompareWindow();
    ASSERT_NE(W, nullptr);
    ASSERT_TRUE(W->Busy());
    W->StopBtnClick();
    W->WaitForWorker();
    EXPECT_FALSE(W->Busy());
    EXPECT_EQ(W->StatusLbl->text().toStdString().rfind("Stopped", 0), 0u)
        << W->StatusLbl->text().toStdString();
}

TEST_F(CompareWindowTest, CasesThatCannotBeComparedAreRefusedWithTheReason) {
    const struct {
        const char* Replications;
        std::string Other;
        const char* Said;
    } Cases[] = {
        {"4", std::string(WAITLINE_EXAMPLES_DIR) + "/bank.sim", "different units"},
        {"1", std::string(WAITLINE_EXAMPLES_DIR) + "/callcentre.sim", "2 or more"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Said);
        Form.reset();
        Form = std::make_unique<TForm1>();
        Prompts.Messages.clear();
        Open(C.Replications);
        Prompts.Files = {C.Other};
        Form->CompareWith1Click();
        EXPECT_TRUE(Form->CompareWindow() == nullptr || !Form->CompareWindow()->Busy());
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_NE(Prompts.Messages[0].find(C.Said), std::string::npos) << Prompts.Messages[0];
    }
}

}  // namespace
