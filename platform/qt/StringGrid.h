// The string grid: a QTableView that shows a TStringTable. The table's fixed rows are drawn as
// the view's header (one header line per fixed row), so they stay in place while scrolling and
// can never be selected; the rows below are the data rows. Fixed columns are drawn like the
// header and are not selectable either. The user selects whole rows; nothing is edited in place.
//
// Column widths are fixed, and so is the header's height (the fixed rows' height), while the
// fonts differ from machine to machine. So a header line that is too wide for its column wraps
// at its blanks, and the header's font is made a little smaller than the grid's where a word
// would still not fit. A cell text that is cut off shows in full as a tooltip.
//
// Rows are addressed as in the table, header rows included: the first data row is FixedRows().
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/StringTable.h"

// Qt's key codes for the three keys the case tables act on, and the classic virtual key codes
// the table commands are written against (Enter 13, Ins 45, Del 46). Other keys give 0.
int VirtualKeyOf(int QtKey);

// What every table model shown as a grid answers for a cell besides its text, so that all grids
// look and select alike: texts left-aligned and centred in height; a fixed column painted like the
// header and not selectable.
QVariant GridCellLook(int Role, bool Fixed);
Qt::ItemFlags GridCellFlags(bool Fixed);

class TStringGridModel final : public QAbstractTableModel, private TStringTable::TListener {
    Q_OBJECT
public:
    explicit TStringGridModel(TStringTable& Table, QObject* Parent = nullptr);
    ~TStringGridModel() override;

    void SetTable(TStringTable& Table);
    TStringTable& Table() const { return *FTable; }

    // A column whose cells are shown through Display (the cell text stays what it is).
    using TDisplay = std::function<std::string(const std::string& Cell)>;
    void SetColumnDisplay(int Col, TDisplay Display);
    QString DisplayText(int Col, int Row) const;

    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Count);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Count);

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
    void CellChanged(int Col, int Row) override;
    void RowsInserted(int First, int Count) override;
    void RowsRemoved(int First, int Count) override;
    void TableReset() override;
    void Reset();

    TStringTable* FTable;
    int FFixedRows;
    int FFixedCols = 0;
    // The row and column counts the view has been told about. The table changes before it tells
    // us, so the model answers from these until it has announced the change.
    int FDataRows = 0;
    int FCols = 0;
    std::map<int, TDisplay> FDisplays;
};

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    // A grid with a table of its own.
    TStringGrid(int ColCount, int RowCount, int FixedRows, QWidget* Parent = nullptr);
    // A grid that views a table owned elsewhere (it must outlive the grid or be replaced).
    explicit TStringGrid(TStringTable& Table, QWidget* Parent = nullptr);
    ~TStringGrid() override;

    TStringTable& Table() const { return FModel->Table(); }
    void SetTable(TStringTable& Table);
    // Shows the cells of column Col through Display; the tip then gives the cell's own text.
    void SetColumnDisplay(int Col, TStringGridModel::TDisplay Display);

    // Cell access by column and row, as on the table.
    const std::string& Cell(int Col, int Row) const { return Table().Cell(Col, Row); }
    void SetCell(int Col, int Row, std::string Text) { Table().SetCell(Col, Row, std::move(Text)); }
    int ColCount() const { return Table().ColCount(); }
    int RowCount() const { return Table().RowCount(); }
    void SetRowCount(int Count) { Table().SetRowCount(Count); }

    int FixedRows() const { return FModel->FixedRows(); }
    void SetFixedRows(int Count);
    int FixedCols() const { return FModel->FixedCols(); }
    void SetFixedCols(int Count) { FModel->SetFixedCols(Count); }

    // The current row (a table row number, never a header row). With no current row yet it is
    // the first data row; -1 only when the table has no data row at all.
    int Row() const;
    void SetRow(int Row);

    int ColWidth(int Col) const;
    // The column's designed width; the stretch column (below) is wider by the grid's growth.
    void SetColWidth(int Col, int Width);
    // A grid wider than DesignedWidth shares its extra width out, so that a grown grid shows
    // more of its longest texts rather than empty room at the right: column Col first, as much
    // as its widest text needs, then the other columns whose texts are cut, in order; whatever
    // is left widens Col up to the grid's visible width.
    void SetStretchCol(int Col, int DesignedWidth);
    // The rightmost Pixels of the grid are covered by other controls standing over it: the cells
    // and the header keep left of them at every width and scroll position, so that no column
    // ever lies under those controls (0: none). The vertical scroll bar stays at the right.
    void SetCoveredRight(int Pixels);
    int CoveredRight() const { return FCoveredRight; }
    int DefaultRowHeight() const { return FRowHeight; }
    // The header as tall as Lines rows (never less than the fixed rows), so that captions of
    // one fixed row can wrap onto more lines in narrow columns.
    void SetHeaderLines(int Lines);
    void SetDefaultRowHeight(int Height);

    // Where a header cell's text is drawn inside its section, and whether the text of a column's
    // header fits there, wrapped at blanks, in the given font.
    QRect HeaderTextRect(const QRect& Section) const;
    bool HeaderTextFits(int Col, const QFont& Font) const;
    // The full text of a data cell when the column is too narrow for it, else empty.
    QString CellTip(int Col, int Row) const;

signals:
    // A double click anywhere on the grid, header rows included (they do not move the row).
    void DblClick();
    // Qt key code of a released key whose press the grid received (auto-repeats left out).
    void KeyUp(int Key, Qt::KeyboardModifiers Modifiers);
    // A right click: global position for the popup; the selection has not moved.
    void ContextMenu(const QPoint& GlobalPos);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void updateGeometries() override;

private:
    // How far the viewport reaches into the covered strip (between the table view's own layout
    // and ours, or with the margin of a layout that has changed since).
    int ViewportUnderCover() const;
    // The width the cells are shown in: the viewport's, less what of it is covered.
    int ShownWidth() const { return viewport()->width() - ViewportUnderCover(); }
    void ApplyStretch();
    void Setup();
    void UpdateHeaderHeight();
    // The largest header font, at most the grid's own, in which every header text fits.
    void FitHeaderFont();

    std::unique_ptr<TStringTable> FOwnTable;
    // Declared after the table so that it stops listening before an own table goes away.
    std::unique_ptr<TStringGridModel> FModel;
    int FRowHeight = 20;
    int FHeaderLines = 0;
    int HeaderHeight() const { return std::max(FixedRows(), FHeaderLines) * FRowHeight; }
    int FStretchCol = -1;
    int FStretchBase = 0;
    std::vector<int> FDesignedWidths;  // by column, 0 where none was set
    int FCoveredRight = 0;
    bool FPlacing = false;  // within updateGeometries
    // Keys pressed while the grid had the focus and not yet released. A key that closed a
    // dialog or message box is released over the grid; that release is no key-up of the grid.
    std::vector<int> FPressedKeys;
};
