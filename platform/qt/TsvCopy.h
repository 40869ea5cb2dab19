// Ctrl+C on a table view: the selected rows, or the whole table when nothing is selected, go to
// the clipboard as tab-separated text headed by the view's header lines, so that they paste into
// a spreadsheet as columns. A view gives itself a current cell (a grid its first row, once
// filled); a selection of nothing but the current cell's row counts as nothing selected, since
// the user did not choose it.
//
// The text is built as UTF-8, the form in which the clipboard hands it to other programs: one
// byte per character of a list of digits, and one copy of it. A long table (the detail list of a
// run of millions of jobs) is written on another thread where the view allows it, so that the
// window goes on answering meanwhile; the copy tells how far it has come and can be stopped.
#pragma once

#include <QAbstractItemView>
#include <QByteArray>
#include <QObject>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

// The data rows Ctrl+C copies: ranges [first, last] of the view's rows, in order, apart.
using TRowRanges = std::vector<std::pair<int, int>>;
TRowRanges RowsToCopy(const QAbstractItemView& View);
qint64 RowCount(const TRowRanges& Rows);

// The text Ctrl+C puts on the clipboard for the view, built on this thread.
QByteArray TableViewAsTsv(const QAbstractItemView& View);

// A copy of many rows in progress on another thread. Once it has ended (Finished), its text is on
// the clipboard, unless it was stopped or the table changed in the meantime.
class TTableCopy final : public QObject {
    Q_OBJECT
public:
    // Writes Text (the header lines) and then Rows of Model; the model must not change until
    // the copy has ended or has been abandoned.
    TTableCopy(const QAbstractItemModel& Model, TRowRanges Rows, QByteArray Text,
               QObject* Parent = nullptr);
    ~TTableCopy() override;
    TTableCopy(const TTableCopy&) = delete;
    TTableCopy& operator=(const TTableCopy&) = delete;

    // How many rows are to be copied, and how many have been written so far.
    qint64 Rows() const { return FRows; }
    qint64 RowsDone() const { return FDone.load(std::memory_order_relaxed); }
    // Ends the copy soon, the clipboard left as it was; Finished(false) follows.
    void Stop() { FStop = true; }
    // Ends it now, before the model changes: Finished(false) is emitted before this returns.
    void Abandon();

signals:
    // On the window's thread, once: Copied when the text went to the clipboard.
    void Finished(bool Copied);

private:
    void End();
    qint64 FRows = 0;
    std::atomic<qint64> FDone = 0;
    std::atomic<bool> FStop = false;
    bool FEnded = false;
    QByteArray FText;  // the whole text, once the thread is done
    std::thread FWorker;
};

struct TTsvCopyOptions {
    // The view's model may be read from another thread while it does not change, and it tells
    // of every change before making it (a reset, rows or columns inserted or removed, a new
    // layout): a long copy then goes off the window's thread and is abandoned at such a change.
    bool OffThread = false;
    // Told of every copy that goes off the window's thread, to show its progress and Stop.
    std::function<void(TTableCopy&)> Started;
};

// Below this many rows a copy is quick enough to make on the window's thread.
constexpr qint64 OffThreadCopyRows = 20000;

// Makes Ctrl+C (the platform's copy keys) on the view copy as above. The filter is a child of
// the view and goes with it.
void InstallTsvCopy(QAbstractItemView& View, TTsvCopyOptions Options = {});
