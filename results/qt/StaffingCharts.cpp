#include "results/qt/StaffingCharts.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

QChart* NewChart(const QString& Title, const QFont& Font) {
    auto* Chart = new QChart;
    Chart->setTitle(Title);
    QFont TitleFont = Font;
    TitleFont.setBold(true);
    Chart->setTitleFont(TitleFont);
    Chart->setMargins(QMargins(2, 2, 2, 2));
    Chart->setBackgroundRoundness(0);
    Chart->legend()->setAlignment(Qt::AlignBottom);
    Chart->legend()->setFont(Font);
    Chart->setAnimationOptions(QChart::NoAnimation);
    return Chart;
}

void Empty(QChart& Chart) {
    Chart.removeAllSeries();
    for (QAbstractAxis* Axis : Chart.axes()) {
        Chart.removeAxis(Axis);
        delete Axis;
    }
}

QValueAxis* Axis(QChart& Chart, Qt::Alignment Side, const QString& Title, double Low, double High,
                 const char* Format) {
    auto* A = new QValueAxis;
    A->setTitleText(Title);
    A->setRange(Low, High);
    A->setLabelFormat(Format);
    A->setTitleFont(Chart.legend()->font());
    A->setLabelsFont(Chart.legend()->font());
    Chart.addAxis(A, Side);
    return A;
}

void Attach(QChart& Chart, QAbstractSeries* Series, QAbstractAxis* X, QAbstractAxis* Y) {
    Chart.addSeries(Series);
    Series->attachAxis(X);
    Series->attachAxis(Y);
}

QPen Dashed(const QColor& Colour) {
    QPen Pen(Colour);
    Pen.setStyle(Qt::DashLine);
    Pen.setWidth(1);
    return Pen;
}

// Whole-number ticks on an axis of counts, at most about eight labels.
void CountTicks(QValueAxis* A, double Low, double High) {
    const double Span = std::max(1.0, High - Low);
    const double Step = std::max(1.0, std::ceil(Span / 8));
    A->setTickType(QValueAxis::TicksDynamic);
    A->setTickAnchor(0);
    A->setTickInterval(Step);
}

}  // namespace

TStaffingCurveView::TStaffingCurveView(QWidget* Parent)
    : QChartView(
          NewChart(tr("Service level and giving up by agents"), Parent ? Parent->font() : QFont()),
          Parent) {
    setObjectName("StaffingCurve");
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 220);
}

void TStaffingCurveView::Clear() { Empty(*chart()); }

int TStaffingCurveView::SeriesCount() const { return static_cast<int>(chart()->series().size()); }

void TStaffingCurveView::Show(const std::vector<TStaffingCurvePoint>& Points,
                              std::optional<double> LevelTarget,
                              std::optional<double> AbandonTarget, std::optional<int> Recommended) {
    QChart& Chart = *chart();
    Empty(Chart);
    if (Points.empty()) return;
    const double Low = Points.front().Agents - 0.5;
    const double High = Points.back().Agents + 0.5;
    QValueAxis* X = Axis(Chart, Qt::AlignBottom, tr("Agents"), Low, High, "%.0f");
    CountTicks(X, Low, High);
    QValueAxis* Y = Axis(Chart, Qt::AlignLeft, tr("% of jobs"), 0, 100, "%.0f");
    Y->setTickCount(6);

    auto* Upper = new QLineSeries;
    auto* Lower = new QLineSeries;
    auto* Level = new QLineSeries;
    auto* LevelDots = new QScatterSeries;
    auto* GaveUp = new QLineSeries;
    auto* GaveUpDots = new QScatterSeries;
    bool AnyLevel = false;
    for (const TStaffingCurvePoint& P : Points) {
        if (std::isfinite(P.Level)) {
            AnyLevel = true;
            const double H = std::isfinite(P.LevelHalfWidth) ? P.LevelHalfWidth : 0;
            Upper->append(P.Agents, std::min(100.0, 100 * (P.Level + H)));
            Lower->append(P.Agents, std::max(0.0, 100 * (P.Level - H)));
            Level->append(P.Agents, 100 * P.Level);
            LevelDots->append(P.Agents, 100 * P.Level);
        }
        if (std::isfinite(P.GaveUp)) {
            GaveUp->append(P.Agents, 100 * P.GaveUp);
            GaveUpDots->append(P.Agents, 100 * P.GaveUp);
        }
    }
    const QColor Blue(31, 119, 180), Orange(214, 110, 20), Grey(90, 90, 90), Green(30, 140, 60);
    if (AnyLevel) {
        auto* Band = new QAreaSeries(Upper, Lower);
        Band->setName(tr("95% interval"));
        QColor Fill = Blue;
        Fill.setAlpha(60);
        Band->setBrush(Fill);
        Band->setPen(Qt::NoPen);
        Attach(Chart, Band, X, Y);
        Level->setName(tr("Service level"));
        Level->setPen(QPen(Blue, 2));
        Attach(Chart, Level, X, Y);
        LevelDots->setColor(Blue);
        LevelDots->setMarkerSize(7);
        Attach(Chart, LevelDots, X, Y);
    } else {
        delete Upper;
        delete Lower;
        delete Level;
        delete LevelDots;
    }
    GaveUp->setName(tr("Gave up"));
    GaveUp->setPen(QPen(Orange, 2));
    Attach(Chart, GaveUp, X, Y);
    GaveUpDots->setColor(Orange);
    GaveUpDots->setMarkerSize(6);
    Attach(Chart, GaveUpDots, X, Y);
    auto Horizontal = [&](double Share, const QString& Name, const QColor& Colour) {
        auto* Line = new QLineSeries;
        Line->setName(Name);
        Line->append(Low, 100 * Share);
        Line->append(High, 100 * Share);
        Line->setPen(Dashed(Colour));
        Attach(Chart, Line, X, Y);
    };
    if (LevelTarget) Horizontal(*LevelTarget, tr("Target level"), Blue);
    if (AbandonTarget) Horizontal(*AbandonTarget, tr("Give-up limit"), Orange);
    if (Recommended) {
        auto* Line = new QLineSeries;
        Line->setName(tr("Recommended: %1").arg(*Recommended));
        Line->append(*Recommended, 0);
        Line->append(*Recommended, 100);
        QPen Pen(Green, 2);
        Line->setPen(Pen);
        Attach(Chart, Line, X, Y);
    }
    // The dots repeat their lines; only the lines are named in the legend.
    for (QLegendMarker* Marker : Chart.legend()->markers())
        if (qobject_cast<QScatterSeries*>(Marker->series())) Marker->setVisible(false);
}

THourlyNeedView::THourlyNeedView(QWidget* Parent)
    : QChartView(NewChart(tr("Agents by hour of day"), Parent ? Parent->font() : QFont()), Parent) {
    setObjectName("HourlyNeed");
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 200);
}

void THourlyNeedView::Clear() { Empty(*chart()); }

int THourlyNeedView::SeriesCount() const { return static_cast<int>(chart()->series().size()); }

void THourlyNeedView::Show(const std::array<int, 24>& Need,
                           const std::optional<std::array<int, 24>>& OnDuty) {
    QChart& Chart = *chart();
    Empty(Chart);
    show();
    int Most = *std::max_element(Need.begin(), Need.end());
    if (OnDuty) Most = std::max(Most, *std::max_element(OnDuty->begin(), OnDuty->end()));
    QValueAxis* X = Axis(Chart, Qt::AlignBottom, tr("Hour of day"), 0, 24, "%.0f");
    X->setTickType(QValueAxis::TicksDynamic);
    X->setTickAnchor(0);
    X->setTickInterval(3);
    QValueAxis* Y = Axis(Chart, Qt::AlignLeft, tr("Agents"), 0, std::max(1, Most) * 1.1, "%.0f");
    CountTicks(Y, 0, std::max(1, Most) * 1.1);
    // Steps: a count holds through its hour.
    auto Steps = [](const std::array<int, 24>& Counts, const QString& Name) {
        auto* Line = new QLineSeries;
        Line->setName(Name);
        for (int H = 0; H < 24; ++H) {
            Line->append(H, Counts[H]);
            Line->append(H + 1, Counts[H]);
        }
        return Line;
    };
    // The roster's agents as an area below the line of those needed, so that a shortfall shows
    // as the line above the area.
    if (OnDuty) {
        QLineSeries* Upper = Steps(*OnDuty, QString());
        auto* Zero = new QLineSeries;
        for (int H = 0; H < 24; ++H) {
            Zero->append(H, 0);
            Zero->append(H + 1, 0);
        }
        auto* Area = new QAreaSeries(Upper, Zero);
        Area->setName(tr("On duty (roster)"));
        QColor Fill(31, 119, 180);
        Fill.setAlpha(90);
        Area->setBrush(Fill);
        Area->setPen(QPen(QColor(31, 119, 180), 1));
        Attach(Chart, Area, X, Y);
    }
    QLineSeries* NeedLine = Steps(Need, tr("Needed"));
    NeedLine->setPen(QPen(QColor(200, 40, 40), 2));
    Attach(Chart, NeedLine, X, Y);
}
