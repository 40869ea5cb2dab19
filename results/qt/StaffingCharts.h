// The charts of a staffing study: the service level (with its 95% interval as a band) and the
// share giving up against the number of agents, with the targets and the recommended count;
// and the agents each hour of the day needs beside those a roster puts on duty. Their colours
// follow the program's palette (light, dark or high contrast) and are drawn anew when it changes.
#pragma once

#include <QChartView>
#include <QColor>
#include <QString>

class QLabel;
#include <array>
#include <optional>
#include <vector>

struct TStaffingCurvePoint {
    int Agents = 0;
    // Fractions; NaN where there is none.
    double Level = 0, LevelHalfWidth = 0;
    double GaveUp = 0, GaveUpHalfWidth = 0;
};

// The colours of the staffing charts' lines on a light or a dark chart ground; each line its own,
// so that a target is told from the figure it limits.
struct TStaffingColours {
    QColor Level, GaveUp, LevelTarget, AbandonTarget, Recommended, Need, OnDuty, Formula, Short;
};
TStaffingColours StaffingColours(bool Dark);

class TStaffingCurveView : public QChartView {
    Q_OBJECT
public:
    explicit TStaffingCurveView(QWidget* Parent = nullptr);
    // Points in the order of their counts; the targets as fractions.
    void Show(const std::vector<TStaffingCurvePoint>& Points, std::optional<double> LevelTarget,
              std::optional<double> AbandonTarget, std::optional<int> Recommended);
    void Clear();
    // For tests: how many series the chart shows, and the legend under them.
    int SeriesCount() const;
    const QLabel* Legend() const { return FLegend; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void Draw();
    QLabel* FLegend = nullptr;
    std::vector<TStaffingCurvePoint> FPoints;
    std::optional<double> FLevelTarget, FAbandonTarget;
    std::optional<int> FRecommended;
};

// What the chart of agents by hour of day shows.
struct THourlyChart {
    std::array<int, 24> Need{};
    std::optional<std::array<int, 24>> OnDuty;   // none before a roster is proposed
    std::optional<std::array<int, 24>> Formula;  // the formulas' count of each hour taken alone
    QString FormulaName;                         // its legend: "Erlang A, each hour alone"
    std::vector<int> Short;                      // hours in which the roster falls short
};

class THourlyNeedView : public QChartView {
    Q_OBJECT
public:
    explicit THourlyNeedView(QWidget* Parent = nullptr);
    void Show(const THourlyChart& Chart);
    // OnDuty: none before a roster is proposed.
    void Show(const std::array<int, 24>& Need, const std::optional<std::array<int, 24>>& OnDuty);
    void Clear();
    int SeriesCount() const;
    const QLabel* Legend() const { return FLegend; }
    const THourlyChart& Shown() const { return FShown; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void Draw();
    QLabel* FLegend = nullptr;
    THourlyChart FShown;
    bool FDrawn = false;
};
