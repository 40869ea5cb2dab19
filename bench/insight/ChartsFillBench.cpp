// Filling the Charts page after a long run, as the Run command does: the run with the streamed
// tables, the detail rows and the collector; then the result pages filled, and the Charts page
// alone, each until painted. Runs offscreen.
// Usage: charts_fill_bench [mm2|two] [jobs]   (default: two 1e7)
#include <QApplication>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>

#include "InsightCases.h"
#include "results/qt/ResultPages.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const std::string Case = argc > 1 ? argv[1] : "two";
    const double Jobs = argc > 2 ? std::atof(argv[2]) : 1e7;

    QTabWidget Window;
    Window.resize(803, 562);
    TResultPages Pages;
    Window.addTab(Pages.SummaryPage(), "Summary Statistics");
    Window.addTab(Pages.DetailPage(), "Detail Job List");
    Window.addTab(Pages.ChartsPage(), "Charts");
    Window.setCurrentIndex(2);
    Window.show();
    QApplication::processEvents();

    TRunStatistics Statistics;
    const auto Run = InsightCases::Run(Case, Jobs, true, true, Statistics, Pages.Collector());
    std::printf("run: %zu finished jobs, %.3f s, peak memory %.0f MB\n", Run.Finished, Run.Seconds,
                PeakMB());

    auto Start = std::chrono::steady_clock::now();
    Pages.ShowResults(Statistics);
    QApplication::processEvents();
    std::printf("result pages and Charts page filled and painted: %.3f s\n", SecondsSince(Start));

    // The Charts page alone, from the same run, best of 3.
    double Best = 1e300;
    for (int Round = 0; Round < 3; ++Round) {
        Pages.Charts()->Clear();
        QApplication::processEvents();
        Start = std::chrono::steady_clock::now();
        Pages.Charts()->Show(Pages.Collector(), Pages.Tables().DetailGrid,
                             Statistics.ServerTallies(), Statistics.SimTime(),
                             Statistics.UnitSeconds());
        Pages.Charts()->repaint();
        QApplication::processEvents();
        Best = std::min(Best, SecondsSince(Start));
    }
    std::printf("Charts page filled and painted: %.3f s, best of 3 (goal at most 0.5 s)\n", Best);
    std::printf("peak memory %.0f MB\n", PeakMB());
    return 0;
}
