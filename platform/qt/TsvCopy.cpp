#include "platform/qt/TsvCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStringList>
#include <set>

namespace {

// A tab or line break inside a cell would split it across columns or rows.
QString TsvCell(QString Text) {
    Text.replace('\t', ' ');
    Text.replace("\r\n", " ");
    Text.replace('\n', ' ');
    Text.replace('\r', ' ');
    return Text;
}

class TTsvCopyFilter final : public QObject {
public:
    explicit TTsvCopyFilter(QAbstractItemView& View) : QObject(&View), FView(View) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        const bool Key =
            Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride;
        if (Watched != &FView || !Key) return false;
        auto* Press = static_cast<QKeyEvent*>(Event);
        if (!Press->matches(QKeySequence::Copy)) return false;
        // Claimed at the override stage, so that no menu shortcut takes the keys first.
        Event->accept();
        if (Event->type() == QEvent::KeyPress)
            QApplication::clipboard()->setText(TableViewAsTsv(FView));
        return true;
    }

private:
    QAbstractItemView& FView;
};

}  // namespace

QString TableViewAsTsv(const QAbstractItemView& View) {
    const QAbstractItemModel* Model = View.model();
    if (!Model) return {};
    const int Cols = Model->columnCount();
    QStringList Lines;

    // The header: one line per header line of the columns (a grid's fixed rows).
    std::vector<QStringList> Header;
    for (int Col = 0; Col < Cols; ++Col) {
        const QStringList Parts =
            Model->headerData(Col, Qt::Horizontal, Qt::DisplayRole).toString().split('\n');
        if (Header.size() < static_cast<std::size_t>(Parts.size()))
            Header.resize(static_cast<std::size_t>(Parts.size()), QStringList());
        for (std::size_t Line = 0; Line < Header.size(); ++Line) {
            while (Header[Line].size() < Col) Header[Line] << QString();
            Header[Line] << (static_cast<int>(Line) < Parts.size()
                                 ? TsvCell(Parts[static_cast<int>(Line)])
                                 : QString());
        }
    }
    for (const QStringList& Line : Header)
        if (!Line.join(QString()).isEmpty()) Lines << Line.join('\t');

    std::set<int> Rows;
    if (const QItemSelectionModel* Selection = View.selectionModel())
        for (const QModelIndex& Index : Selection->selectedIndexes()) Rows.insert(Index.row());
    if (Rows.empty())
        for (int Row = 0; Row < Model->rowCount(); ++Row) Rows.insert(Row);
    for (const int Row : Rows) {
        QStringList Cells;
        for (int Col = 0; Col < Cols; ++Col)
            Cells << TsvCell(Model->data(Model->index(Row, Col), Qt::DisplayRole).toString());
        // The empty row at the bottom of a case table is no entry.
        if (!Cells.join(QString()).isEmpty()) Lines << Cells.join('\t');
    }
    return Lines.isEmpty() ? QString() : Lines.join('\n') + '\n';
}

void InstallTsvCopy(QAbstractItemView& View) { View.installEventFilter(new TTsvCopyFilter(View)); }
