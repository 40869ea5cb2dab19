// The Run command's part after the loop, with windows: fill the result pages from a run of about
// a million finished jobs, show the detail page and scroll it from top to bottom. Runs
// offscreen. Usage: results_pages_bench
#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <chrono>
#include <cstdio>

#include "BigRun.h"
#include "results/qt/ResultPages.h"
#include "results/reference/RecordTables.h"

// The timed sections share Start, which is reset before each. The run itself is timed apart, so
// its cost stays out of the display figure.
int main(int argc, char** argv) {
    // Qt picks its platform plugin when the QApplication is constructed, so the variable has to be
    // set before that; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    using Clock = std::chrono::steady_clock;

    QTabWidget Window;
    Window.resize(803, 562);
    TResultPages Pages;
    Window.addTab(Pages.SummaryPage(), "Summary Statistics");
    Window.addTab(Pages.DetailPage(), "Detail Job List");
    Window.show();
    // Handles the first show of the still empty window here, so that its cost does not count
    // towards the timings below.
    QApplication::processEvents();

    TSim Sim;
    BuildBigCase(Sim);
    auto Start = Clock::now();
    Sim.Run(BigRunLength);
    std::printf("run: %zu finished, %.3f s\n", Sim.DoneQueue.Count(), SecondsSince(Start));

    Start = Clock::now();
    Pages.ShowTables([&](TResultTables& Tables) { ShowResults(Tables, Sim); });
    Window.setCurrentIndex(0);
    // Pending layout and paint events are handled inside the timed span, so the figure covers more
    // than filling the tables.
    QApplication::processEvents();
    const double ShowSeconds = SecondsSince(Start);
    std::printf("four tables shown  %.3f s (target < 2 s)\n", ShowSeconds);

    Start = Clock::now();
    Window.setCurrentIndex(1);
    QApplication::processEvents();
    QScrollBar* Bar = Pages.DetailGrid()->verticalScrollBar();
    const int Steps = 200;
    double Slowest = 0;
    for (int Step = 0; Step <= Steps; ++Step) {
        const auto PageStart = Clock::now();
        // Multiplying first keeps the fraction, and long long keeps the product from overflowing
        // int: a maximum of 1,000,000 at step 50 gives 250,000.
        Bar->setValue(static_cast<int>(static_cast<long long>(Bar->maximum()) * Step / Steps));
        // repaint() paints at once, where update() would only queue the work outside this jump's
        // time.
        Pages.DetailGrid()->viewport()->repaint();
        Slowest = std::max(Slowest, SecondsSince(PageStart));
    }
    std::printf("detail list        %d rows, %d jumps to the bottom in %.3f s, slowest %.1f ms\n",
                Pages.DetailGrid()->model()->rowCount(), Steps, SecondsSince(Start), Slowest * 1e3);
    std::printf("peak memory        %.1f MB (target < 500 MB)\n", PeakMB());
    // Only the display time and the peak memory decide the exit status; the scroll times are just
    // printed.
    return ShowSeconds < 2 && PeakMB() < 500 ? 0 : 1;
}
