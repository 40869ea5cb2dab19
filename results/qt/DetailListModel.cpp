/*
 * Serves the detail job list to Qt views by translating model positions into list cells, and
 * passes the list's change notices on as model resets.
 */
#include "results/qt/DetailListModel.h"

#include "platform/qt/StringGrid.h"

TDetailListModel::TDetailListModel(TJobDetailList& List, QObject* Parent)
    : QAbstractTableModel(Parent), FList(List) {
    FList.SetListener(this);
}

// The list outlives the model, so it must drop its listener here or a later change would call a
// destroyed object.
TDetailListModel::~TDetailListModel() { FList.SetListener(nullptr); }

int TDetailListModel::rowCount(const QModelIndex& Parent) const {
    // The fixed rows are left out of the count, and data() adds them back: with one fixed row,
    // model row 0 reads list row 1.
    return Parent.isValid() ? 0 : FList.RowCount() - TJobDetailList::FixedRows;
}

int TDetailListModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : TJobDetailList::ColCount;
}

QVariant TDetailListModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid()) return {};
    if (Role == Qt::DisplayRole)
        return QString::fromStdString(
            FList.Cell(Index.column(), Index.row() + TJobDetailList::FixedRows));
    return GridCellLook(Role, Index.column() == 0);
}

QVariant TDetailListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal) return {};
    if (Role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    if (Role != Qt::DisplayRole) return {};
    return QString::fromStdString(FList.Cell(Section, 0));
}

Qt::ItemFlags TDetailListModel::flags(const QModelIndex& Index) const {
    if (!Index.isValid()) return Qt::NoItemFlags;
    return GridCellFlags(Index.column() == 0);
}

// The two notices must come as a pair around a change; the closing reset makes views read the row
// count again and refits the detail grid's columns.
void TDetailListModel::ListAboutToChange() { beginResetModel(); }
void TDetailListModel::ListChanged() { endResetModel(); }
