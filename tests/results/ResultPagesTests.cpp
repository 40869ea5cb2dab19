/*
 * Checks the result pages as the user sees them: where the grids sit, whether texts fit their
 * cells, what the rows show, and who owns the widgets. Most tests script a run with TScriptedRun,
 * pass a function to ShowTables that fills the plain tables, and then read the result back through
 * the Qt models of the grids. The tests on fitting texts repeat this at two font sizes in a shown
 * window, since widths depend on font and style. The last two tests destroy the pages' maker and
 * the window around them in either order.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <memory>

#include "ResultFixtures.h"
#include "results/GeneralSummary.h"
#include "results/qt/ResultPages.h"
#include "results/reference/RecordTables.h"

namespace {

// Decimal point, thousands comma and colon in clocks, fixed here so the expected texts do not
// depend on the machine's locale.
const TFormatSettings Point{".", ",", ":"};

// Reads from the model, so it gives the full text even where the view would cut it off.
QString Text(QTableView* Grid, int Row, int Col) {
    return Grid->model()->index(Row, Col).data().toString();
}

QString Header(QTableView* Grid, int Col) {
    return Grid->model()->headerData(Col, Qt::Horizontal, Qt::DisplayRole).toString();
}

TEST(ResultPages, GridsAndLabelsSitAtTheirPlaces) {
    TResultPages Pages;
    // The general table may be wider than drawn, so that its texts fit the font (below).
    const QRect General = Pages.GeneralSumryGrid()->geometry();
    EXPECT_EQ(General.topLeft(), QPoint(40, 40));
    EXPECT_EQ(General.height(), 353);
    EXPECT_GE(General.width(), 265);
    EXPECT_EQ(Pages.JobSumryGrid()->geometry(), QRect(352, 40, 417, 233));
    EXPECT_EQ(Pages.ServerSumryGrid()->geometry(), QRect(352, 336, 417, 120));
    EXPECT_EQ(Pages.DetailGrid()->geometry(), QRect(80, 40, 585, 465));
    EXPECT_EQ(Pages.GeneralSumryGrid()->parentWidget(), Pages.SummaryPage());
    EXPECT_EQ(Pages.DetailGrid()->parentWidget(), Pages.DetailPage());

    QStringList Labels;
    // Writes every label as text@x,y, so one comparison covers the texts, the places and the
    // absence of further labels.
    for (QLabel* Label : Pages.SummaryPage()->findChildren<QLabel*>())
        Labels << QString("%1@%2,%3").arg(Label->text()).arg(Label->x()).arg(Label->y());
    // Sorted so that the order in which the labels were created does not matter.
    Labels.sort();
    EXPECT_EQ(Labels.join(' ').toStdString(), "General@40,24 Job Counts@352,24");

    EXPECT_GE(Pages.GeneralSumryGrid()->ColWidth(0), 150);
    EXPECT_EQ(Pages.JobSumryGrid()->ColWidth(3), 64);
    EXPECT_EQ(Pages.DetailGrid()->verticalHeader()->defaultSectionSize(), 20);
    EXPECT_EQ(Pages.JobSumryGrid()->DefaultRowHeight(), 20);
}

// Whether the grid shows Text whole in a cell: the item view elides what does not fit between
// the text margins it keeps on both sides.
bool ShownWhole(QTableView& Grid, int Row, int Col, const QString& Text) {
    // The extra 1 matches the margin that Qt's item delegate adds to the style's value on each
    // side.
    const int Margin = Grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Grid) + 1;
    const int Room = Grid.visualRect(Grid.model()->index(Row, Col)).width() - 2 * Margin;
    // elidedText returns the text unchanged when it fits the room, so equality means nothing was
    // cut.
    return QFontMetrics(Grid.font()).elidedText(Text, Qt::ElideRight, Room) == Text;
}

// The header needs its own check: it has its own font and takes its margin from a different style
// metric than the cells.
bool CaptionShownWhole(QTableView& Grid, int Col) {
    const QHeaderView& Header = *Grid.horizontalHeader();
    const int Margin = Header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &Header);
    const int Room = Header.sectionSize(Col) - 2 * Margin;
    const QString Text = Header.model()->headerData(Col, Qt::Horizontal).toString();
    return QFontMetrics(Header.font()).elidedText(Text, Qt::ElideRight, Room) == Text;
}

// The pages in a window of the given font, as in the main window.
class ResultPagesFontTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The font is set on the window before the pages become its children, so they take it over
        // from their parent as they would in the program. The window is then shown and its events
        // processed, so that the geometry measured by the tests is the final one.
        QFont Font = QApplication::font();
        Font.setPixelSize(GetParam());
        Window.setFont(Font);
        Pages.SummaryPage()->setParent(&Window);
        Pages.DetailPage()->setParent(&Window);
        Window.resize(803, 562);
        Window.show();
        QApplication::processEvents();
    }
    QWidget Window;
    TResultPages Pages;
};

TEST_P(ResultPagesFontTest, GeneralLabelsAndWidestValueAreShownWhole) {
    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    Run.GaveUp(A, 1, 2);
    Pages.ShowTables([&](TResultTables& Tables) {
        ShowResults(Tables, Run.Sim, Point);
    });  // filling the table keeps the widths
    TStringGrid& Grid = *Pages.GeneralSumryGrid();
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row) {
        // Row indexes the label array and the grid alike, so the labels must stand in the same
        // order as the table rows.
        const QString Label =
            QString::fromUtf8(GeneralSummaryLabels[static_cast<std::size_t>(Row)]);
        EXPECT_TRUE(ShownWhole(Grid, Row, 0, Label)) << Label.toStdString();
        // This value is not in the table; it is only measured against the cell, standing for the
        // widest amount the column must hold.
        EXPECT_TRUE(ShownWhole(Grid, Row, 1, QStringLiteral("-1,234,567.00"))) << "row " << Row;
    }
    // The general grid may grow to fit its texts, but it must end before the job grid to its right
    // begins.
    EXPECT_LT(Grid.geometry().right(), Pages.JobSumryGrid()->x());
}

TEST_P(ResultPagesFontTest, DetailCaptionsAndTextsOfABigRunAreShownWhole) {
    TScriptedRun Run(40000, 40000);
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    Run.Served(A, S, 0, 8888888, 1);  // a long wait makes a long sum
    // The arrival is one second short of 10,000 hours, the longest clock with four digits for the
    // hours: 9999:59:59.
    Run.Served(A, S, 9999 * 3600.0 + 3599, 0, 0);
    Pages.ShowTables([&](TResultTables& Tables) { ShowJobDetails(Tables, Run.Sim, Point); });
    QTableView& Grid = *Pages.DetailGrid();
    // Two jobs and the two closing rows below them, the total and one more.
    ASSERT_EQ(Grid.model()->rowCount(), 4);
    for (int Col = 0; Col < Grid.model()->columnCount(); ++Col) {
        EXPECT_TRUE(CaptionShownWhole(Grid, Col)) << "caption " << Col;
        for (int Row = 0; Row < 4; ++Row)
            EXPECT_TRUE(ShownWhole(Grid, Row, Col, Text(&Grid, Row, Col)))
                << Text(&Grid, Row, Col).toStdString();
    }
    EXPECT_EQ(Text(&Grid, 1, 2), "9999:59:59");
    EXPECT_EQ(Text(&Grid, 2, 1), "Interarrival");
    // The sum of the waits, 8888888 + 0, written with six significant digits.
    EXPECT_EQ(Text(&Grid, 2, 3), "8.88889E6");
    EXPECT_EQ(Text(&Grid, 3, 1), "Interarrival");
    // All eight columns stay inside the grid, beside its scroll bar.
    const int Columns = Grid.horizontalHeader()->length();
    // The viewport leaves out the scroll bar, so columns that fit it need no sideways scrolling.
    EXPECT_LE(Columns, Grid.viewport()->width());
}

// A run far longer than a year: its clocks stay whole, the clock columns widening (the grid then
// scrolls); the other columns keep their width.
TEST_P(ResultPagesFontTest, TheClocksOfAVeryLongRunAreShownWhole) {
    // This is 500,000 hours and 1234 seconds. With a wait of 20 and a service of 30 the job
    // departs 1284 seconds past the hour, which is 21:24.
    const double Long = 3e7 * 60 + 1234;  // some 3 x 10^7 minutes, in seconds
    TScriptedRun Run(Long + 100, Long + 100);
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    Run.Served(A, S, Long, 20, 30);
    Pages.ShowTables([&](TResultTables& Tables) { ShowJobDetails(Tables, Run.Sim, Point); });
    QTableView& Grid = *Pages.DetailGrid();
    ASSERT_EQ(Text(&Grid, 0, 7), "500000:21:24");
    for (const int Col : {2, 5, 7})
        EXPECT_TRUE(ShownWhole(Grid, 0, Col, Text(&Grid, 0, Col))) << Col;
    // Column 3 holds no clock and must not widen along with those that do.
    EXPECT_EQ(Grid.columnWidth(3), Grid.columnWidth(0));
    EXPECT_GT(Grid.columnWidth(7), Grid.columnWidth(0));
}

TEST_P(ResultPagesFontTest, ServerCaptionsAndBusyTimeOfABigRunAreShownWhole) {
    TScriptedRun Run(9e6, 9e6);
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    // The busy time is just under the run's length of 9e6, so the job fits into the run while its
    // figure is long.
    Run.Served(A, S, 0, 0, 8888888);
    Pages.ShowTables([&](TResultTables& Tables) { ShowServerSummary(Tables, Run.Sim, Point); });
    TStringGrid& Grid = *Pages.ServerSumryGrid();
    ASSERT_EQ(Grid.model()->rowCount(), 1);
    EXPECT_EQ(Text(&Grid, 0, 3), "8.88889E6");
    for (int Col = 0; Col < Grid.model()->columnCount(); ++Col) {
        EXPECT_TRUE(CaptionShownWhole(Grid, Col)) << "caption " << Col;
        EXPECT_TRUE(ShownWhole(Grid, 0, Col, Text(&Grid, 0, Col)))
            << Text(&Grid, 0, Col).toStdString();
    }
}

// The parameter is the pixel size used in SetUp, and the suffix makes it readable in the test
// names.
INSTANTIATE_TEST_SUITE_P(PixelSizes, ResultPagesFontTest, ::testing::Values(10, 11),
                         [](const auto& Info) { return std::to_string(Info.param) + "px"; });

TEST(ResultPages, CaptionsAreHeadersAndTheFirstColumnIsFixed) {
    TResultPages Pages;
    EXPECT_EQ(Header(Pages.JobSumryGrid(), 2), "Departed\nProcessed");
    EXPECT_EQ(Header(Pages.ServerSumryGrid(), 4), "Utilization");
    EXPECT_EQ(Header(Pages.DetailGrid(), 0), "Job #");
    // The row labels are there before any run has been shown.
    EXPECT_EQ(Pages.GeneralSumryGrid()->model()->rowCount(), 13);
    EXPECT_EQ(Text(Pages.GeneralSumryGrid(), 12, 0), "Total Profit/loss per unit time");

    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    Run.GaveUp(A, 1, 2);
    Pages.ShowTables([&](TResultTables& Tables) { ShowResults(Tables, Run.Sim, Point); });
    QAbstractItemModel* Detail = Pages.DetailGrid()->model();
    // The flags are asked of a row, and the detail list has none until a run is shown. The job
    // column acts as a fixed one: it cannot be selected, while the column beside it can.
    EXPECT_FALSE(Detail->flags(Detail->index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(Detail->flags(Detail->index(0, 1)) & Qt::ItemIsSelectable);
}

TEST(ResultPages, OperationsCopyTheRowsIntoTheGrids) {
    TResultPages Pages;
    TScriptedRun Run(480, 480);
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1, 2);
    Run.Served(A, S, 10, 0, 240);
    Run.Waiting(A, 20);
    Pages.ShowTables([&](TResultTables& Tables) {
        ShowJobCounts(Tables, Run.Sim);
        ShowGeneralSummary(Tables, Run.Sim, Point);
        ShowServerSummary(Tables, Run.Sim, Point);
        ShowJobDetails(Tables, Run.Sim, Point);
    });

    // The cost rate of 2 is charged for the whole 480, not just for the 240 the server was busy.
    EXPECT_EQ(Text(Pages.GeneralSumryGrid(), 11, 1), "960.00");
    // The job still waiting counts as well as the one served.
    EXPECT_EQ(Text(Pages.JobSumryGrid(), 0, 1), "2");
    EXPECT_EQ(Text(Pages.ServerSumryGrid(), 0, 4), "50.0%");
    // One finished job and the two closing rows; the waiting job is not listed.
    ASSERT_EQ(Pages.DetailGrid()->model()->rowCount(), 3);
    // Arrival at 10, no wait and 240 of service: departure at 250 seconds.
    EXPECT_EQ(Text(Pages.DetailGrid(), 0, 7), "00:04:10");
    EXPECT_EQ(Text(Pages.DetailGrid(), 1, 0), "Total");
}

TEST(ResultPages, TwoRunsInARowReplaceTheListAndHeadersClearIt) {
    TResultPages Pages;
    TScriptedRun First;
    auto& A = First.AddClass("A");
    for (int I = 0; I < 4; ++I) First.GaveUp(A, I, 1);
    Pages.ShowTables([&](TResultTables& Tables) { ShowResults(Tables, First.Sim, Point); });
    // Four jobs and two closing rows. The second run has one job, so its list must shrink to three
    // rows with nothing left of the first.
    EXPECT_EQ(Pages.DetailGrid()->model()->rowCount(), 6);

    TScriptedRun Second;
    auto& B = Second.AddClass("B");
    Second.GaveUp(B, 7, 1);
    Pages.ShowTables([&](TResultTables& Tables) { ShowResults(Tables, Second.Sim, Point); });
    ASSERT_EQ(Pages.DetailGrid()->model()->rowCount(), 3);
    EXPECT_EQ(Text(Pages.DetailGrid(), 0, 1), "B");

    // Clears the figures without a new run: the detail list loses its rows, and the value cells of
    // the other grids become empty.
    Pages.SetResultHeaders();
    EXPECT_EQ(Pages.DetailGrid()->model()->rowCount(), 0);
    EXPECT_EQ(Text(Pages.GeneralSumryGrid(), 0, 1), "");
    EXPECT_EQ(Text(Pages.JobSumryGrid(), 0, 0), "");  // the last run's counts are gone too
}

TEST(ResultPages, PagesInTheMainWindowMayOutliveTheirMaker) {
    auto Tabs = std::make_unique<QTabWidget>();
    {
        TResultPages Pages;
        // addTab makes the tab widget the parent of the page, so the page lives on when Pages goes
        // out of scope at the end of this block.
        Tabs->addTab(Pages.SummaryPage(), "Summary Statistics");
        Tabs->addTab(Pages.DetailPage(), "Detail Job List");
        TScriptedRun Run;
        auto& A = Run.AddClass("A");
        Run.GaveUp(A, 1, 1);
        Pages.ShowTables([&](TResultTables& Tables) { ShowResults(Tables, Run.Sim, Point); });
    }
    ASSERT_EQ(Tabs->count(), 2);
    // The maker and its accessors are gone, so the grid is found by its object name. Its text must
    // still be readable, which means the model may not depend on the maker.
    auto* Detail = Tabs->widget(1)->findChild<QTableView*>("DetailGrid");
    ASSERT_NE(Detail, nullptr);
    EXPECT_EQ(Text(Detail, 0, 1), "A");
    // Deletes the pages after their maker; nothing may be deleted twice.
    Tabs.reset();
}

TEST(ResultPages, MakerMayOutliveTheMainWindow) {
    TResultPages Pages;
    {
        QTabWidget Tabs;
        Tabs.addTab(Pages.SummaryPage(), "Summary Statistics");
        Tabs.addTab(Pages.DetailPage(), "Detail Job List");
    }
    // The pages died with the tab widget, and the accessor must report that with null instead of a
    // dangling pointer.
    EXPECT_EQ(Pages.SummaryPage(), nullptr);
    TScriptedRun Run;
    Pages.ShowTables([&](TResultTables& Tables) { ShowResults(Tables, Run.Sim, Point); });
    // Showing a run must still work without widgets: the plain tables are filled, even for this
    // run without jobs.
    EXPECT_EQ(Pages.Tables().DetailGrid.RowCount(), 3);
}

}  // namespace
