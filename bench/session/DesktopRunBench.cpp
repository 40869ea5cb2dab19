// The Run command of the desktop program, offscreen, on a case file and a run length:
//   desktop_run_bench CASE.sim RUNLENGTH [charts]
// prints the finished jobs, the peak memory the run added per finished job (and the whole
// process's peak per job), the run's own time and the time from the run's end until the results
// stand on the Summary page; with "charts", also the time until the Charts page is painted.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "case/CaseFile.h"
#include "desktop/MainUnit.h"
#include "results/qt/ResultPages.h"
#include "session/RunSession.h"

namespace {

double ResidentBytes() {
    std::ifstream Statm("/proc/self/statm");
    double Pages = 0, Resident = 0;
    Statm >> Pages >> Resident;
    return Resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double PeakBytes() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return static_cast<double>(Usage.ru_maxrss) * 1024;
}

}  // namespace

int main(int Argc, char** Argv) {
    const bool Charts = Argc == 4 && std::string_view(Argv[3]) == "charts";
    if (Argc != 3 && !Charts) {
        std::fprintf(stderr, "usage: desktop_run_bench CASE.sim RUNLENGTH [charts]\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(Argc, Argv);
    TForm1 Form;
    Form.show();
    ReadCaseFile(Argv[1], Form.CustTable, Form.ServerTable);
    Form.Widgets().RunTimeEdt->setText(QString::fromUtf8(Argv[2]));
    Form.Widgets().AnimateBox->setChecked(false);
    QApplication::processEvents();

    using TClock = std::chrono::steady_clock;
    TClock::time_point Started, Ended;
    Form.Session().OnRunFinished = [&](TRunSession&) { Ended = TClock::now(); };
    const double Before = ResidentBytes();
    Started = TClock::now();
    Form.RunBtnClick();
    // The run reports its end (and shows its results) through the window's messages.
    while (Form.RunInProgress()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const TClock::time_point Shown = TClock::now();
    const double Peak = PeakBytes();
    const double Jobs = static_cast<double>(Form.Results().Tables().DetailGrid.JobCount());
    auto Seconds = [](auto A, auto B) { return std::chrono::duration<double>(B - A).count(); };
    std::printf("finished jobs %.0f\n", Jobs);
    std::printf("run %.2f s, results shown %.3f s after the run's end\n", Seconds(Started, Ended),
                Seconds(Ended, Shown));
    std::printf(
        "peak added by the run %.1f bytes per finished job; whole process %.1f MB, %.1f "
        "bytes per finished job\n",
        (Peak - Before) / Jobs, Peak / 1e6, Peak / Jobs);
    if (Charts) {
        const TClock::time_point From = TClock::now();
        auto* Pages = Form.findChild<QTabWidget*>();
        Pages->setCurrentWidget(Form.findChild<QWidget*>(QStringLiteral("ChartsSheet")));
        Pages->currentWidget()->grab();
        QApplication::processEvents();
        std::printf("Charts page painted %.3f s after the results were shown\n",
                    Seconds(From, TClock::now()));
    }
    Form.Modified = false;
    return 0;
}
