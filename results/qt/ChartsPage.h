// The "Charts" page: the jobs waiting and in service over time, the histogram of the waiting
// times with its percentiles and the service level for a target wait, one bar per server for
// its utilisation, and, for a case that queueing theory answers exactly, the theory beside the
// run, and for a case with arrival profiles or shifts the table by hour of day. Filled after
// every run from the run's collector and the detail list's rows; empty
// before the first run and after New and Open. Each chart saves itself as a picture from its
// right-click menu.
#pragma once

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "results/HourOfDay.h"
#include "results/JobDetails.h"
#include "results/ReplicationMeans.h"
#include "results/RunCollector.h"
#include "results/ServerSummary.h"
#include "results/ServiceLevels.h"
#include "results/WaitHistogram.h"

class QVBoxLayout;
class TStringGrid;

class TChartsPage final : public QWidget {
    Q_OBJECT
public:
    explicit TChartsPage(QWidget* Parent = nullptr);

    // After a run. The page keeps a copy of the collector's figures; Rows must stay as they are
    // until the next Show or Clear (the target box counts from them). Hours: the results by
    // hour of day of the same run (collected with its waits kept), none for a case without the
    // table.
    void Show(const TRunCollector& Run, const TJobDetailList& Rows,
              const std::vector<TServerTally>& Servers, double SimTime, int UnitSeconds,
              const THourOfDayCollector* Hours = nullptr);
    // After replications: the theory is compared with their means (one per theory row, with
    // their half-widths) rather than with replication 1, until the next Show or Clear.
    void ShowTheoryMeans(const std::vector<TMeanCI>& Means);
    // The table by hour of day as means over replications (HourOfDayNumbers' order), until the
    // next Show or Clear or a change of the target, which counts replication 1 again.
    void ShowHourMeans(const std::vector<TMeanCI>& Means);
    // Before the first run, after New and Open.
    void Clear();
    bool Filled() const { return FRun.has_value(); }

    // The figures shown for the class chosen in the class box ("" for all classes).
    const TServiceLevels& Levels() const { return FLevels; }
    // The target typed in the box, when it is one.
    std::optional<double> Target() const { return FTarget; }
    // The figures of the run shown; none before the first run.
    const TRunCollector* Run() const { return FRun ? &*FRun : nullptr; }
    // After replications the means of the theory's simulated figures the page shows; empty
    // after a single run.
    const std::vector<TMeanCI>& TheoryMeans() const { return FTheoryMeans; }

    // Writes a chart as a PNG or, for a path ending in .svg, an SVG picture; an error message
    // naming the file when it cannot be written, else empty.
    static std::string SavePicture(QChartView& View, const std::string& Path);

    // The parts, for tests and screenshots.
    QChartView* JobsView() const { return FJobsView; }
    QChartView* WaitsView() const { return FWaitsView; }
    QChartView* ServersView() const { return FServersView; }
    QComboBox* ClassBox() const { return FClassBox; }
    QLineEdit* TargetBox() const { return FTargetBox; }
    QLabel* ServiceLevelLabel() const { return FServiceLevel; }
    QLabel* FiguresLabel() const { return FFigures; }
    QLabel* TheoryLabel() const { return FTheory; }
    // The table by hour of day: hidden unless the run shown has it; its rows as the batch
    // runner prints them (empty while hidden).
    TStringGrid* HourGrid() const { return FHourGrid; }
    QLabel* HourLabel() const { return FHourLabel; }
    const TTextRows& HourRows() const { return FHourRows; }
    // The figures behind those rows; none while hidden.
    const THourOfDayCollector* Hours() const { return FHours ? &*FHours : nullptr; }
    // The tooltip of each server's bar, in bar order.
    const QStringList& ServerTips() const { return FServerTips; }

protected:
    void resizeEvent(QResizeEvent* Event) override;
    // A change of the program's palette between light and dark brings the charts' theme for it.
    void changeEvent(QEvent* Event) override;
    // Answers the servers chart's tooltip requests with the tip of the bar under the pointer.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowClass();
    void ShowJobsOverTime();
    void ShowWaits();
    void ShowServers();
    void ShowFigures();
    void ShowTheory();
    void ShowHours();
    void TargetChanged();
    void OfferSave(QChartView& View, const QPoint& Where);
    std::size_t Population() const;  // of the class box's choice
    QString TimeAxisTitle(const QString& What) const;

    QChartView* FJobsView = nullptr;
    QChartView* FWaitsView = nullptr;
    QChartView* FServersView = nullptr;
    QComboBox* FClassBox = nullptr;
    QLineEdit* FTargetBox = nullptr;
    QLabel* FServiceLevel = nullptr;
    QLabel* FFigures = nullptr;
    QLabel* FTheory = nullptr;
    QLabel* FHourLabel = nullptr;
    TStringGrid* FHourGrid = nullptr;
    QVBoxLayout* FFiguresLayout = nullptr;
    QTimer FReduceLater;
    QTimer FTargetLater;

    std::optional<TRunCollector> FRun;
    std::vector<TMeanCI> FTheoryMeans;  // empty: the theory beside FRun's own figures
    std::vector<TMeanCI> FHourMeans;    // empty: the table of FHours
    const TJobDetailList* FRows = nullptr;
    std::vector<TServerTally> FServers;
    std::vector<TWaitHistogram> FHistograms;  // one per population
    TServiceLevels FLevels;
    std::optional<double> FTarget;
    double FSimTime = 0;
    QString FUnit;
    int FReducedColumns = 0;
    QStringList FServerTips;
    int FHoveredBar = -1;  // the server bar under the pointer, by its index in FServerTips
    std::optional<THourOfDayCollector> FHours;
    TTextRows FHourRows;
};
