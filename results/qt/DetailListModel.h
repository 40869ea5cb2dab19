// The table model behind the detail job list. Cells are written on demand from the list's
// compact job rows, so a million jobs cost no widget item and no stored text per cell. The
// caption row is the view's column header (it stays in place and cannot be selected); the
// "Job #" column is painted like a header and cannot be selected either.
#pragma once

#include <QAbstractTableModel>

#include "results/JobDetails.h"

class TDetailListModel final : public QAbstractTableModel, private TJobDetailList::TListener {
    Q_OBJECT
public:
    // List must outlive the model.
    explicit TDetailListModel(TJobDetailList& List, QObject* Parent = nullptr);
    ~TDetailListModel() override;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
    void ListAboutToChange() override;
    void ListChanged() override;

    TJobDetailList& FList;
};
