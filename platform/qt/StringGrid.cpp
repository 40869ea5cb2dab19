#include "platform/qt/StringGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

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

// ---------------------------------------------------------------------------------------------
// Model

TStringGridModel::TStringGridModel(TStringTable& Table, QObject* Parent)
    : QAbstractTableModel(Parent), FTable(&Table), FFixedRows(Table.FixedRows()) {
    FTable->SetListener(this);
    FDataRows = std::max(0, FTable->RowCount() - FFixedRows);
    FCols = FTable->ColCount();
}

TStringGridModel::~TStringGridModel() { FTable->SetListener(nullptr); }

void TStringGridModel::SetTable(TStringTable& Table) {
    FTable->SetListener(nullptr);
    FTable = &Table;
    FFixedRows = Table.FixedRows();
    FTable->SetListener(this);
    Reset();
}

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

void TStringGridModel::Reset() {
    beginResetModel();
    FDataRows = std::max(0, FTable->RowCount() - FFixedRows);
    FCols = FTable->ColCount();
    endResetModel();
}

int TStringGridModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FDataRows;
}

int TStringGridModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FCols;
}

QVariant TStringGridModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid()) return {};
    const bool Fixed = Index.column() < FFixedCols;
    switch (Role) {
        case Qt::DisplayRole:
            return QString::fromStdString(FTable->Cell(Index.column(), Index.row() + FFixedRows));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (Fixed) return QApplication::palette().brush(QPalette::Button);
            return {};
        default:
            return {};
    }
}

QVariant TStringGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal) return {};
    if (Role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    // A header text wider than its column can still be read in full by hovering over it.
    if (Role != Qt::DisplayRole && Role != Qt::ToolTipRole) return {};
    // One header line per fixed row.
    QStringList Lines;
    for (int Row = 0; Row < FFixedRows; ++Row)
        Lines << QString::fromStdString(FTable->Cell(Section, Row));
    return Lines.join('\n');
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& Index) const {
    if (!Index.isValid()) return Qt::NoItemFlags;
    if (Index.column() < FFixedCols) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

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
    const int DataFirst = First - FFixedRows;
    beginInsertRows(QModelIndex(), DataFirst, DataFirst + Count - 1);
    FDataRows += Count;
    endInsertRows();
}

void TStringGridModel::RowsRemoved(int First, int Count) {
    if (First < FFixedRows) return Reset();
    const int DataFirst = First - FFixedRows;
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

TStringGrid::TStringGrid(TStringTable& Table, QWidget* Parent) : QTableView(Parent) {
    FModel = std::make_unique<TStringGridModel>(Table);
    Setup();
}

TStringGrid::~TStringGrid() { setModel(nullptr); }

void TStringGrid::Setup() {
    setModel(FModel.get());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(FRowHeight);
    QHeaderView* Header = horizontalHeader();
    Header->setSectionsClickable(false);
    Header->setHighlightSections(false);
    Header->setSectionResizeMode(QHeaderView::Fixed);
    Header->setStretchLastSection(false);
    Header->setMinimumSectionSize(1);
    Header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(Header, &QHeaderView::sectionDoubleClicked, this, [this] { emit DblClick(); });
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Keep the current row across a table reset (a moved row resets the model).
    connect(FModel.get(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { setProperty("waitlineKeepRow", Row()); });
    connect(FModel.get(), &QAbstractItemModel::modelReset, this, [this] {
        const int Keep = property("waitlineKeepRow").toInt();
        if (Keep >= FixedRows() && Keep < RowCount()) SetRow(Keep);
        UpdateHeaderHeight();
    });
    UpdateHeaderHeight();
}

void TStringGrid::SetTable(TStringTable& Table) {
    FModel->SetTable(Table);
    if (FOwnTable && &Table != FOwnTable.get()) FOwnTable.reset();
}

void TStringGrid::SetFixedRows(int Count) {
    FModel->SetFixedRows(Count);
    UpdateHeaderHeight();
}

void TStringGrid::UpdateHeaderHeight() {
    QHeaderView* Header = horizontalHeader();
    if (FixedRows() == 0) {
        Header->hide();
        return;
    }
    Header->show();
    Header->setFixedHeight(FixedRows() * FRowHeight);
}

int TStringGrid::Row() const {
    const int Data = FModel->rowCount();
    if (Data == 0) return -1;
    const QModelIndex Current = currentIndex();
    if (!Current.isValid()) return FixedRows();
    return Current.row() + FixedRows();
}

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

void TStringGrid::SetColWidth(int Col, int Width) { setColumnWidth(Col, Width); }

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
    Event->accept();
    emit DblClick();
}

void TStringGrid::keyPressEvent(QKeyEvent* Event) {
    if (!Event->isAutoRepeat() &&
        std::find(FPressedKeys.begin(), FPressedKeys.end(), Event->key()) == FPressedKeys.end())
        FPressedKeys.push_back(Event->key());
    QTableView::keyPressEvent(Event);
}

void TStringGrid::keyReleaseEvent(QKeyEvent* Event) {
    const auto Pressed = std::find(FPressedKeys.begin(), FPressedKeys.end(), Event->key());
    const bool Ours = !Event->isAutoRepeat() && Pressed != FPressedKeys.end();
    if (Ours) {
        FPressedKeys.erase(Pressed);
        emit KeyUp(Event->key(), Event->modifiers());
    }
    QTableView::keyReleaseEvent(Event);
}

void TStringGrid::focusOutEvent(QFocusEvent* Event) {
    FPressedKeys.clear();
    QTableView::focusOutEvent(Event);
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* Event) {
    Event->accept();
    emit ContextMenu(Event->globalPos());
}
