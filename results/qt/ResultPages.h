// The result pages of the main window, "Summary Statistics", "Detail Job List" and "Charts",
// with their grids and charts at their places, and the operations that fill them. The main
// window makes one TResultPages, puts SummaryPage(), DetailPage() and ChartsPage() into its tab
// pages (which then own the widgets) and calls the operations from its Run, New and Open
// commands.
#pragma once

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "platform/qt/StringGrid.h"
#include "results/HourOfDay.h"
#include "results/ReplicationMeans.h"
#include "results/ResultTables.h"
#include "results/RunCollector.h"
#include "results/qt/ChartsPage.h"

class TElasticPlacement;
class TTableCopy;

class TResultPages {
public:
    // The pages start without a parent; a page that never gets one is deleted with this object.
    TResultPages();
    ~TResultPages();
    TResultPages(const TResultPages&) = delete;
    TResultPages& operator=(const TResultPages&) = delete;

    QWidget* SummaryPage() const;
    QWidget* DetailPage() const;
    QWidget* ChartsPage() const;
    // The grids grow with their pages by Extra, how far the pages stand beyond their designed
    // size: the general table downward, the job count and server tables to the right and
    // downward (sharing the height), the detail list both ways.
    void FollowGrowth(const std::function<QSize()>& Extra);

    // After New and Open.
    void SetResultHeaders();
    // After a run whose run length is greater than 0: the tables from the figures gathered
    // during the run (the detail rows are taken over), and the charts when the collector saw it.
    void ShowResults(TRunStatistics& Statistics, const TFormatSettings& Settings = FormatSettings);
    // The tables as Fill fills them, for tables computed elsewhere than by the run's own
    // figures; the charts page is cleared.
    void ShowTables(const std::function<void(TResultTables&)>& Fill);

    // Replications: the summary tables show means with half-widths (see ReplicationMeans.h).
    void ShowReplicationMeans(const TReplicationMeans& Means,
                              const TFormatSettings& Settings = FormatSettings);

    // How many replications the summary tables are means over (1: a single run's figures).
    int Replications() const { return FReplications; }

    // The data the grids show.
    const TResultTables& Tables() const { return *FTables; }

    // What the charts are drawn from: the Run command subscribes it to the engine for the run.
    // ShowResults fills the Charts page when it saw the run being shown.
    TRunCollector& Collector() { return *FCollector; }
    const TRunCollector& Collector() const { return *FCollector; }
    // The results by hour of the day, for the Charts page: the Run command has it forget the
    // last run and subscribes it for a case that wants the table. It keeps the waits, so that
    // the table follows the page's target box.
    THourOfDayCollector& HourOfDay() { return *FHours; }
    TChartsPage* Charts() const;
    // A run's results are shown (the Charts page filled).
    bool HasResults() const;

    // Told of every copy of the detail list (Ctrl+C) long enough to go off the window's thread,
    // to show its progress and Stop.
    void SetCopyStarted(std::function<void(TTableCopy&)> Started) { *FCopyStarted = Started; }

    // The grids, for tests and for the main window's layout checks.
    TStringGrid* GeneralSumryGrid() const;
    TStringGrid* JobSumryGrid() const;
    TStringGrid* ServerSumryGrid() const;
    QTableView* DetailGrid() const;
    // Under the general table: "Stopped at ..." after a stopped run, hidden otherwise; none
    // before the first stopped run.
    QLabel* RunNoteLabel() const;

private:
    std::shared_ptr<TResultTables> FTables;
    // Shared with the detail grid's copy, which may outlive this object.
    std::shared_ptr<std::function<void(TTableCopy&)>> FCopyStarted =
        std::make_shared<std::function<void(TTableCopy&)>>();
    int FReplications = 1;
    QPointer<QWidget> FSummary;
    QPointer<QWidget> FDetail;
    std::unique_ptr<TRunCollector> FCollector;
    std::unique_ptr<THourOfDayCollector> FHours;
    QPointer<TChartsPage> FCharts;
    QPointer<TStringGrid> FGeneral;
    std::optional<QFont> FGeneralFont;  // the general table's own font, while a smaller one shows
    QPointer<TStringGrid> FJobs;
    QPointer<TStringGrid> FServers;
    QPointer<QTableView> FDetailGrid;
    QPointer<TElasticPlacement> FSummaryPlacement;
    QPointer<TElasticPlacement> FDetailPlacement;
    QPointer<QLabel> FRunNote;
    void ShowRunNote();
};
