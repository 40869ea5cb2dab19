/*
 * Stores the cells as a vector of rows and tells the listener of a change once the data already
 * has its new state. Rows are kept exactly FColCount cells long, which Cell relies on when it
 * checks a column against FColCount alone. Changes that the listener has no finer call for, in
 * columns or row order, are reported as a reset.
 */
#include "platform/StringTable.h"

#include <stdexcept>
#include <utility>

namespace {
// Reads outside the table return references to these, so they must outlive the call.
const std::string EmptyText;
const std::vector<std::string> NoCells;
}  // namespace

TStringTable::TStringTable(int ColCount, int RowCount, int FixedRows)
    : FColCount(ColCount),
      FFixedRows(FixedRows),
      FRows(static_cast<std::size_t>(RowCount), std::vector<std::string>(ColCount)) {}

void TStringTable::CheckRow(int Row) const {
    if (Row < 0 || Row >= RowCount())
        throw std::out_of_range("Grid index out of range: row " + std::to_string(Row));
}

const std::string& TStringTable::Cell(int Col, int Row) const {
    if (Row < 0 || Row >= RowCount() || Col < 0 || Col >= FColCount) return EmptyText;
    return FRows[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)];
}

void TStringTable::SetCell(int Col, int Row, std::string Text) {
    CheckRow(Row);
    if (Col < 0 || Col >= FColCount)
        throw std::out_of_range("Grid index out of range: column " + std::to_string(Col));
    auto& Slot = FRows[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)];
    // Equal text is not reported, so a listener that writes the same text back does not start a
    // loop.
    if (Slot == Text) return;
    Slot = std::move(Text);
    if (FListener) FListener->CellChanged(Col, Row);
}

const std::vector<std::string>& TStringTable::Row(int Row) const {
    if (Row < 0 || Row >= RowCount()) return NoCells;
    return FRows[static_cast<std::size_t>(Row)];
}

void TStringTable::SetRow(int Row, std::vector<std::string> Cells) {
    CheckRow(Row);
    // Pads a short row with empty cells and cuts a long one.
    Cells.resize(static_cast<std::size_t>(FColCount));
    FRows[static_cast<std::size_t>(Row)] = std::move(Cells);
    if (FListener)
        for (int Col = 0; Col < FColCount; ++Col) FListener->CellChanged(Col, Row);
}

void TStringTable::SetRowCount(int Count) {
    if (Count < 0) Count = 0;
    const int Old = RowCount();
    if (Count == Old) return;
    FRows.resize(static_cast<std::size_t>(Count), std::vector<std::string>(FColCount));
    if (!FListener) return;
    // Going from 3 rows to 5 reports (3, 2) as inserted; going back reports (3, 2) as removed.
    if (Count > Old)
        FListener->RowsInserted(Old, Count - Old);
    else
        FListener->RowsRemoved(Count, Old - Count);
}

void TStringTable::InsertRow(int Row) {
    // CheckRow would refuse Row == RowCount(), which is valid here.
    if (Row < 0 || Row > RowCount())
        throw std::out_of_range("Grid index out of range: row " + std::to_string(Row));
    FRows.insert(FRows.begin() + Row, std::vector<std::string>(FColCount));
    if (FListener) FListener->RowsInserted(Row, 1);
}

void TStringTable::SetColCount(int Count) {
    if (Count < 0) Count = 0;
    if (Count == FColCount) return;
    FColCount = Count;
    for (auto& Row : FRows) Row.resize(static_cast<std::size_t>(Count));
    if (FListener) FListener->TableReset();
}

void TStringTable::MoveRow(int From, int To) {
    CheckRow(From);
    CheckRow(To);
    if (From == To) return;
    auto Moved = std::move(FRows[static_cast<std::size_t>(From)]);
    FRows.erase(FRows.begin() + From);
    // To is the row's final index, counted after the removal: moving 1 to 3 in A B C D gives A C D
    // B.
    FRows.insert(FRows.begin() + To, std::move(Moved));
    if (FListener) FListener->TableReset();
}
