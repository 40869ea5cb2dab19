/*
 * Shows a running table copy in the status bar and, for eight seconds afterwards, how it ended.
 * Follow takes the copy and starts a timer; on each tick, five times a second, Update turns the
 * copy's row counts into bar steps. The copy's Finished signal leads to Ended, which stops the
 * timer and puts the closing note in the label. SetShown switches between progress, note and
 * nothing, and Esc is enabled only while a copy is followed and no run claims the key.
 */
#include "desktop/CopyStatus.h"

#include "platform/qt/TsvCopy.h"
#include "results/TextForms.h"

namespace {

constexpr int ProgressSteps = 1000;
constexpr int UpdateMs = 200;
constexpr int NoteMs = 8000;

QString Count(qint64 Value) {
    return QString::fromStdString(FormatNumber(static_cast<double>(Value), 15, 0));
}

}  // namespace

const char* const CopyStoppedText =
    QT_TRANSLATE_NOOP("TCopyStatus", "Copy stopped; the clipboard is as it was");

QString CopyingText(qint64 Rows) {
    return TCopyStatus::tr("Copying %1 rows\u2026").arg(Count(Rows));
}

QString CopiedText(qint64 Rows) {
    // The header line counts too: 1,048,575 rows make 1,048,576 lines and still fit, while
    // 1,048,576 rows do not.
    if (Rows < SpreadsheetRows) return TCopyStatus::tr("%1 rows copied").arg(Count(Rows));
    return TCopyStatus::tr("%1 rows copied, more than a spreadsheet holds (see File \u2192 Export)")
        .arg(Count(Rows));
}

QString CopiedTip(qint64 Rows) {
    if (Rows < SpreadsheetRows) return {};
    return TCopyStatus::tr(
               "A spreadsheet holds at most %1 lines. File \u2192 Export results\u2026 writes the "
               "whole detail job list to a CSV file.")
        .arg(Count(SpreadsheetRows));
}

TCopyStatus::TCopyStatus(QStatusBar& Bar) : QObject(&Bar) {
    Label = new QLabel(&Bar);
    Label->setObjectName("CopyLabel");
    Label->setTextFormat(Qt::PlainText);
    // Short of room (a run's progress beside the copy's) the text is cut rather than the window
    // made wider.
    Label->setMinimumWidth(1);
    ProgressBar = new QProgressBar(&Bar);
    ProgressBar->setObjectName("CopyProgressBar");
    ProgressBar->setRange(0, ProgressSteps);
    ProgressBar->setFixedWidth(100);
    StopBtn = new QPushButton(tr("Stop"), &Bar);
    StopBtn->setObjectName("CopyStopBtn");
    StopBtn->setToolTip(tr("Ends the copy; the clipboard keeps what it had (Esc)"));
    connect(StopBtn, &QPushButton::clicked, this, [this] {
        if (FCopy) FCopy->Stop();
    });
    for (QWidget* Widget : {static_cast<QWidget*>(Label), static_cast<QWidget*>(ProgressBar),
                            static_cast<QWidget*>(StopBtn)})
        Bar.addPermanentWidget(Widget);
    FEscape = new QShortcut(QKeySequence(Qt::Key_Escape), Bar.window());
    FEscape->setContext(Qt::WindowShortcut);
    connect(FEscape, &QShortcut::activated, StopBtn, &QPushButton::click);
    // SetShown ends in UpdateEscape, which uses FEscape, so the shortcut must exist by now.
    SetShown(false, false);
    FTimer.setInterval(UpdateMs);
    connect(&FTimer, &QTimer::timeout, this, &TCopyStatus::Update);
    FNoteTimer.setSingleShot(true);
    FNoteTimer.setInterval(NoteMs);
    connect(&FNoteTimer, &QTimer::timeout, this, [this] { SetShown(false, false); });
}

void TCopyStatus::SetShown(bool Progress, bool Note) {
    Label->setVisible(Progress || Note);
    ProgressBar->setVisible(Progress);
    StopBtn->setVisible(Progress);
    UpdateEscape();
}

void TCopyStatus::SetEscapeFree(bool Free) {
    FEscapeFree = Free;
    UpdateEscape();
}

void TCopyStatus::UpdateEscape() { FEscape->setEnabled(FEscapeFree && FCopy); }

void TCopyStatus::Follow(TTableCopy& Copy) {
    FCopy = &Copy;
    UpdateEscape();
    // A note timer still running from the copy before would hide this copy's progress when it
    // fired.
    FNoteTimer.stop();
    Label->setText(CopyingText(Copy.Rows()));
    Label->setToolTip({});
    ProgressBar->setValue(0);
    StopBtn->setEnabled(true);
    SetShown(true, false);
    // The row count is taken now and kept in the slot, so Ended need not ask the copy for it.
    connect(&Copy, &TTableCopy::Finished, this,
            [this, Rows = Copy.Rows()](bool Copied) { Ended(Copied, Rows); });
    FTimer.start();
}

void TCopyStatus::Update() {
    if (!FCopy) return;
    const qint64 Rows = FCopy->Rows();
    // Multiplied before it is divided, since whole-number division would otherwise give 0 until
    // the end: 250,000 of 1,000,000 rows gives step 250 of 1000. A copy of no rows shows a full
    // bar instead of dividing by zero.
    ProgressBar->setValue(Rows > 0 ? static_cast<int>(FCopy->RowsDone() * ProgressSteps / Rows)
                                   : ProgressSteps);
}

void TCopyStatus::Ended(bool Copied, qint64 Rows) {
    FTimer.stop();
    // Cleared before UpdateEscape, which disables the shortcut only once no copy is followed.
    FCopy = nullptr;
    UpdateEscape();
    Label->setText(Copied ? CopiedText(Rows) : tr(CopyStoppedText));
    Label->setToolTip(Copied ? CopiedTip(Rows) : QString());
    SetShown(false, true);
    FNoteTimer.start();
}
