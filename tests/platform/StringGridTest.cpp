/*
 * Drives TStringGrid, a table view whose top rows are shown as its header, through real mouse, key
 * and tooltip events. The cells live in a TStringTable, either given to the grid or made by it,
 * and changes to the table must reach the view through the grid's model. Grid and table count rows
 * from the first header row, the model from the first data row, so the tests convert between the
 * two by FixedRows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "platform/qt/StringGrid.h"

namespace {

// A case-table-like grid: 3 columns, two header rows and four data rows.
struct GridFixture : ::testing::Test {
    // Declared before Grid, which is built on it, so that it also outlives the grid.
    TStringTable Table{3, 6, 2};
    TStringGrid Grid{Table};
    void SetUp() override {
        Table.SetCell(0, 0, "Class");
        Table.SetCell(1, 0, "Arrival");
        Table.SetCell(1, 1, "dist. type");
        // The letter follows the table row: row 2 holds C, row 5 holds F.
        for (int Row = 2; Row < 6; ++Row) Table.SetCell(0, Row, std::string(1, char('A' + Row)));
        Grid.resize(300, 200);
        Grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    }
    // Takes a table row and gives a point in the viewport's coordinates. With two header rows, row
    // 4 is model row 2. The grid must be shown first, or the cell has no settled place.
    QPoint CellCentre(int Col, int Row) const {
        return Grid.visualRect(Grid.model()->index(Row - Grid.FixedRows(), Col)).center();
    }
};

TEST_F(GridFixture, HeaderRowsAreTheHeaderAndDataRowsFollow) {
    EXPECT_EQ(Grid.model()->rowCount(), 4);
    // The two header rows become one header text, joined by a line break.
    EXPECT_EQ(Grid.model()->headerData(1, Qt::Horizontal).toString(), "Arrival\ndist. type");
    EXPECT_EQ(Grid.model()->index(0, 0).data().toString(), "C");
    // Two header rows of 20 pixels each; with one header row the height is 20.
    EXPECT_EQ(Grid.horizontalHeader()->height(), 40);
    EXPECT_EQ(Grid.rowHeight(0), 20);
    EXPECT_FALSE(Grid.horizontalHeader()->sectionsClickable());
}

TEST_F(GridFixture, CurrentRowStartsAtFirstDataRowAndFollowsClicks) {
    EXPECT_EQ(Grid.Row(), 2);
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {}, CellCentre(1, 4));
    EXPECT_EQ(Grid.Row(), 4);
    // The whole row is selected.
    EXPECT_EQ(Grid.selectionModel()->selectedIndexes().size(), 3);
    Grid.SetRow(3);
    EXPECT_EQ(Grid.Row(), 3);
    Grid.SetRow(1);  // a header row can never become current
    EXPECT_EQ(Grid.Row(), 3);
}

TEST_F(GridFixture, RightClickLeavesTheSelectionAndAsksForThePopup) {
    Grid.SetRow(3);
    QSignalSpy Popup(&Grid, &TStringGrid::ContextMenu);
    QTest::mouseClick(Grid.viewport(), Qt::RightButton, {}, CellCentre(0, 5));
    // The simulated click brings no context menu event with it, so one is sent by hand; it alone
    // accounts for the single popup counted below.
    QContextMenuEvent Event(QContextMenuEvent::Mouse, CellCentre(0, 5),
                            Grid.viewport()->mapToGlobal(CellCentre(0, 5)));
    QApplication::sendEvent(Grid.viewport(), &Event);
    EXPECT_EQ(Grid.Row(), 3);
    EXPECT_EQ(Popup.count(), 1);
}

TEST_F(GridFixture, DoubleClickAndKeyUpAreReported) {
    QSignalSpy Dbl(&Grid, &TStringGrid::DblClick);
    QSignalSpy Keys(&Grid, &TStringGrid::KeyUp);
    QTest::mouseDClick(Grid.viewport(), Qt::LeftButton, {}, CellCentre(0, 5));
    EXPECT_EQ(Dbl.count(), 1);
    EXPECT_EQ(Grid.Row(), 5);
    QTest::keyClick(&Grid, Qt::Key_Delete);
    ASSERT_EQ(Keys.count(), 1);
    // The signal carries the Qt key, and VirtualKeyOf turns it into the number the key handling
    // uses. A key without such a number gives 0.
    EXPECT_EQ(VirtualKeyOf(Keys.front().front().toInt()), 46);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Return), 13);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Insert), 45);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_A), 0);
}

TEST_F(GridFixture, TableChangesReachTheView) {
    Grid.SetRow(5);
    Table.SetRowCount(4);  // drops the two bottom rows
    EXPECT_EQ(Grid.model()->rowCount(), 2);
    // Row 5 was current and is gone, so the current row has to move to one of the rows left, 2 or
    // 3.
    EXPECT_LT(Grid.Row(), 4);
    Table.SetRowCount(7);  // adds empty rows
    // Seven table rows less the two header rows; model row 4 below is the new, empty table row 6.
    EXPECT_EQ(Grid.model()->rowCount(), 5);
    EXPECT_EQ(Grid.model()->index(4, 0).data().toString(), "");
    Table.SetCell(0, 2, "Z");
    EXPECT_EQ(Grid.model()->index(0, 0).data().toString(), "Z");
    Table.SetCell(0, 1, "second");
    EXPECT_EQ(Grid.model()->headerData(0, Qt::Horizontal).toString(), "Class\nsecond");
}

TEST_F(GridFixture, MovingARowKeepsTheCurrentRowPosition) {
    Grid.SetRow(3);
    Table.MoveRow(3, 2);
    // The current row stays at its position and does not travel with the moved text: D is now in
    // row 2, while row 3 remains current.
    EXPECT_EQ(Grid.Row(), 3);
    EXPECT_EQ(Table.Cell(0, 2), "D");
}

TEST(StringGrid, WidthsFixedColumnsAndNoHeader) {
    TStringGrid Grid(2, 13, 0);
    Grid.SetFixedCols(1);
    Grid.SetColWidth(0, 150);
    EXPECT_EQ(Grid.ColWidth(0), 150);
    EXPECT_TRUE(Grid.horizontalHeader()->isHidden());
    EXPECT_EQ(Grid.model()->rowCount(), 13);
    // The fixed column cannot be selected.
    EXPECT_FALSE(Grid.model()->flags(Grid.model()->index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(Grid.model()->flags(Grid.model()->index(0, 1)) & Qt::ItemIsSelectable);
    // The top row turns from data into header, so the model loses one of its 13 rows and the
    // header appears.
    Grid.SetFixedRows(1);
    EXPECT_EQ(Grid.model()->rowCount(), 12);
    EXPECT_EQ(Grid.horizontalHeader()->height(), 20);
}

TEST(StringGrid, ATableWithOnlyHeaderRowsHasNoCurrentRow) {
    TStringGrid Grid(3, 2, 2);
    EXPECT_EQ(Grid.Row(), -1);
    Grid.SetRowCount(3);
    // The first data row to arrive becomes current by itself, without a call to SetRow.
    EXPECT_EQ(Grid.Row(), 2);
}

// Column widths and the header's height are fixed, fonts are not: a header text wraps at its
// blanks, the header's font shrinks (to a readable least size) until every word fits, and it
// never grows past the grid's own font.
TEST(StringGrid, HeaderTextsWrapAndShrinkToFitTheirColumns) {
    struct Case {
        const char* Line0;
        const char* Line1;
        int Width;
        bool Fits;
    } Cases[] = {
        {"Class", "", 40, true},
        {"Proft per", "processed job", 50, true},
        {"Cost/time of", "waiting", 50, true},
        {"Unbreakablewordfarwiderthanitscolumn", "", 20, false},
    };
    for (const Case& C : Cases) {
        // A new grid for each case, so that a font shrunk for one text is not the starting size
        // for the next.
        TStringGrid Grid(1, 3, 2);
        QFont Font = Grid.font();
        Font.setPixelSize(10);
        Grid.setFont(Font);
        Grid.SetCell(0, 0, C.Line0);
        Grid.SetCell(0, 1, C.Line1);
        Grid.SetColWidth(0, C.Width);
        const QFont Header = Grid.horizontalHeader()->font();
        EXPECT_LE(Header.pixelSize(), 10) << C.Line0;
        EXPECT_GE(Header.pixelSize(), 8) << C.Line0;
        // The last text has no blank to wrap at and is too wide for 20 pixels even at the least
        // size, so shrinking stops and the text is left not fitting.
        EXPECT_EQ(Grid.HeaderTextFits(0, Header), C.Fits) << C.Line0;
        if (C.Width == 40) {
            EXPECT_EQ(Header.pixelSize(), 10) << "a text that fits keeps the font";
        }
    }
}

TEST_F(GridFixture, ACutOffCellShowsItsFullTextAsTooltip) {
    // Narrow enough to cut off the long text in row 2 but not the single letter in row 3.
    Grid.SetColWidth(1, 50);
    Table.SetCell(1, 2, "Private customer and more");
    Table.SetCell(1, 3, "P");
    EXPECT_EQ(Grid.CellTip(1, 2).toStdString(), "Private customer and more");
    EXPECT_TRUE(Grid.CellTip(1, 3).isEmpty());
    EXPECT_TRUE(Grid.CellTip(1, 1).isEmpty());  // header rows have their own tooltip

    // Hovering: the cut-off cell shows its text, any other place the grid's own tooltip.
    Grid.setToolTip("Right click for options");
    for (auto [Row, Expected] :
         {std::pair{2, "Private customer and more"}, std::pair{3, "Right click for options"}}) {
        const QPoint At = CellCentre(1, Row);
        QHelpEvent Hover(QEvent::ToolTip, At, Grid.viewport()->mapToGlobal(At));
        // Sent to the viewport, where hover events for cells arrive, with the position in its
        // coordinates.
        QApplication::sendEvent(Grid.viewport(), &Hover);
        EXPECT_EQ(QToolTip::text().toStdString(), Expected);
        QToolTip::hideText();
    }
}

}  // namespace
