// A table of text cells addressed by column and row, with fixed header rows on top: the data
// behind every string grid. The case tables live here first; the grid widget is only a view.
#pragma once

#include <string>
#include <vector>

class TStringTable {
public:
    // Told of every change so that a view can follow.
    class TListener {
    public:
        virtual ~TListener() = default;
        virtual void CellChanged(int Col, int Row) = 0;
        virtual void RowsInserted(int First, int Count) = 0;
        virtual void RowsRemoved(int First, int Count) = 0;
        virtual void TableReset() = 0;
    };

    TStringTable(int ColCount, int RowCount, int FixedRows);

    int ColCount() const { return FColCount; }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    int FixedRows() const { return FFixedRows; }

    // Cells outside the table read as empty text; writing outside it is an error
    // (std::out_of_range).
    const std::string& Cell(int Col, int Row) const;
    void SetCell(int Col, int Row, std::string Text);

    const std::vector<std::string>& Row(int Row) const;
    void SetRow(int Row, std::vector<std::string> Cells);

    // Growing adds empty rows at the bottom, shrinking drops rows from the bottom.
    void SetRowCount(int Count);
    // Cells of columns added are empty; those of columns dropped are gone.
    void SetColCount(int Count);
    void InsertRow(int Row);  // an empty row before Row (Row == RowCount appends)
    void MoveRow(int From, int To);

    // A row is an entry when its first cell is not empty.
    bool IsEntry(int Row) const { return !Cell(0, Row).empty(); }

    void SetListener(TListener* Listener) { FListener = Listener; }

private:
    void CheckRow(int Row) const;
    int FColCount;
    int FFixedRows;
    std::vector<std::vector<std::string>> FRows;
    TListener* FListener = nullptr;
};
