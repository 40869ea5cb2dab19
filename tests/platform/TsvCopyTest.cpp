// Ctrl+C on a table view: which rows go to the clipboard, in which text form, and a long copy
// that goes on another thread, can be stopped and ends before its table changes.
#include <gtest/gtest.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "platform/qt/TsvCopy.h"

namespace {

// A table of Rows rows whose cells are made when asked, as the detail list's are.
class TMadeModel final : public QAbstractTableModel {
public:
    explicit TMadeModel(int Rows) : FRows(Rows) {}
    // A valid parent has no rows, which keeps the model a flat table and not a tree.
    int rowCount(const QModelIndex& Parent = {}) const override {
        return Parent.isValid() ? 0 : FRows;
    }
    int columnCount(const QModelIndex& Parent = {}) const override {
        return Parent.isValid() ? 0 : 3;
    }
    // The text depends on the index alone, so any line of a copy can be foretold: row 7 reads
    // r7c0, r7c1, r7c2.
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (Role != Qt::DisplayRole) return {};
        return QStringLiteral("r%1c%2").arg(Index.row()).arg(Index.column());
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
        return QStringLiteral("Col %1").arg(Section);
    }
    // beginResetModel announces the change while FRows still has its old value. That is the moment
    // at which a running copy has to end, before its rows change under it.
    void Refill(int Rows) {
        beginResetModel();
        FRows = Rows;
        endResetModel();
    }

private:
    int FRows;
};

// The plain text as raw bytes, so that the encoding can be checked too; empty when the clipboard
// holds no data.
QByteArray ClipboardBytes() {
    const QMimeData* Data = QApplication::clipboard()->mimeData();
    return Data ? Data->data(QStringLiteral("text/plain")) : QByteArray();
}

void PressCopy(QTableView& View) { QTest::keyClick(&View, Qt::Key_C, Qt::ControlModifier); }

struct TsvCopyTest : ::testing::Test {
    QTableView View;
    void SetUp() override {
        View.setSelectionBehavior(QAbstractItemView::SelectRows);
        View.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A known text to start from, which shows later whether a stopped copy touched the
        // clipboard.
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }
    // Adds the row to the selection without moving the current cell, which RowsToCopy treats
    // differently.
    void SelectRow(int Row) {
        View.selectionModel()->select(View.model()->index(Row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(TsvCopyTest, CellsKeepToTheirColumnsAndLinesAndPasteBackAsTyped) {
    QStandardItemModel Model(3, 3);
    Model.setHorizontalHeaderLabels({"Class\nletter", "Arrival", "Note"});
    const QString Cells[3][3] = {{"A", "Caf\u00e9 \u2013 1,5", "tab\there"},
                                 {"", "", ""},  // an empty row is no entry
                                 {"B", "two\nlines", "dos\r\nline\rend"}};
    for (int Row = 0; Row < 3; ++Row)
        for (int Col = 0; Col < 3; ++Col)
            Model.setItem(Row, Col, new QStandardItem(Cells[Row][Col]));
    View.setModel(&Model);
    InstallTsvCopy(View);
    PressCopy(View);
    // Nothing is selected, so the whole table is copied. The two-line header text takes two lines,
    // padded with empty cells to keep the columns. Inside data cells a tab or a line break becomes
    // one blank, and so does the pair \r\n. The empty second row is left out.
    const QString Expected = QString::fromUtf8(
        "Class\tArrival\tNote\n"
        "letter\t\t\n"
        "A\tCaf\u00e9 \u2013 1,5\ttab here\n"
        "B\ttwo lines\tdos line end\n");
    EXPECT_EQ(QApplication::clipboard()->text(), Expected);
    EXPECT_EQ(ClipboardBytes(), Expected.toUtf8());
}

// The current row selected by itself counts as no choice, and the whole table is copied; as soon
// as another row is selected too, it counts like any other.
TEST_F(TsvCopyTest, TheSelectedRowsInOrderOrAllWhenOnlyTheCurrentRowIsSelected) {
    TMadeModel Model(6);
    View.setModel(&Model);
    struct TCase {
        const char* What;
        int Current;                // -1: none
        std::vector<int> Selected;  // besides the current row
        bool SelectCurrent;
        // Ranges name their first and last row, both included: {0, 5} is all six rows.
        TRowRanges Rows;
    };
    const TCase Cases[] = {
        {"nothing", -1, {}, false, {{0, 5}}},
        {"a current cell, not selected", 2, {}, false, {{0, 5}}},
        {"the current row alone", 2, {}, true, {{0, 5}}},
        {"the current row and another", 2, {4}, true, {{2, 2}, {4, 4}}},
        {"a row that is not the current one", 1, {3}, false, {{3, 3}}},
        {"rows chosen out of order, next to each other", 0, {5, 1, 4, 2}, false, {{1, 2}, {4, 5}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        View.selectionModel()->clear();
        if (C.Current >= 0)
            View.selectionModel()->setCurrentIndex(
                Model.index(C.Current, 1),
                C.SelectCurrent ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                                : QItemSelectionModel::NoUpdate);
        for (const int Row : C.Selected) SelectRow(Row);
        // Rows 5, 1, 4, 2 come back sorted and with neighbours joined, as 1 to 2 and 4 to 5.
        EXPECT_EQ(RowsToCopy(View), C.Rows);
    }
    // Everything selected is one range, however long the table.
    TMadeModel Long(3000000);
    View.setModel(&Long);
    View.selectAll();
    EXPECT_EQ(RowsToCopy(View), (TRowRanges{{0, 2999999}}));
}

TEST_F(TsvCopyTest, ALongCopyGoesOnAnotherThreadAndEndsWithTheTextOnTheClipboard) {
    TMadeModel Model(static_cast<int>(OffThreadCopyRows) * 5);
    View.setModel(&Model);
    TTableCopy* Started = nullptr;
    // The callback hands over the copy as it starts, which is the only way the test gets hold of
    // it. It stays uncalled when a copy is made at once.
    InstallTsvCopy(View, {true, [&](TTableCopy& Copy) { Started = &Copy; }});
    View.selectAll();
    PressCopy(View);
    ASSERT_NE(Started, nullptr);
    EXPECT_EQ(Started->Rows(), Model.rowCount());
    // Connected before the event loop runs again in wait, so the end of the copy cannot be missed.
    QSignalSpy Finished(Started, &TTableCopy::Finished);
    ASSERT_TRUE(Finished.wait(20000));
    // The signal's argument tells whether the copy was completed; it is false for one that was
    // stopped or overtaken.
    EXPECT_TRUE(Finished.at(0).at(0).toBool());
    const QByteArray Text = ClipboardBytes();
    EXPECT_EQ(Text, TableViewAsTsv(View));
    // One line for each row and one for the header.
    EXPECT_EQ(Text.count('\n'), Model.rowCount() + 1);
    EXPECT_TRUE(Text.endsWith(QByteArray("r99999c0\tr99999c1\tr99999c2\n")));

    // A short table is copied at once.
    Started = nullptr;
    Model.Refill(10);
    View.clearSelection();
    PressCopy(View);
    // Ten rows are below the limit, so no TTableCopy is made and the text is on the clipboard when
    // the key press returns: ten lines and the header.
    EXPECT_EQ(Started, nullptr);
    EXPECT_EQ(ClipboardBytes().count('\n'), 11);
}

TEST_F(TsvCopyTest, AStoppedOrOvertakenCopyLeavesTheClipboardAsItWas) {
    // Ten times the rows of the test before, so that the copy is still running when it is stopped
    // or overtaken.
    TMadeModel Model(static_cast<int>(OffThreadCopyRows) * 50);
    View.setModel(&Model);
    TTableCopy* Started = nullptr;
    InstallTsvCopy(View, {true, [&](TTableCopy& Copy) { Started = &Copy; }});

    // Stopped.
    PressCopy(View);
    ASSERT_NE(Started, nullptr);
    QSignalSpy Stopped(Started, &TTableCopy::Finished);
    Started->Stop();
    ASSERT_TRUE(Stopped.wait(20000));
    EXPECT_FALSE(Stopped.at(0).at(0).toBool());
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    // The table refilled meanwhile: the copy has ended before the table changes.
    Started = nullptr;
    PressCopy(View);
    ASSERT_NE(Started, nullptr);
    QSignalSpy Overtaken(Started, &TTableCopy::Finished);
    bool EndedFirst = false;
    // modelReset comes at the end of Refill, so a count of 1 here proves that the copy finished
    // during the refill and did not wait for the event loop.
    QObject::connect(&Model, &QAbstractItemModel::modelReset,
                     [&] { EndedFirst = Overtaken.count() == 1; });
    Model.Refill(static_cast<int>(OffThreadCopyRows) * 50);
    EXPECT_TRUE(EndedFirst);
    ASSERT_EQ(Overtaken.count(), 1);
    EXPECT_FALSE(Overtaken.at(0).at(0).toBool());

    // Ctrl+C again: the copy in progress gives way to the new one, which ends on the clipboard.
    Started = nullptr;
    PressCopy(View);
    TTableCopy* First = Started;
    QSignalSpy FirstEnd(First, &TTableCopy::Finished);
    PressCopy(View);
    // Checked without running the event loop: the second key press itself ends the first copy
    // before it starts its own.
    ASSERT_EQ(FirstEnd.count(), 1);
    EXPECT_FALSE(FirstEnd.at(0).at(0).toBool());
    ASSERT_NE(Started, First);
    QSignalSpy SecondEnd(Started, &TTableCopy::Finished);
    ASSERT_TRUE(SecondEnd.wait(60000));
    EXPECT_TRUE(SecondEnd.at(0).at(0).toBool());
    EXPECT_EQ(ClipboardBytes().count('\n'), Model.rowCount() + 1);
    // Delivers what is still queued while the model and the spies exist.
    QApplication::processEvents();
}

}  // namespace
