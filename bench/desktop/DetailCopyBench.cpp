// Ctrl+A, Ctrl+C on the Detail Job List after a long run, offscreen:
//   detail_copy_bench [JOBS]   (default 1000000)
// runs one busy desk until about JOBS jobs have finished, then selects the whole list and copies
// it, and prints how long the window's thread went without processing its messages at most, the
// time until the clipboard held the list, its size, and the memory the copy added at its peak
// (the resident set's high-water mark is reset just before Ctrl+A; Linux 4.0 and later).
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/MainUnit.h"
#include "results/qt/ResultPages.h"

namespace {

// A figure of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMB(const std::string& Key) {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind(Key + ":", 0) == 0) return std::atof(Line.c_str() + Key.size() + 1) / 1024;
    return 0;
}

bool ResetPeak() {
    std::ofstream Refs("/proc/self/clear_refs");
    Refs << "5";
    Refs.flush();
    return static_cast<bool>(Refs);
}

}  // namespace

int main(int Argc, char** Argv) {
    const double Jobs = Argc > 1 ? std::atof(Argv[1]) : 1e6;
    if (Jobs < 1) {
        std::fprintf(stderr, "usage: detail_copy_bench [JOBS]\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(Argc, Argv);
    TForm1 Form;
    Form.show();
    // One job a minute on average, served in 0.9 of that by one desk.
    Form.CustTable.SetRowCount(3);
    Form.CustTable.SetRow(2, {"A", "Walk-in", "Exponential", "1", "", "9999", "1", "0", "0"});
    Form.ServerTable.SetRowCount(3);
    Form.ServerTable.SetRow(2, {"1", "Desk", "A", "Exponential", "0.9", "", "2", "Time first"});
    Form.Widgets().RunTimeEdt->setText(QString::number(Jobs, 'f', 0));
    Form.Widgets().AnimateBox->setChecked(false);
    Form.Widgets().SeedEdt->setText(QStringLiteral("7"));
    Form.RunBtnClick();
    while (Form.RunInProgress()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Form.ShowPage(Form.Widgets().DetailSheet);
    QTableView& Grid = *Form.Results().DetailGrid();
    Grid.setFocus();
    QApplication::processEvents();
    std::printf("detail list %d rows\n", Grid.model()->rowCount());

    bool Copied = false;
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, [&] { Copied = true; });
    // The window's thread is free whenever this timer gets its turn.
    QElapsedTimer Since;
    double Longest = 0;
    QTimer Tick;
    QObject::connect(&Tick, &QTimer::timeout, [&] {
        Longest = std::max(Longest, static_cast<double>(Since.nsecsElapsed()) / 1e9);
        Since.restart();
    });
    Tick.start(5);
    const double Before = StatusMB("VmRSS");
    const bool PeakReset = ResetPeak();
    QElapsedTimer Clock;
    Clock.start();
    Since.start();
    QTest::keyClick(&Grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Grid, Qt::Key_C, Qt::ControlModifier);
    while (!Copied) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double Seconds = static_cast<double>(Clock.nsecsElapsed()) / 1e9;
    Longest = std::max(Longest, static_cast<double>(Since.nsecsElapsed()) / 1e9);
    const double Peak = StatusMB("VmHWM");
    const double After = StatusMB("VmRSS");
    const QByteArray Text = QApplication::clipboard()->mimeData()->data("text/plain");
    std::printf("copied      %lld lines, %.1f MB of text, in %.3f s\n",
                static_cast<long long>(Text.count('\n')), static_cast<double>(Text.size()) / 1e6,
                Seconds);
    std::printf("window      longest time without processing its messages %.3f s\n", Longest);
    std::printf(
        "memory      %.1f MB before, %.1f MB after the copy; peak %s %.1f MB (%.1f MB more)\n",
        Before, After, PeakReset ? "during the copy" : "of the whole process", Peak, Peak - Before);
    Form.Modified = false;
    return 0;
}
