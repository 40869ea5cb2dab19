#include "platform/qt/TsvCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QStringList>
#include <algorithm>

namespace {

// Appends Text as one cell. A tab or line break inside it would split it across columns or
// rows: each becomes a blank (a CR LF pair one blank).
void AppendCell(QByteArray& Out, const QString& Text) {
    const QByteArray Utf8 = Text.toUtf8();
    const char* From = Utf8.constData();
    const char* const End = From + Utf8.size();
    while (From != End) {
        const char* Break =
            std::find_if(From, End, [](char C) { return C == '\t' || C == '\n' || C == '\r'; });
        Out.append(From, Break - From);
        if (Break == End) break;
        Out.append(' ');
        From = Break + (Break[0] == '\r' && Break + 1 != End && Break[1] == '\n' ? 2 : 1);
    }
}

// The header: one line per header line of the columns (a grid's fixed rows).
QByteArray HeaderLines(const QAbstractItemModel& Model) {
    const int Cols = Model.columnCount();
    std::vector<QStringList> Header;
    for (int Col = 0; Col < Cols; ++Col) {
        const QStringList Parts =
            Model.headerData(Col, Qt::Horizontal, Qt::DisplayRole).toString().split('\n');
        if (Header.size() < static_cast<std::size_t>(Parts.size()))
            Header.resize(static_cast<std::size_t>(Parts.size()), QStringList());
        for (std::size_t Line = 0; Line < Header.size(); ++Line) {
            while (Header[Line].size() < Col) Header[Line] << QString();
            Header[Line] << (static_cast<int>(Line) < Parts.size() ? Parts[static_cast<int>(Line)]
                                                                   : QString());
        }
    }
    QByteArray Out;
    for (const QStringList& Line : Header) {
        if (Line.join(QString()).isEmpty()) continue;
        for (int Col = 0; Col < Line.size(); ++Col) {
            if (Col > 0) Out.append('\t');
            AppendCell(Out, Line[Col]);
        }
        Out.append('\n');
    }
    return Out;
}

// Appends one data row as a line; the empty row at the bottom of a case table is no entry and
// gives none.
void AppendRow(QByteArray& Out, const QAbstractItemModel& Model, int Row, int Cols) {
    const qsizetype Start = Out.size();
    bool Any = false;
    for (int Col = 0; Col < Cols; ++Col) {
        if (Col > 0) Out.append('\t');
        const QString Text = Model.data(Model.index(Row, Col), Qt::DisplayRole).toString();
        if (Text.isEmpty()) continue;
        Any = true;
        AppendCell(Out, Text);
    }
    if (Any)
        Out.append('\n');
    else
        Out.truncate(Start);
}

void PutOnClipboard(const QByteArray& Text) {
    // As bytes, not as a string: the clipboard hands them on as they are, where a string would
    // be held in two bytes a character and converted again for every program that pastes.
    auto* Data = new QMimeData;
    Data->setData(QStringLiteral("text/plain"), Text);
    QApplication::clipboard()->setMimeData(Data);
}

class TTsvCopyFilter final : public QObject {
public:
    TTsvCopyFilter(QAbstractItemView& View, TTsvCopyOptions Options)
        : QObject(&View), FView(View), FOptions(std::move(Options)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        const bool Key =
            Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride;
        if (Watched != &FView || !Key) return false;
        auto* Press = static_cast<QKeyEvent*>(Event);
        if (!Press->matches(QKeySequence::Copy)) return false;
        // Claimed at the override stage, so that no menu shortcut takes the keys first.
        Event->accept();
        if (Event->type() == QEvent::KeyPress) Copy();
        return true;
    }

private:
    void Copy() {
        const QAbstractItemModel* Model = FView.model();
        if (!Model) return;
        // A copy asked for again replaces the one in progress.
        if (FCopy) FCopy->Abandon();
        TRowRanges Rows = RowsToCopy(FView);
        if (!FOptions.OffThread || RowCount(Rows) < OffThreadCopyRows) {
            PutOnClipboard(TableViewAsTsv(FView));
            return;
        }
        if (FFollowed != Model) FollowModel();
        auto* Copy = new TTableCopy(*Model, std::move(Rows), HeaderLines(*Model), this);
        FCopy = Copy;
        connect(Copy, &TTableCopy::Finished, Copy, &QObject::deleteLater);
        if (FOptions.Started) FOptions.Started(*Copy);
    }

    // The rows being copied must stay as they are: before any change, the copy ends.
    void FollowModel() {
        for (const QMetaObject::Connection& Connection : FConnections) disconnect(Connection);
        const QAbstractItemModel* Model = FView.model();
        FFollowed = Model;
        auto Abandon = [this] {
            if (FCopy) FCopy->Abandon();
        };
        using M = QAbstractItemModel;
        FConnections = {
            connect(Model, &M::modelAboutToBeReset, this, Abandon),
            connect(Model, &M::rowsAboutToBeInserted, this, Abandon),
            connect(Model, &M::rowsAboutToBeRemoved, this, Abandon),
            connect(Model, &M::rowsAboutToBeMoved, this, Abandon),
            connect(Model, &M::columnsAboutToBeInserted, this, Abandon),
            connect(Model, &M::columnsAboutToBeRemoved, this, Abandon),
            connect(Model, &M::columnsAboutToBeMoved, this, Abandon),
            connect(Model, &M::layoutAboutToBeChanged, this, Abandon),
            connect(Model, &QObject::destroyed, this, Abandon),
        };
    }

    QAbstractItemView& FView;
    TTsvCopyOptions FOptions;
    QPointer<TTableCopy> FCopy;
    QPointer<const QAbstractItemModel> FFollowed;
    std::vector<QMetaObject::Connection> FConnections;
};

}  // namespace

TRowRanges RowsToCopy(const QAbstractItemView& View) {
    const QAbstractItemModel* Model = View.model();
    if (!Model) return {};
    TRowRanges Rows;
    // The selection's ranges, not its cells: Ctrl+A on a million rows is one range, where its
    // cells would be eight million indexes.
    if (const QItemSelectionModel* Selection = View.selectionModel())
        for (const QItemSelectionRange& Range : Selection->selection())
            if (Range.isValid()) Rows.emplace_back(Range.top(), Range.bottom());
    std::sort(Rows.begin(), Rows.end());
    TRowRanges Merged;
    for (const auto& [First, Last] : Rows) {
        if (!Merged.empty() && First <= Merged.back().second + 1)
            Merged.back().second = std::max(Merged.back().second, Last);
        else
            Merged.emplace_back(First, Last);
    }
    const QModelIndex Current = View.currentIndex();
    const bool OnlyCurrent = Merged.size() == 1 && Current.isValid() &&
                             Merged.front() == std::pair(Current.row(), Current.row());
    if (Merged.empty() || OnlyCurrent) {
        Merged.clear();
        if (Model->rowCount() > 0) Merged.emplace_back(0, Model->rowCount() - 1);
    }
    return Merged;
}

qint64 RowCount(const TRowRanges& Rows) {
    qint64 Count = 0;
    for (const auto& [First, Last] : Rows) Count += Last - First + 1;
    return Count;
}

QByteArray TableViewAsTsv(const QAbstractItemView& View) {
    const QAbstractItemModel* Model = View.model();
    if (!Model) return {};
    QByteArray Text = HeaderLines(*Model);
    const int Cols = Model->columnCount();
    for (const auto& [First, Last] : RowsToCopy(View))
        for (int Row = First; Row <= Last; ++Row) AppendRow(Text, *Model, Row, Cols);
    return Text;
}

TTableCopy::TTableCopy(const QAbstractItemModel& Model, TRowRanges Rows, QByteArray Text,
                       QObject* Parent)
    : QObject(Parent), FRows(RowCount(Rows)) {
    const int Cols = Model.columnCount();
    FWorker =
        std::thread([this, &Model, Rows = std::move(Rows), Text = std::move(Text), Cols]() mutable {
            qint64 Done = 0;
            for (const auto& [First, Last] : Rows)
                for (int Row = First; Row <= Last && !FStop; ++Row) {
                    AppendRow(Text, Model, Row, Cols);
                    if ((++Done & 0xFF) == 0) FDone.store(Done, std::memory_order_relaxed);
                }
            FDone.store(Done, std::memory_order_relaxed);
            if (!FStop) FText = std::move(Text);
            // The end is told on the window's thread, which also owns the clipboard.
            QMetaObject::invokeMethod(
                this, [this] { End(); }, Qt::QueuedConnection);
        });
}

TTableCopy::~TTableCopy() {
    FStop = true;
    if (FWorker.joinable()) FWorker.join();
}

void TTableCopy::End() {
    if (FEnded) return;
    FEnded = true;
    if (FWorker.joinable()) FWorker.join();
    const bool Copied = !FStop && !FText.isNull();
    if (Copied) PutOnClipboard(FText);
    FText = QByteArray();
    emit Finished(Copied);
}

void TTableCopy::Abandon() {
    FStop = true;
    End();
}

void InstallTsvCopy(QAbstractItemView& View, TTsvCopyOptions Options) {
    View.installEventFilter(new TTsvCopyFilter(View, std::move(Options)));
}
