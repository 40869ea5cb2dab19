// The Charts page filled by a run and cleared by New and Open; the theory shown exactly for a
// case it answers; the target box; Ctrl+C on the grids as tab-separated text; File -> "Export
// results…" written with the batch runner's very cells and parsed back; a chart saved as a
// picture.
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QClipboard>
#include <QFile>
#include <QLineSeries>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "GuiFixture.h"
#include "cli/BatchRun.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/StringGrid.h"
#include "results/ResultFigures.h"
#include "results/ResultReport.h"
#include "results/TextForms.h"
#include "results/qt/ResultPages.h"
#include "tests/support/Delimited.h"

namespace {

using TRows = std::vector<std::vector<std::string>>;

class ChartsTest : public GuiTest {
protected:
    TChartsPage& Charts() { return *Form->Results().Charts(); }
    void Run(const char* Length = "2000") {
        Form->Widgets().RunTimeEdt->setText(QString::fromUtf8(Length));
        RunAndWait(*Form);
    }
    static int SeriesCount(QChartView* View) {
        return static_cast<int>(View->chart()->series().size());
    }
    static TRows Copied(QWidget& Grid) {
        QApplication::clipboard()->clear();
        QTest::keyClick(&Grid, Qt::Key_C, Qt::ControlModifier);
        return ParseDelimited(QApplication::clipboard()->text().toStdString(), '\t');
    }
    std::string Path(const char* Name) const {
        return Folder.filePath(QString::fromUtf8(Name)).toStdString();
    }
    static std::string Read(const std::string& Path) {
        QFile File(QString::fromStdString(Path));
        return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string();
    }
};

TEST_F(ChartsTest, FilledAfterEveryRunAndEmptyBeforeAndAfterNewAndOpen) {
    EXPECT_FALSE(Charts().Filled());
    EXPECT_EQ(SeriesCount(Charts().JobsView()), 0);
    EXPECT_EQ(Form->Widgets().PageControl1->indexOf(Form->Widgets().ChartsSheet), 4);

    EnterSmallCase();
    Run();
    ASSERT_TRUE(Charts().Filled());
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().SummarySheet);
    ASSERT_EQ(SeriesCount(Charts().JobsView()), 2);
    for (QAbstractSeries* Series : Charts().JobsView()->chart()->series()) {
        // Reduced to the plot's columns: a few points per pixel, not one per event.
        const auto* Line = static_cast<QLineSeries*>(Series);
        EXPECT_GT(Line->count(), 10);
        EXPECT_LE(Line->count(), 4 * 2000 + 1);
    }
    EXPECT_EQ(SeriesCount(Charts().WaitsView()), 5);  // histogram and four percentile marks
    EXPECT_EQ(SeriesCount(Charts().ServersView()), 1);
    ASSERT_EQ(Charts().ServerTips().size(), 1);
    EXPECT_TRUE(Charts().ServerTips()[0].startsWith("Server 1: "))
        << Charts().ServerTips()[0].toStdString();
    EXPECT_TRUE(Charts().FiguresLabel()->text().contains("Waiting time"));

    // New asks about the unsaved case; "No" discards it and clears every result page.
    Prompts.Answers = {TAnswer::No};
    Guarded([&] { Form->New1Click(); });
    EXPECT_FALSE(Charts().Filled());
    EXPECT_EQ(SeriesCount(Charts().JobsView()), 0);
    EXPECT_EQ(SeriesCount(Charts().ServersView()), 0);
    EXPECT_TRUE(Charts().FiguresLabel()->text().isEmpty());

    EnterSmallCase();
    Run();
    ASSERT_TRUE(Charts().Filled());
    Prompts.Answers = {TAnswer::No};
    Prompts.Files = {std::string(WAITLINE_EXAMPLES_DIR) + "/bank.sim"};
    Guarded([&] { Form->Open1Click(); });
    ASSERT_EQ(Form->CaseFileName, std::string(WAITLINE_EXAMPLES_DIR) + "/bank.sim");
    EXPECT_FALSE(Charts().Filled());
    EXPECT_EQ(SeriesCount(Charts().WaitsView()), 0);

    // A run of the opened case fills the page again, with a class to choose.
    Run("480");
    ASSERT_TRUE(Charts().Filled());
    EXPECT_EQ(Charts().ClassBox()->count(), 3);  // all classes, B, P
    EXPECT_TRUE(Charts().ClassBox()->isEnabled());
    Charts().ClassBox()->setCurrentIndex(2);
    EXPECT_TRUE(Charts().FiguresLabel()->text().contains("Class P"));
}

// Of many servers the busiest are drawn, in number order, and the title says so; a bar per
// server up to that many.
TEST_F(ChartsTest, ManyServersDrawTheBusiestBarsAndTheTitleSaysSo) {
    EnterSmallCase();
    Run();
    ASSERT_TRUE(Charts().Filled());
    const TRunCollector Collector = *Charts().Run();
    const struct {
        int Servers;
        const char* Title;
    } Cases[] = {{40, "Servers"}, {100, "Servers: the 40 busiest of 100"}};
    for (const auto& C : Cases) {
        // Busy times that differ from server to server, the busiest scattered over the numbers.
        std::vector<TServerTally> Tallies;
        for (int N = 1; N <= C.Servers; ++N)
            Tallies.push_back({N, 1, static_cast<double>(N * 37 % 101), -1});
        Charts().Show(Collector, Form->Results().Tables().DetailGrid, Tallies, 100, 60);
        EXPECT_EQ(Charts().ServersView()->chart()->title().toStdString(), C.Title);
        std::vector<TServerTally> Busiest = Tallies;
        std::sort(Busiest.begin(), Busiest.end(),
                  [](const auto& A, const auto& B) { return A.BusyTime > B.BusyTime; });
        Busiest.resize(std::min<std::size_t>(Busiest.size(), 40));
        std::sort(Busiest.begin(), Busiest.end(),
                  [](const auto& A, const auto& B) { return A.ServerNbr < B.ServerNbr; });
        ASSERT_EQ(Charts().ServerTips().size(), static_cast<qsizetype>(Busiest.size()));
        for (std::size_t I = 0; I < Busiest.size(); ++I)
            EXPECT_TRUE(Charts().ServerTips()[static_cast<qsizetype>(I)].startsWith(
                QStringLiteral("Server %1: ").arg(Busiest[I].ServerNbr)))
                << Charts().ServerTips()[static_cast<qsizetype>(I)].toStdString();
    }
}

// A server's bar shows its tip under the pointer, and keeps showing it once the pointer rests
// there (when the chart's own tooltip request comes).
TEST_F(ChartsTest, AServersBarShowsItsTipWhileThePointerRestsOnIt) {
    // Shown at its size before the run, so that no redrawing for a new size comes in between.
    Form->show();
    Form->ShowPage(Form->Widgets().ChartsSheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EnterSmallCase();
    Run();
    ASSERT_TRUE(Charts().Filled());
    Form->ShowPage(Form->Widgets().ChartsSheet);
    QApplication::processEvents();
    QChartView* View = Charts().ServersView();
    QChart* Chart = View->chart();
    const auto Bars = static_cast<QBarSeries*>(Chart->series().at(0));
    // Half way up the only bar, and above the plot where no bar is.
    const QPointF Middle(0, Bars->barSets().at(0)->at(0) / 2);
    const QPoint OnBar = View->mapFromScene(Chart->mapToScene(Chart->mapToPosition(Middle, Bars)));
    const QPoint OffBar =
        View->mapFromScene(Chart->mapToScene(Chart->plotArea().topLeft())) + QPoint(2, -4);
    QWidget* Viewport = View->viewport();
    QTest::mouseMove(Viewport, OffBar);
    QTest::mouseMove(Viewport, OnBar);
    QHelpEvent Rest(QEvent::ToolTip, OnBar, Viewport->mapToGlobal(OnBar));
    QCoreApplication::sendEvent(Viewport, &Rest);
    QTest::qWait(400);  // longer than a hidden tip takes to go
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), Charts().ServerTips().at(0));
    QTest::mouseMove(Viewport, OffBar);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

// Each chart tells a screen reader what it shows and its main figure.
TEST_F(ChartsTest, EachChartDescribesWhatItShowsAndItsMainFigure) {
    for (QChartView* View : {Charts().JobsView(), Charts().WaitsView(), Charts().ServersView()}) {
        EXPECT_EQ(View->accessibleName(), View->chart()->title());
        EXPECT_EQ(View->accessibleDescription(), "Empty until a run");
    }
    EnterSmallCase();
    Run();
    ASSERT_TRUE(Charts().Filled());
    const TServiceFigures& All = Charts().Levels().Rows.at(0);
    const auto Text = [](double V) { return FormatNumber(V, 6, 2, FormatSettings); };
    const struct {
        QChartView* View;
        std::string Figure;
    } Cases[] = {
        {Charts().JobsView(), "at most " + std::to_string(All.MaxWaiting) + " waiting"},
        {Charts().WaitsView(), "half of them waited at most " + Text(All.Wait[0]) + " "},
        {Charts().ServersView(), "the busiest, server 1, was busy "},
    };
    for (const auto& C : Cases)
        EXPECT_NE(C.View->accessibleDescription().toStdString().find(C.Figure), std::string::npos)
            << C.View->accessibleDescription().toStdString();
}

TEST_F(ChartsTest, TheoryShownExactlyForACaseItAnswers) {
    EnterSmallCase();  // one class, exponential, one exponential server, no give-up: M/M/1
    Run();
    EXPECT_FALSE(Charts().TheoryLabel()->isHidden());
    EXPECT_TRUE(Charts().TheoryLabel()->text().contains("M/M/1, Erlang C"));
    EXPECT_TRUE(Charts().TheoryLabel()->text().contains("Probability of waiting"));

    EnterClass(3, {"B", "Booked", "Exponential", "4", "", "9999", "1", "0", "0"});
    EnterServerLine(3, {"1", "Desk", "B", "Exponential", "1", "", "0", "Time first"});
    Run();
    ASSERT_TRUE(Charts().Filled());
    EXPECT_TRUE(Charts().TheoryLabel()->isHidden());
    EXPECT_TRUE(Charts().TheoryLabel()->text().isEmpty());
}

TEST_F(ChartsTest, TheTargetBoxGivesTheServiceLevel) {
    EnterSmallCase();
    Run();
    EXPECT_TRUE(Charts().ServiceLevelLabel()->text().startsWith("Type a target wait"));
    Charts().TargetBox()->setText("1.5");
    QTest::qWait(300);  // the box waits for the typing to pause
    ASSERT_EQ(Charts().Target(), 1.5);
    const TServiceFigures& All = Charts().Levels().Rows.at(0);
    EXPECT_GT(All.WithinTarget, 0.3);
    EXPECT_LT(All.WithinTarget, 1.0);
    EXPECT_TRUE(Charts().ServiceLevelLabel()->text().contains("of the served jobs"))
        << Charts().ServiceLevelLabel()->text().toStdString();
    EXPECT_EQ(SeriesCount(Charts().WaitsView()), 6);  // with the target's line

    Charts().TargetBox()->setText("soon");
    QTest::qWait(300);
    EXPECT_FALSE(Charts().Target());
    EXPECT_TRUE(Charts().ServiceLevelLabel()->text().startsWith("'soon' is not a waiting time"));
}

TEST_F(ChartsTest, CtrlCCopiesRowsAsTabSeparatedTextWithTheHeaderLines) {
    EnterSmallCase();
    Run();
    TResultPages& Results = Form->Results();
    const TResultTables& Tables = Results.Tables();

    // Nothing selected: the whole table, one line per header row.
    const TRows Counts = Copied(*Results.JobSumryGrid());
    ASSERT_EQ(Counts.size(), static_cast<std::size_t>(Tables.JobSumryGrid.RowCount()));
    for (int Row = 0; Row < Tables.JobSumryGrid.RowCount(); ++Row)
        EXPECT_EQ(Counts[static_cast<std::size_t>(Row)], Tables.JobSumryGrid.Row(Row));

    // Selected rows of the detail list: its caption line, then those rows.
    QTableView& Detail = *Results.DetailGrid();
    Detail.selectionModel()->select(Detail.model()->index(2, 1),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Detail.selectionModel()->select(Detail.model()->index(4, 1),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const TRows Jobs = Copied(Detail);
    ASSERT_EQ(Jobs.size(), 3u);
    EXPECT_EQ(Jobs[0], TJobDetailList::Captions());
    EXPECT_EQ(Jobs[1], Tables.DetailGrid.Row(3));
    EXPECT_EQ(Jobs[2], Tables.DetailGrid.Row(5));

    // A case table: its two header rows and the entries, not the empty row below them.
    Form->Widgets().Custgrid->clearSelection();
    const TRows Classes = Copied(*Form->Widgets().Custgrid);
    ASSERT_EQ(Classes.size(), 3u);
    EXPECT_EQ(Classes[0], Form->CustTable.Row(0));
    EXPECT_EQ(Classes[1], Form->CustTable.Row(1));
    EXPECT_EQ(Classes[2], Form->CustTable.Row(2));
}

// Right after a run a grid has a current cell that nobody chose (a filled grid selects its first
// row by itself): Ctrl+C copies the whole table then, as when nothing is selected. Rows the user
// adds to it are what is copied.
TEST_F(ChartsTest, CtrlCRightAfterARunCopiesTheWholeTable) {
    EnterSmallCase();
    Form->show();
    Run();
    TResultPages& Results = Form->Results();
    const TResultTables& Tables = Results.Tables();
    struct TCase {
        QTableView* Grid;
        QWidget* Page;
        int Rows;  // header lines included
    };
    const TCase Cases[] = {
        {Results.GeneralSumryGrid(), Form->Widgets().SummarySheet,
         Tables.GeneralSumryGrid.RowCount()},
        {Results.JobSumryGrid(), Form->Widgets().SummarySheet, Tables.JobSumryGrid.RowCount()},
        {Results.ServerSumryGrid(), Form->Widgets().SummarySheet,
         Tables.ServerSumryGrid.RowCount()},
        {Results.DetailGrid(), Form->Widgets().DetailSheet, Tables.DetailGrid.RowCount()},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Grid->objectName().toStdString());
        Form->ShowPage(C.Page);
        C.Grid->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(C.Grid->currentIndex().isValid());
        EXPECT_EQ(Copied(*C.Grid).size(), static_cast<std::size_t>(C.Rows));
        // The user's own choice of the current row alone is the same selection.
        const int Last = C.Grid->model()->rowCount() - 1;
        C.Grid->scrollTo(C.Grid->model()->index(Last, 1));
        QTest::mouseClick(C.Grid->viewport(), Qt::LeftButton, {},
                          C.Grid->visualRect(C.Grid->model()->index(Last, 1)).center());
        EXPECT_EQ(C.Grid->currentIndex().row(), Last);
        EXPECT_EQ(Copied(*C.Grid).size(), static_cast<std::size_t>(C.Rows));
    }
    // One more row selected: the header and the two rows.
    QTableView& Detail = *Results.DetailGrid();
    Detail.selectionModel()->select(Detail.model()->index(3, 1),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const TRows Two = Copied(Detail);
    ASSERT_EQ(Two.size(), 3u);
    EXPECT_EQ(Two[1], Tables.DetailGrid.Row(4));
    EXPECT_EQ(Two[2], Tables.DetailGrid.Row(Tables.DetailGrid.RowCount() - 1));
}

// The export and the batch runner's CSV of one run: the same rows, except that the window keeps
// every job and so has exact percentiles, where the batch runner, which keeps none, takes them
// from its sketch, within its relative error.
void ExpectSameFigures(const TRows& Exported, const TRows& Batched) {
    ASSERT_EQ(Exported.size(), Batched.size());
    for (std::size_t I = 0; I < Exported.size(); ++I) {
        const auto& E = Exported[I];
        const auto& B = Batched[I];
        ASSERT_EQ(E.size(), 6u);
        const bool Percentile = E[0] == "service_levels" &&
                                (E[3].starts_with("wait_p") || E[3].starts_with("system_p"));
        if (!Percentile || E[4].empty() || B[4].empty()) {
            EXPECT_EQ(E, B);
            continue;
        }
        EXPECT_EQ(std::vector(E.begin(), E.begin() + 4), std::vector(B.begin(), B.begin() + 4));
        const double Exact = std::stod(E[4]);
        EXPECT_NEAR(std::stod(B[4]), Exact, 0.0039 * Exact + 1e-12) << E[3];
    }
}

TEST_F(ChartsTest, ExportWritesTheBatchRunnersCellsAndTheDetailListWhenAsked) {
    EnterSmallCase();
    Form->SetUnitsIndex(3);
    Form->Widgets().RunTimeEdt->setText("600");
    const std::string Case = Path("small.sim");
    Prompts.Files = {Case};
    ASSERT_TRUE(Form->SaveAs1Click());
    Run("600");
    Charts().TargetBox()->setText("1");
    QTest::qWait(300);

    const std::string Results = Path("small-results.csv");
    const std::string Details = Path("small-details.csv");
    Prompts.Files = {Results, Details};
    Prompts.Answers = {TAnswer::Yes};
    Guarded([&] { Form->ExportResults1Click(); });
    ASSERT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];
    ASSERT_EQ(Prompts.SaveRequests.size(), 3u);  // the case, the results, the detail list
    for (std::size_t I = 1; I < 3; ++I) {
        EXPECT_EQ(Prompts.SaveRequests[I].DefaultExt, "csv");
        // Only a case file's dialog asks before it makes a new file.
        EXPECT_FALSE(Prompts.SaveRequests[I].AskBeforeCreating);
    }
    EXPECT_TRUE(Prompts.SaveRequests[0].AskBeforeCreating);

    // The batch runner, with the run's seed, the target and every job at hand, writes the
    // same cells.
    const std::string BatchDetails = Path("batch-details.csv");
    const std::vector<std::string> Args = {
        "waitline-run", Case, "--seed",    std::to_string(TheSim.LastSeed),
        "--target",     "1",  "--details", BatchDetails,
        "--format",     "csv"};
    std::vector<const char*> Argv;
    for (const std::string& Arg : Args) Argv.push_back(Arg.c_str());
    std::ostringstream Out, Err;
    ASSERT_EQ(RunBatchMain(static_cast<int>(Argv.size()), Argv.data(), Out, Err), 0) << Err.str();
    const TRows Exported = ParseDelimited(Read(Results), ',');
    ExpectSameFigures(Exported, ParseDelimited(Out.str(), ','));
    EXPECT_EQ(Read(Details), Read(BatchDetails));

    // Parsed back: the general table and the service levels are there, as shown.
    const TResultTables& Tables = Form->Results().Tables();
    bool SawGeneral = false, SawTarget = false;
    for (const auto& Row : Exported) {
        if (Row[0] == "general" && Row[3] == "avg_waiting_time")
            SawGeneral =
                std::abs(std::stod(Row[4]) - std::stod(Tables.GeneralSumryGrid.Cell(1, 4))) < 0.01;
        if (Row[0] == "service_levels" && Row[3] == "within_target") SawTarget = true;
    }
    EXPECT_TRUE(SawGeneral);
    EXPECT_TRUE(SawTarget);
    const TRows DetailRows = ParseDelimited(Read(Details), ',');
    ASSERT_EQ(DetailRows.size(), Tables.DetailGrid.JobCount() + 1);
    std::vector<TJobDetailRow> Jobs;
    Tables.DetailGrid.ForEachRow(
        [&](std::string_view, const TJobDetailRow& Row, bool) { Jobs.push_back(Row); });
    EXPECT_EQ(DetailRows[1][0], "1");
    EXPECT_EQ(DetailRows[1][2], PlainNumber(Jobs[0].Arrival));
    EXPECT_EQ(DetailRows[1][3], PlainNumber(Jobs[0].Wait));
}

// After replications the theory is compared with their means, with the half-widths, as the
// batch runner does on the same case and seed; a single run again shows its own figures.
TEST_F(ChartsTest, AfterReplicationsTheTheoryIsBesideTheirMeans) {
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText("300");
    const std::string Case = Path("theory.sim");
    Prompts.Files = {Case};
    ASSERT_TRUE(Form->SaveAs1Click());
    Form->Widgets().SeedEdt->setText("42");
    Form->Widgets().ReplicationsBox->setCurrentText("4");
    Run("300");
    const QString Shown = Charts().TheoryLabel()->text();
    EXPECT_TRUE(Shown.contains("95% CI +/-")) << Shown.toStdString();
    EXPECT_NE(Form->Results().Tables().RunNote.find("the theory beside them the means"),
              std::string::npos);

    const std::vector<std::string> Args = {"waitline-run",   Case, "--seed",   "42",
                                           "--replications", "4",  "--format", "csv"};
    std::vector<const char*> Argv;
    for (const std::string& Arg : Args) Argv.push_back(Arg.c_str());
    std::ostringstream Out, Err;
    ASSERT_EQ(RunBatchMain(static_cast<int>(Argv.size()), Argv.data(), Out, Err), 0) << Err.str();
    // Each theory row is two figures: the simulated mean and the theory's value.
    int Figures = 0;
    for (const auto& Row : ParseDelimited(Out.str(), ',')) {
        if (Row.size() != 6 || Row[0] != "theory") continue;
        ++Figures;
        // The mean as the theory's table shows a figure, the half-width (of the simulated mean)
        // as the batch runner's text report prints it.
        const std::string Expected = FormatNumber(std::stod(Row[4]), 6, 4, FormatSettings);
        EXPECT_TRUE(Shown.contains(QString::fromStdString(">" + Expected + "<")))
            << Row[3] << ": " << Expected << " in " << Shown.toStdString();
        if (Row[5].empty()) continue;
        const std::string Width = FormatNumber(std::stod(Row[5]), 9, 4, FormatSettings);
        EXPECT_TRUE(Shown.contains(QString::fromStdString(">" + Width + "<")))
            << Row[3] << ": " << Width << " in " << Shown.toStdString();
    }
    EXPECT_EQ(Figures, 8);
    // Export results writes the theory as the page shows it: beside the means, as the batch
    // runner's file has it, not replication 1's figures.
    const std::string Results = Path("theory-results.csv");
    Prompts.Files = {Results};
    Prompts.Answers = {TAnswer::No};
    Guarded([&] { Form->ExportResults1Click(); });
    auto TheoryRowsOf = [](const std::string& Csv) {
        TRows Rows;
        for (const auto& Row : ParseDelimited(Csv, ','))
            if (Row.size() == 6 && Row[0] == "theory") Rows.push_back(Row);
        return Rows;
    };
    EXPECT_EQ(TheoryRowsOf(Read(Results)), TheoryRowsOf(Out.str()));

    Form->Widgets().ReplicationsBox->setCurrentText("1");
    Run("300");
    EXPECT_FALSE(Charts().TheoryLabel()->text().contains("95% CI"));
    EXPECT_TRUE(Charts().TheoryLabel()->text().contains("Simulated"));
}

// After replications the summary tables and the theory hold means, the rest is replication 1: the
// means in the file carry their half-widths; the next single run's file has none again.
TEST_F(ChartsTest, AnExportAfterReplicationsSaysWhichFiguresAreMeans) {
    EnterSmallCase();
    Form->Widgets().SeedEdt->setText("42");
    const struct {
        const char* Replications;
        std::size_t Notes;
    } Cases[] = {{"3", 1}, {"1", 0}};  // whether the file holds means
    for (const auto& Case : Cases) {
        Form->Widgets().ReplicationsBox->setCurrentText(Case.Replications);
        Run("200");
        const std::string Results = Path("replications.csv");
        Prompts.Files = {Results};
        Prompts.Answers = {TAnswer::No};
        Guarded([&] { Form->ExportResults1Click(); });
        ASSERT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];
        // The means carry their half-widths; the figures of replication 1 have none.
        std::size_t Means = 0;
        for (const auto& Row : ParseDelimited(Read(Results), ',')) {
            ASSERT_EQ(Row.size(), 6u);
            if (Row[5].empty() || Row[0] == "table") continue;
            ++Means;
            EXPECT_TRUE(Row[0] == "general" || Row[0] == "servers" || Row[0] == "theory") << Row[0];
        }
        EXPECT_EQ(Means > 0, Case.Notes > 0) << Case.Replications;
    }
}

TEST_F(ChartsTest, ExportWithoutResultsSaysSoAndAChartSavesAsPngAndSvg) {
    Guarded([&] { Form->ExportResults1Click(); });
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0], "There are no results to export yet; run the case first.");
    EXPECT_TRUE(Prompts.SaveRequests.empty());

    EnterSmallCase();
    Run();
    Form->ShowPage(Form->Widgets().ChartsSheet);
    Form->resize(1000, 700);
    QChartView& View = *Charts().WaitsView();
    EXPECT_EQ(TChartsPage::SavePicture(View, Path("waits.png")), "");
    EXPECT_EQ(TChartsPage::SavePicture(View, Path("waits.svg")), "");
    EXPECT_EQ(Read(Path("waits.png")).substr(1, 3), "PNG");
    EXPECT_NE(Read(Path("waits.svg")).find("<svg"), std::string::npos);
    const std::string Failure = TChartsPage::SavePicture(View, Path("no/such/folder/x.png"));
    EXPECT_NE(Failure.find("no/such/folder/x.png"), std::string::npos) << Failure;
}

}  // namespace

namespace {

// The "hour_of_day" figures of the batch runner's CSV as (figure, value).
TRows HourRowsOfCsv(const std::string& Csv) {
    TRows Rows;
    for (const auto& Row : ParseDelimited(Csv, ','))
        if (!Row.empty() && Row[0] == "hour_of_day") Rows.push_back({Row[3], Row[4]});
    return Rows;
}

// The same figures of the Charts page's own table.
TRows HourRowsOfPage(const TChartsPage& Page) {
    TRows Rows;
    if (Page.Hours())
        for (const TFigure& Figure : HourOfDayFigures(*Page.Hours()))
            Rows.push_back({Figure.Id, PlainNumber(Figure.Value)});
    return Rows;
}

// The table by hour of day shows for a case with a profile or with shifts, and only then; its
// figures are the batch runner's for the same run, for the target in the box (and none), and
// the export carries them; Ctrl+C copies it; New clears it.
TEST_F(ChartsTest, TheHourOfDayTableIsTheBatchRunnersForCasesWithProfilesOrShifts) {
    EnterSmallCase();
    Run("600");
    ASSERT_TRUE(Charts().Filled());
    EXPECT_TRUE(Charts().HourGrid()->isHidden());
    EXPECT_TRUE(Charts().HourLabel()->isHidden());
    EXPECT_TRUE(Charts().HourRows().empty());

    const struct {
        const char* What;
        const char* Profile;
        const char* Shifts;
    } Cases[] = {{"profile", "0:0.5;8:2;17:1", ""}, {"shifts", "", "0-6;8-12;13-24"}};
    for (const auto& C : Cases) {
        EnterClass(2,
                   {"A", "Walk-in", "Exponential", "2", "", "9999", "1", "0", "0", "", C.Profile});
        EnterServerLine(2, {"1", "Desk", "A", "Exponential", "1", "", "0", "Time first", C.Shifts});
        EnterServerLine(3, {"2", "Help", "A", "Exponential", "3", "", "0", "Time first", ""});
        Form->SetUnitsIndex(3);  // minutes: two days of them
        Form->Widgets().RunTimeEdt->setText("2880");
        const std::string Case = Path("hours.sim");
        Prompts.Files = {Case};
        ASSERT_TRUE(Form->SaveAs1Click()) << C.What;
        Run("2880");
        ASSERT_TRUE(Charts().Filled()) << C.What;
        EXPECT_FALSE(Charts().HourGrid()->isHidden()) << C.What;
        EXPECT_EQ(Charts().HourLabel()->text(), "By Hour of Day (over all days of the run)");

        auto Batch = [&](const char* Target, const std::string& Details) {
            // The window's separators (grouped thousands with the point) are en_US's.
            std::vector<std::string> Args = {
                "waitline-run", Case,  "--seed",   std::to_string(TheSim.LastSeed),
                "--format",     "csv", "--locale", "en_US"};
            if (*Target) Args.insert(Args.end(), {"--target", Target});
            if (!Details.empty()) Args.insert(Args.end(), {"--details", Details});
            std::vector<const char*> Argv;
            for (const std::string& Arg : Args) Argv.push_back(Arg.c_str());
            std::ostringstream Out, Err;
            EXPECT_EQ(RunBatchMain(static_cast<int>(Argv.size()), Argv.data(), Out, Err), 0)
                << Err.str();
            return Out.str();
        };
        for (const char* Target : {"", "1.5", "0.25"}) {
            Charts().TargetBox()->setText(QString::fromUtf8(Target));
            QTest::qWait(300);
            const TRows Batched = HourRowsOfCsv(Batch(Target, ""));
            ASSERT_EQ(Batched.size(), 24u * 4) << C.What;
            EXPECT_EQ(HourRowsOfPage(Charts()), Batched) << C.What << " target " << Target;
            // The grid shows those very rows.
            const TStringTable& Shown = Charts().HourGrid()->Table();
            for (int Row = 0; Row < 25; ++Row)
                EXPECT_EQ(Shown.Row(Row), Charts().HourRows()[static_cast<std::size_t>(Row)])
                    << Row;
        }
        // The utilisation bars say what the server summary says: with shifts, busy time over
        // the time on duty.
        const TStringTable& Servers = Form->Results().Tables().ServerSumryGrid;
        ASSERT_EQ(Charts().ServerTips().size(), 2);
        for (int Server = 0; Server < 2; ++Server)
            EXPECT_TRUE(Charts().ServerTips()[Server].contains(
                "(" + QString::fromStdString(Servers.Cell(4, 1 + Server)) + ")"))
                << C.What << " " << Charts().ServerTips()[Server].toStdString();
        // With a target the service level of a busy hour is a share, not "-".
        EXPECT_NE(Charts().HourRows()[10][3], "-") << C.What;

        // The export is the batch runner's file, the table by hour of day included.
        const std::string Results = Path("hours-results.csv");
        Prompts.Files = {Results};
        Prompts.Answers = {TAnswer::No};
        Guarded([&] { Form->ExportResults1Click(); });
        ASSERT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];
        ExpectSameFigures(ParseDelimited(Read(Results), ','),
                          ParseDelimited(Batch("0.25", Path("hours-details.csv")), ','));

        // Ctrl+C on the table: its caption line and every hour.
        Charts().HourGrid()->clearSelection();
        EXPECT_EQ(Copied(*Charts().HourGrid()), Charts().HourRows()) << C.What;
    }

    Prompts.Answers = {TAnswer::No};
    Guarded([&] { Form->New1Click(); });
    EXPECT_TRUE(Charts().HourGrid()->isHidden());
    EXPECT_TRUE(Charts().HourRows().empty());
    EXPECT_TRUE(Charts().HourGrid()->Table().Cell(1, 1).empty());
}

}  // namespace
