#include "platform/qt/UiHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QThread>

void WarningBeep() { QApplication::beep(); }

void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SleepMs(int Milliseconds) {
    if (Milliseconds > 0) QThread::msleep(static_cast<unsigned long>(Milliseconds));
}

TWaitCursor::TWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TWaitCursor::~TWaitCursor() { Restore(); }

void TWaitCursor::Restore() {
    if (!FActive) return;
    FActive = false;
    QGuiApplication::restoreOverrideCursor();
}
