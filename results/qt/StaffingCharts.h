// The charts of a staffing study: the service level (with its 95% interval as a band) and the
// share giving up against the number of agents, with the targets and the recommended count;
// and the agents each hour of the day needs beside those a roster puts on duty.
#pragma once

#include <QChartView>
#include <array>
#include <optional>
#include <vector>

struct TStaffingCurvePoint {
    int Agents = 0;
    // Fractions; NaN where there is none.
    double Level = 0, LevelHalfWidth = 0;
    double GaveUp = 0, GaveUpHalfWidth = 0;
};

class TStaffingCurveView : public QChartView {
    Q_OBJECT
public:
    explicit TStaffingCurveView(QWidget* Parent = nullptr);
    // Points in the order of their counts; the targets as fractions.
    void Show(const std::vector<TStaffingCurvePoint>& Points, std::optional<double> LevelTarget,
              std::optional<double> AbandonTarget, std::optional<int> Recommended);
    void Clear();
    // For tests: how many series the chart shows.
    int SeriesCount() const;
};

class THourlyNeedView : public QChartView {
    Q_OBJECT
public:
    explicit THourlyNeedView(QWidget* Parent = nullptr);
    // OnDuty: none before a roster is proposed.
    void Show(const std::array<int, 24>& Need, const std::optional<std::array<int, 24>>& OnDuty);
    void Clear();
    int SeriesCount() const;
};
