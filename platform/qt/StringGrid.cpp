/*
 * Shows a TStringTable in a Qt table view: the table's fixed rows become the horizontal header and
 * the rows below them the model's data rows. TStringGridModel listens to the table and turns its
 * change calls into Qt model signals, on which the grid restores its current row and refits the
 * header font. The grid's row numbers count the fixed rows in, model rows do not, so code crossing
 * between them adds or subtracts the fixed row count. Column widths start from designed widths,
 * and ApplyStretch shares out spare room when the grid is resized. Mouse and key input ends in the
 * signals DblClick, KeyUp and ContextMenu.
 */
#include "platform/qt/StringGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <algorithm>

#include "platform/qt/TsvCopy.h"
#include "platform/qt/UiHelpers.h"

namespace {

// Below this the header would be hard to read; a text that does not fit even so is cut.
constexpr int MinHeaderPixels = 8;
// Used both for drawing and for measuring in HeaderTextFits; with different flags the text would
// wrap differently from what was measured.
constexpr int HeaderTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The header of the fixed rows: draws its sections as the style does and the text itself,
// wrapped at blanks, so a header line too wide for its column goes on below instead of being
// cut off.
class TGridHeader final : public QHeaderView {
public:
    explicit TGridHeader(TStringGrid& Grid) : QHeaderView(Qt::Horizontal, &Grid), FGrid(Grid) {}

protected:
    void paintSection(QPainter* Painter, const QRect& Rect, int Section) const override {
        if (!Rect.isValid()) return;
        QStyleOptionHeader Option;
        initStyleOption(&Option);
        Option.rect = Rect;
        Option.section = Section;
        Option.state |= QStyle::State_Raised;
        if (isEnabled()) Option.state |= QStyle::State_Enabled;
        // CE_HeaderSection draws only the section's ground and frame, not its label, so the text
        // below is not drawn twice.
        style()->drawControl(QStyle::CE_HeaderSection, &Option, Painter, this);
        const QString Text = model()->headerData(Section, Qt::Horizontal).toString();
        // The same painter goes on to the other sections, so font, pen and clip must be put back
        // afterwards.
        Painter->save();
        Painter->setFont(font());
        Painter->setPen(palette().color(QPalette::ButtonText));
        // At the smallest font a text may still be too large; the clip keeps it out of the
        // neighbouring sections.
        Painter->setClipRect(Rect);
        Painter->drawText(FGrid.HeaderTextRect(Rect), HeaderTextFlags, Text);
        Painter->restore();
    }

private:
    TStringGrid& FGrid;
};

}  // namespace

// The main Enter key and the one on the keypad both give 13. A key without a code here gives 0, so
// callers can take 0 as "not handled".
int VirtualKeyOf(int QtKey) {
    switch (QtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

QVariant GridCellLook(int Role, bool Fixed) {
    switch (Role) {
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // The palette is asked at each call instead of being stored, so fixed columns follow a
            // change of the program's colours.
            if (Fixed) return QApplication::palette().brush(QPalette::Button);
            return {};
        default:
            return {};
    }
}

// A fixed cell stays enabled, so it is not drawn greyed, but it cannot be selected. The grid's
// double click handler relies on this flag to leave the current row alone there.
Qt::ItemFlags GridCellFlags(bool Fixed) {
    if (Fixed) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---------------------------------------------------------------------------------------------
// Model

TStringGridModel::TStringGridModel(TStringTable& Table, QObject* Parent)
    : QAbstractTableModel(Parent), FTable(&Table), FFixedRows(Table.FixedRows()) {
    FTable->SetListener(this);
    FDataRows = std::max(0, FTable->RowCount() - FFixedRows);
    FCols = FTable->ColCount();
}

// The table is still written to here, so it must outlive the model.
TStringGridModel::~TStringGridModel() { FTable->SetListener(nullptr); }

// The old table lets go of the model before the new one takes it, so only one table at a time
// reports changes here. The fixed row count is taken over from the new table, while the fixed
// columns and the column displays stay as set.
void TStringGridModel::SetTable(TStringTable& Table) {
    FTable->SetListener(nullptr);
    FTable = &Table;
    FFixedRows = Table.FixedRows();
    FTable->SetListener(this);
    Reset();
}

// Overrides the count read from the table, until the next SetTable reads it again. A full reset is
// needed because rows move between header and data.
void TStringGridModel::SetFixedRows(int Count) {
    if (Count == FFixedRows) return;
    FFixedRows = std::max(0, Count);
    Reset();
}

void TStringGridModel::SetFixedCols(int Count) {
    if (Count == FFixedCols) return;
    FFixedCols = std::max(0, Count);
    Reset();
}

// The row and column counts are copies, changed only between Qt's begin and end calls. The view
// therefore never sees a new size before it has been announced. A table with fewer rows than fixed
// rows counts as having no data.
void TStringGridModel::Reset() {
    beginResetModel();
    FDataRows = std::max(0, FTable->RowCount() - FFixedRows);
    FCols = FTable->ColCount();
    endResetModel();
}

int TStringGridModel::rowCount(const QModelIndex& Parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return Parent.isValid() ? 0 : FDataRows;
}

int TStringGridModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FCols;
}

QVariant TStringGridModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid()) return {};
    // Model row 0 is the first row below the fixed ones: with two fixed rows it reads table row 2.
    if (Role == Qt::DisplayRole) return DisplayText(Index.column(), Index.row() + FFixedRows);
    return GridCellLook(Role, Index.column() < FFixedCols);
}

// Changes only how the column's cells are shown; the table keeps the full text, which CellTip
// compares with the shown one. With no data rows or no such column there is nothing to repaint,
// and the indexes for the signal would be invalid.
void TStringGridModel::SetColumnDisplay(int Col, TDisplay Display) {
    FDisplays[Col] = std::move(Display);
    if (FDataRows > 0 && Col < FCols) emit dataChanged(index(0, Col), index(FDataRows - 1, Col));
}

// Row is a table row, fixed rows included. A column without a display function shows its cell
// unchanged.
QString TStringGridModel::DisplayText(int Col, int Row) const {
    const std::string& Cell = FTable->Cell(Col, Row);
    const auto Found = FDisplays.find(Col);
    return QString::fromStdString(Found == FDisplays.end() ? Cell : Found->second(Cell));
}

QVariant TStringGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal) return {};
    if (Role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    // A header text wider than its column can still be read in full by hovering over it.
    if (Role != Qt::DisplayRole && Role != Qt::ToolTipRole) return {};
    // One header line per fixed row.
    QStringList Lines;
    // Two fixed rows holding "Wait" and "min" give the two-line caption "Wait\nmin".
    for (int Row = 0; Row < FFixedRows; ++Row)
        Lines << QString::fromStdString(FTable->Cell(Section, Row));
    return Lines.join('\n');
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& Index) const {
    if (!Index.isValid()) return Qt::NoItemFlags;
    return GridCellFlags(Index.column() < FFixedCols);
}

// A fixed row has no model index, so its change goes out as a header change, which also makes the
// grid fit the header font again.
void TStringGridModel::CellChanged(int Col, int Row) {
    if (Row < FFixedRows) {
        emit headerDataChanged(Qt::Horizontal, Col, Col);
        return;
    }
    const QModelIndex Index = index(Row - FFixedRows, Col);
    emit dataChanged(Index, Index);
}

void TStringGridModel::RowsInserted(int First, int Count) {
    // Header rows are few and rarely change count; a reset keeps the arithmetic simple there.
    if (First < FFixedRows) return Reset();
    // Qt wants the first and last new row, both inclusive: with one fixed row, First 3 and Count 2
    // announce the model rows 2 to 3.
    const int DataFirst = First - FFixedRows;
    beginInsertRows(QModelIndex(), DataFirst, DataFirst + Count - 1);
    FDataRows += Count;
    endInsertRows();
}

void TStringGridModel::RowsRemoved(int First, int Count) {
    if (First < FFixedRows) return Reset();
    const int DataFirst = First - FFixedRows;
    // The range is that of the rows before the removal, so FDataRows may shrink only after this
    // call.
    beginRemoveRows(QModelIndex(), DataFirst, DataFirst + Count - 1);
    FDataRows -= Count;
    endRemoveRows();
}

void TStringGridModel::TableReset() { Reset(); }

// ---------------------------------------------------------------------------------------------
// View

TStringGrid::TStringGrid(int ColCount, int RowCount, int FixedRows, QWidget* Parent)
    : QTableView(Parent), FOwnTable(std::make_unique<TStringTable>(ColCount, RowCount, FixedRows)) {
    FModel = std::make_unique<TStringGridModel>(*FOwnTable);
    Setup();
}

// The table stays the caller's and must live as long as the grid shows it.
TStringGrid::TStringGrid(TStringTable& Table, QWidget* Parent) : QTableView(Parent) {
    FModel = std::make_unique<TStringGridModel>(Table);
    Setup();
}

// The model is a member and goes before the QTableView base does; detaching it first keeps the
// base from reaching a destroyed model.
TStringGrid::~TStringGrid() { setModel(nullptr); }

// Both constructors end here, once FModel exists. The connections to the model come after
// setModel, because Qt calls slots in the order they were connected: the view has finished its own
// reset before the current row is restored.
void TStringGrid::Setup() {
    setHorizontalHeader(new TGridHeader(*this));
    setModel(FModel.get());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    InstallTsvCopy(*this);
    // Tab and Shift+Tab go on to the next control, as everywhere else on a page; the arrow keys
    // move within the grid.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets through small row heights that the style's own minimum would hold up; the columns get
    // the same below.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(FRowHeight);
    QHeaderView* Header = horizontalHeader();
    Header->setSectionsClickable(false);
    Header->setHighlightSections(false);
    Header->setSectionResizeMode(QHeaderView::Fixed);
    Header->setStretchLastSection(false);
    Header->setMinimumSectionSize(1);
    Header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A double click on a caption raises the same signal as one on a cell, but leaves the current
    // row where it is.
    connect(Header, &QHeaderView::sectionDoubleClicked, this, [this] { emit DblClick(); });
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Keep the current row across a table reset (a moved row resets the model).
    connect(FModel.get(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { setProperty("waitlineKeepRow", Row()); });
    connect(FModel.get(), &QAbstractItemModel::modelReset, this, [this] {
        const int Keep = property("waitlineKeepRow").toInt();
        // Row() gave -1 if there were no data rows, and the table may have become shorter; in both
        // cases no row is restored.
        if (Keep >= FixedRows() && Keep < RowCount()) SetRow(Keep);
        UpdateHeaderHeight();
    });
    connect(FModel.get(), &QAbstractItemModel::headerDataChanged, this,
            [this] { FitHeaderFont(); });
    connect(Header, &QHeaderView::sectionResized, this, [this] { FitHeaderFont(); });
    UpdateHeaderHeight();
}

// The model must switch first, since it still signs off from the old table. Only then may the
// grid's own table be freed, unless it is the very one passed in.
void TStringGrid::SetTable(TStringTable& Table) {
    FModel->SetTable(Table);
    if (FOwnTable && &Table != FOwnTable.get()) FOwnTable.reset();
}

void TStringGrid::SetFixedRows(int Count) {
    FModel->SetFixedRows(Count);
    UpdateHeaderHeight();
}

// Without fixed rows there is no caption to show, so the header is hidden. Otherwise the height is
// set before the font is fitted, as the fitting measures against it.
void TStringGrid::UpdateHeaderHeight() {
    QHeaderView* Header = horizontalHeader();
    if (FixedRows() == 0) {
        Header->hide();
        return;
    }
    Header->show();
    Header->setFixedHeight(HeaderHeight());
    FitHeaderFont();
}

void TStringGrid::SetHeaderLines(int Lines) {
    FHeaderLines = Lines;
    UpdateHeaderHeight();
}

// The room for a caption inside its section. paintSection and HeaderTextFits both use it, so what
// was measured as fitting is drawn in the same space.
QRect TStringGrid::HeaderTextRect(const QRect& Section) const {
    const int Margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return Section.adjusted(Margin, 1, -Margin, -1);
}

bool TStringGrid::HeaderTextFits(int Col, const QFont& Font) const {
    const int Width = columnWidth(Col);
    // A column of no width shows nothing and must not force the font down for the others.
    if (Width <= 0) return true;
    const QString Text = FModel->headerData(Col, Qt::Horizontal, Qt::DisplayRole).toString();
    const QRect Room = HeaderTextRect(QRect(0, 0, Width, HeaderHeight()));
    // A word wider than the room sticks out of the wrapped text's bounding box.
    const QRect Needed = QFontMetrics(Font).boundingRect(Room, HeaderTextFlags, Text);
    return Needed.width() <= Room.width() && Needed.height() <= Room.height();
}

// Finds the largest font size at which all captions fit, stepping down a pixel at a time. It
// starts from the grid's own font, not the header's present one, so the captions grow again when
// columns widen. If a 13 pixel font fits only at 11, it tries 13, 12 and 11. MinHeaderPixels is
// taken without a test when nothing larger fits.
void TStringGrid::FitHeaderFont() {
    QHeaderView* Header = horizontalHeader();
    if (FixedRows() == 0 || !FModel) return;
    QFont Font = font();
    int Pixels = QFontInfo(Font).pixelSize();
    for (; Pixels > MinHeaderPixels; --Pixels) {
        Font.setPixelSize(Pixels);
        bool All = true;
        for (int Col = 0; All && Col < FModel->columnCount(); ++Col)
            All = HeaderTextFits(Col, Font);
        if (All) break;
    }
    Font.setPixelSize(std::max(Pixels, MinHeaderPixels));
    if (Header->font() != Font) Header->setFont(Font);
}

void TStringGrid::SetColumnDisplay(int Col, TStringGridModel::TDisplay Display) {
    FModel->SetColumnDisplay(Col, std::move(Display));
}

// Gives a tip only where the cell does not show its whole text. Header rows get none here, as
// headerData answers for them.
QString TStringGrid::CellTip(int Col, int Row) const {
    if (Col < 0 || Col >= ColCount() || Row < FixedRows() || Row >= RowCount()) return {};
    const QString Text = QString::fromStdString(Cell(Col, Row));
    // A column shown short gives its full text as the tip.
    if (FModel->DisplayText(Col, Row) != Text) return Text;
    // The item text keeps the focus frame's margin and one pixel more on either side.
    const int Margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a margin of 3, a text 50 pixels wide needs 56: a column of 60 gives no tip, one of 55
    // does.
    if (fontMetrics().horizontalAdvance(Text) + 2 * Margin <= columnWidth(Col)) return {};
    return Text;
}

// The current row as a table row, or -1 without data rows. When nothing is current yet, the first
// data row is reported, though it is not selected by this.
int TStringGrid::Row() const {
    const int Data = FModel->rowCount();
    if (Data == 0) return -1;
    const QModelIndex Current = currentIndex();
    if (!Current.isValid()) return FixedRows();
    return Current.row() + FixedRows();
}

// Row is a table row; header rows and rows past the end are ignored. The current column is kept,
// so the view does not jump sideways, and without one the first column after the fixed ones is
// taken.
void TStringGrid::SetRow(int Row) {
    const int DataRow = Row - FixedRows();
    if (DataRow < 0 || DataRow >= FModel->rowCount()) return;
    int Col = currentIndex().isValid() ? currentIndex().column() : FixedCols();
    Col = std::clamp(Col, 0, std::max(0, FModel->columnCount() - 1));
    const QModelIndex Index = FModel->index(DataRow, Col);
    selectionModel()->setCurrentIndex(
        Index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(Index);
}

int TStringGrid::ColWidth(int Col) const { return columnWidth(Col); }

// Remembers the width as the starting point for ApplyStretch, where 0 stands for "none given". The
// stretch column is not set directly, because its shown width also holds its share of the spare
// room.
void TStringGrid::SetColWidth(int Col, int Width) {
    if (Col < 0) return;
    if (static_cast<std::size_t>(Col) >= FDesignedWidths.size())
        FDesignedWidths.resize(static_cast<std::size_t>(Col) + 1, 0);
    FDesignedWidths[static_cast<std::size_t>(Col)] = Width;
    if (Col == FStretchCol)
        ApplyStretch();
    else
        setColumnWidth(Col, Width);
}

// DesignedWidth is the width of the whole grid at which nothing is stretched. A negative Col ends
// the stretching and leaves the widths as they are.
void TStringGrid::SetStretchCol(int Col, int DesignedWidth) {
    FStretchCol = Col;
    FStretchBase = DesignedWidth;
    if (Col >= 0 && static_cast<std::size_t>(Col) >= FDesignedWidths.size())
        FDesignedWidths.resize(static_cast<std::size_t>(Col) + 1, 0);
    // The present width is fixed as the base now; read later, it would already contain an earlier
    // stretch and grow with each resize.
    if (Col >= 0 && FDesignedWidths[static_cast<std::size_t>(Col)] == 0)
        FDesignedWidths[static_cast<std::size_t>(Col)] = columnWidth(Col);
    ApplyStretch();
}

// Shares the width beyond FStretchBase: first to the stretch column for its widest text, then to
// the others from left to right, and the rest to the stretch column. Designed for 300 and now 400
// wide, there are 100 to give. Three columns of 100 lacking 20, 0 and 30 become 120, 100 and 130.
// If 380 pixels are shown, the last one gets 30 more and ends at 160.
void TStringGrid::ApplyStretch() {
    if (FStretchCol < 0) return;
    int Extra = std::max(0, width() - FStretchBase);
    const int Cols = FModel->columnCount();
    auto Designed = [this](int Col) {
        const std::size_t At = static_cast<std::size_t>(Col);
        return At < FDesignedWidths.size() && FDesignedWidths[At] > 0 ? FDesignedWidths[At]
                                                                      : columnWidth(Col);
    };
    // What a column lacks for its widest text, caption or cell.
    auto Lack = [&](int Col) {
        const int Wanted =
            std::max(sizeHintForColumn(Col), horizontalHeader()->sectionSizeHint(Col));
        return std::max(0, Wanted - Designed(Col));
    };
    // The stretch column may lie beyond the model's columns; it still needs a slot, as the rest is
    // given to it below.
    std::vector<int> Widths(static_cast<std::size_t>(std::max(Cols, FStretchCol + 1)));
    for (int Col = 0; Col < Cols; ++Col) Widths[static_cast<std::size_t>(Col)] = Designed(Col);
    // Takes from Extra what it adds to a width. The callers pass at most Extra, so it never drops
    // below 0, which the clamp further down needs for its upper bound.
    auto Give = [&](int Col, int Pixels) {
        Widths[static_cast<std::size_t>(Col)] += Pixels;
        Extra -= Pixels;
    };
    if (FStretchCol < Cols) Give(FStretchCol, std::min(Extra, Lack(FStretchCol)));
    for (int Col = 0; Col < Cols; ++Col)
        if (Col != FStretchCol) Give(Col, std::min(Extra, Lack(Col)));
    // The rest widens Col, as far as the grid shows: beyond that it would only be scrolled to.
    int Used = 0;
    for (const int Width : Widths) Used += Width;
    Give(FStretchCol, std::clamp(ShownWidth() - Used, 0, Extra));
    for (int Col = 0; Col < Cols; ++Col)
        if (columnWidth(Col) != Widths[static_cast<std::size_t>(Col)])
            setColumnWidth(Col, Widths[static_cast<std::size_t>(Col)]);
    if (FStretchCol >= Cols)
        setColumnWidth(FStretchCol, Widths[static_cast<std::size_t>(FStretchCol)]);
}

void TStringGrid::SetCoveredRight(int Pixels) {
    FCoveredRight = std::max(0, Pixels);
    updateGeometries();
    ApplyStretch();
}

int TStringGrid::ViewportUnderCover() const {
    if (FCoveredRight == 0) return 0;
    // QRect::right() is the last pixel inside, hence the 1. In a grid 400 wide with 50 covered, a
    // viewport ending at 398 has 48 pixels under the cover.
    return std::max(0, viewport()->geometry().right() + 1 - (width() - FCoveredRight));
}

void TStringGrid::updateGeometries() {
    if (FCoveredRight == 0) {
        QTableView::updateGeometries();
        return;
    }
    // The table view lays the viewport out over the whole width; the viewport resizes its way
    // back in here, which needs no second pass.
    if (FPlacing) return;
    FPlacing = true;
    QTableView::updateGeometries();
    const QMargins Margins = viewportMargins();
    // The base call has just set the margins anew, so the overlap is added once and does not pile
    // up from pass to pass.
    setViewportMargins(Margins.left(), Margins.top(), Margins.right() + ViewportUnderCover(),
                       Margins.bottom());
    // The header along the narrower viewport, and the scroll range for it: scrolled to the
    // end, the last column ends where the strip begins.
    QHeaderView* Header = horizontalHeader();
    Header->setGeometry(Header->x(), Header->y(), viewport()->width(), Header->height());
    QScrollBar* Bar = horizontalScrollBar();
    Bar->setPageStep(viewport()->width());
    // A header 500 long in a viewport of 350 scrolls from 0 to 150. These are pixels, which holds
    // only with the ScrollPerPixel mode chosen in Setup.
    Bar->setRange(0, std::max(0, Header->length() - viewport()->width()));
    FPlacing = false;
}

// The base lays out the viewport first, so that the stretch works with the new size.
void TStringGrid::resizeEvent(QResizeEvent* Event) {
    QTableView::resizeEvent(Event);
    ApplyStretch();
}

void TStringGrid::SetDefaultRowHeight(int Height) {
    FRowHeight = Height;
    verticalHeader()->setDefaultSectionSize(Height);
    UpdateHeaderHeight();
}

void TStringGrid::mousePressEvent(QMouseEvent* Event) {
    // A right click opens the popup menu on the row selected before; it must not move it.
    if (Event->button() == Qt::RightButton) {
        Event->accept();
        return;
    }
    QTableView::mousePressEvent(Event);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return QTableView::mouseDoubleClickEvent(Event);
    // Normally the first click of the pair has made the row current already; make sure of it.
    const QModelIndex Hit = indexAt(Event->position().toPoint());
    if (Hit.isValid() && (FModel->flags(Hit) & Qt::ItemIsSelectable))
        SetRow(Hit.row() + FixedRows());
    // A double click below the last row or on a fixed cell is reported too, with the current row
    // unchanged. The base class is not called for the left button, so its own double click
    // handling does not run.
    Event->accept();
    emit DblClick();
}

// Notes which keys went down while the grid had the focus, each once however long it is held;
// keyReleaseEvent reports only these.
void TStringGrid::keyPressEvent(QKeyEvent* Event) {
    if (!Event->isAutoRepeat() &&
        std::find(FPressedKeys.begin(), FPressedKeys.end(), Event->key()) == FPressedKeys.end())
        FPressedKeys.push_back(Event->key());
    QTableView::keyPressEvent(Event);
}

// Raises KeyUp only for a key that was also pressed here. The Enter that closed a dialog may be
// released over the grid and must not count. The releases a held key sends while repeating are
// passed over, so it gives one KeyUp at the end.
void TStringGrid::keyReleaseEvent(QKeyEvent* Event) {
    const auto Pressed = std::find(FPressedKeys.begin(), FPressedKeys.end(), Event->key());
    const bool Ours = !Event->isAutoRepeat() && Pressed != FPressedKeys.end();
    if (Ours) {
        // Erased before the signal: a handler that moves the focus makes focusOutEvent clear the
        // list, and Pressed would then be invalid.
        FPressedKeys.erase(Pressed);
        emit KeyUp(Event->key(), Event->modifiers());
    }
    QTableView::keyReleaseEvent(Event);
}

void TStringGrid::focusOutEvent(QFocusEvent* Event) {
    // A key still held now will be released elsewhere; left in the list, it would match a later
    // release that does not belong to it.
    FPressedKeys.clear();
    QTableView::focusOutEvent(Event);
}

// Setup's DefaultContextMenu policy brings the request here. The position is passed on in screen
// coordinates, as a popup menu needs it.
void TStringGrid::contextMenuEvent(QContextMenuEvent* Event) {
    Event->accept();
    emit ContextMenu(Event->globalPos());
}

bool TStringGrid::viewportEvent(QEvent* Event) {
    if (Event->type() == QEvent::ToolTip) {
        const auto* Help = static_cast<QHelpEvent*>(Event);
        const QModelIndex Index = indexAt(Help->pos());
        const QString Tip =
            Index.isValid() ? CellTip(Index.column(), Index.row() + FixedRows()) : QString();
        if (!Tip.isEmpty()) {
            // The cell's rectangle ties the tip to the cell, so it goes away when the mouse moves
            // on to another one.
            QToolTip::showText(Help->globalPos(), PlainTip(Tip), viewport(), visualRect(Index));
            return true;
        }
    }
    // An empty tip also ends up here; the base then asks the model, which has no tip text for
    // cells, and shows nothing.
    return QTableView::viewportEvent(Event);
}

void TStringGrid::changeEvent(QEvent* Event) {
    QTableView::changeEvent(Event);
    // The header font is derived from the grid's, so a new grid font calls for a new fitting.
    if (Event->type() == QEvent::FontChange) FitHeaderFont();
}
