// The status bar during a long copy (Ctrl+C on the detail list of a long run, which goes on off
// the window's thread): how many rows are being copied, a progress bar and a Stop button (Esc
// too, while no run claims it); after it, for a few seconds, how it ended. A copy of more rows
// than a spreadsheet takes points to Export, which writes the whole list to a file.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

class TTableCopy;

class TCopyStatus final : public QObject {
    Q_OBJECT
public:
    // The widgets go into Bar, hidden; Esc works in Bar's window.
    explicit TCopyStatus(QStatusBar& Bar);

    // Shows Copy's progress until it ends, then how it ended.
    void Follow(TTableCopy& Copy);
    // Esc is free for the copy (a run, whose Stop Esc is, is not going on).
    void SetEscapeFree(bool Free);
    // Reads the copy's progress and shows it (also called by the timer).
    void Update();

    QLabel* Label = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* StopBtn = nullptr;

private:
    void Ended(bool Copied, qint64 Rows);
    void SetShown(bool Progress, bool Note);
    void UpdateEscape();
    QPointer<TTableCopy> FCopy;
    QShortcut* FEscape = nullptr;
    bool FEscapeFree = true;
    QTimer FTimer;
    QTimer FNoteTimer;
};

// "Copying 1,234,567 rows…", "1,234,567 rows copied" and how a copy ended otherwise.
QString CopyingText(qint64 Rows);
QString CopiedText(qint64 Rows);
// The note's tooltip: what to do instead when the rows do not fit a spreadsheet (else empty).
QString CopiedTip(qint64 Rows);
extern const char* const CopyStoppedText;
// The most lines a spreadsheet takes: a copy of as many rows or more, with its header line, does
// not fit.
constexpr qint64 SpreadsheetRows = 1048576;
