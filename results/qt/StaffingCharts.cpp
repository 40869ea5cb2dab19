/*
 * Draws two charts of agents: a curve over agent counts with its interval band, targets and
 * recommendation, and a step chart over the 24 hours of a day. Both views work alike: Show stores
 * a copy of the data and calls Draw, which empties the chart and builds its axes and series again.
 * A palette change restyles the chart and draws again from that stored copy, so the caller need
 * not supply the data twice. The chart's built-in legend stays hidden but holds the font and text
 * colour that the axes and the label replacing it read. Drawing ends by filling that label from
 * the attached series, and a resize only places it again.
 */
#include "results/qt/StaffingCharts.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/qt/PaletteColours.h"

namespace {

// Takes a font rather than the view because the constructors call it while their QChartView base
// is still being initialised. The view then owns the chart.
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

bool DarkGround(const QWidget& View) { return IsDarkPalette(QApplication::palette(&View)); }

// The chart's theme for the program's palette, on the palette's own ground (pure black or white
// under a high-contrast scheme), and what a theme resets.
void StyleChart(QChart& Chart, const QWidget& View) {
    const QPalette Palette = QApplication::palette(&View);
    // Read before setTheme, which overwrites both fonts, and put back after it.
    const QFont TitleFont = Chart.titleFont(), LegendFont = Chart.legend()->font();
    Chart.setTheme(IsDarkPalette(Palette) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    Chart.setBackgroundBrush(Palette.color(QPalette::Base));
    Chart.setTitleBrush(Palette.color(QPalette::Text));
    // The hidden legend's label colour is what Axis and FillLegend later read as the text colour,
    // so this has to be set before anything is drawn.
    Chart.legend()->setLabelColor(Palette.color(QPalette::Text));
    Chart.setTitleFont(TitleFont);
    Chart.legend()->setFont(LegendFont);
    Chart.setBackgroundRoundness(0);
}

// Removing the series deletes them, but removeAxis hands an axis back to the caller, so it is
// deleted here; otherwise each redraw would leave its old axes behind. The loop runs over the list
// that axes() returned, which the removals do not change.
void Empty(QChart& Chart) {
    Chart.removeAllSeries();
    for (QAbstractAxis* Axis : Chart.axes()) {
        Chart.removeAxis(Axis);
        delete Axis;
    }
}

// The chart owns the returned axis from addAxis on, and Empty deletes it at the next drawing, so
// callers must not keep the pointer beyond one Draw.
QValueAxis* Axis(QChart& Chart, Qt::Alignment Side, const QString& Title, double Low, double High,
                 const char* Format) {
    auto* A = new QValueAxis;
    A->setTitleText(Title);
    A->setRange(Low, High);
    A->setLabelFormat(Format);
    A->setTitleFont(Chart.legend()->font());
    A->setLabelsFont(Chart.legend()->font());
    Chart.addAxis(A, Side);
    // After the axis is added: adding it gives it the theme's colours.
    const QColor Text = Chart.legend()->labelColor();
    A->setLabelsColor(Text);
    A->setTitleBrush(Text);
    return A;
}

// The series must belong to the chart before an axis can be attached to it, and the axes must have
// been added already. The order of calls also matters to the picture: later series are painted
// over earlier ones, and the legend lists them in this order.
void Attach(QChart& Chart, QAbstractSeries* Series, QAbstractAxis* X, QAbstractAxis* Y) {
    Chart.addSeries(Series);
    Series->attachAxis(X);
    Series->attachAxis(Y);
}

QPen Dashed(const QColor& Colour) {
    QPen Pen(Colour);
    Pen.setStyle(Qt::DashLine);
    Pen.setWidth(2);
    return Pen;
}

// Whole-number ticks on an axis of counts, at most about eight labels.
void CountTicks(QValueAxis* A, double Low, double High) {
    // From 9.5 to 20.5 the span is 11, so the step is ceil(11 / 8) = 2. With the anchor at 0 the
    // labels are 10, 12, up to 20, although the range starts at a half. A span of 8 or less gives
    // step 1, never a fraction.
    const double Span = std::max(1.0, High - Low);
    const double Step = std::max(1.0, std::ceil(Span / 8));
    A->setTickType(QValueAxis::TicksDynamic);
    A->setTickAnchor(0);
    A->setTickInterval(Step);
}

// The legend as a label over the foot of the view, whose names wrap to a further line where the
// view is narrow: the chart's own legend keeps to one row and cuts its names short ("Tar...").
// Each name after a square of its series' colour, as on the chart's ground.
QLabel* NewLegend(QChartView& View) {
    auto* Legend = new QLabel(View.viewport());
    Legend->setObjectName("StaffingLegend");
    Legend->setTextFormat(Qt::RichText);
    Legend->setWordWrap(true);
    Legend->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label lies over the chart, so mouse events have to pass through it to the view.
    Legend->setAttribute(Qt::WA_TransparentForMouseEvents);
    View.chart()->legend()->hide();
    return Legend;
}

// The height depends on the width through the wrapping, so both are worked out together and the
// chart's lower margin grows to match. For a viewport 320 wide the label gets 304; if its text
// then needs 30, it starts 44 above the foot and the chart leaves a margin of 42. An empty legend
// has height 0, is hidden and leaves 12.
void PlaceLegend(QChartView& View, QLabel& Legend) {
    const int Width = std::max(40, View.viewport()->width() - 16);
    const int Height = Legend.text().isEmpty() ? 0 : Legend.heightForWidth(Width);
    // Clear of the foot of the chart's ground, which ends inside the view's frame.
    Legend.setGeometry(8, View.viewport()->height() - Height - 14, Width, Height);
    Legend.setVisible(Height > 0);
    View.chart()->setMargins(QMargins(2, 2, 2, Height + 12));
}

void FillLegend(QChartView& View, QLabel& Legend) {
    QChart& Chart = *View.chart();
    Chart.legend()->hide();
    const QColor Ground = Chart.backgroundBrush().color();
    // Names are escaped first and their spaces made non-breaking afterwards; the other way round,
    // the non-breaking spaces would be escaped too and show as text.
    QStringList Items;
    for (QAbstractSeries* Series : Chart.series()) {
        if (Series->name().isEmpty()) continue;  // the dots on the curve's lines repeat them
        QColor Colour;
        if (auto* Area = qobject_cast<QAreaSeries*>(Series))
            Colour = Area->brush().color();
        else if (auto* Dots = qobject_cast<QScatterSeries*>(Series))
            Colour = Dots->color();
        else if (auto* Line = qobject_cast<QLineSeries*>(Series))
            Colour = Line->pen().color();
        // A translucent fill is mixed with the ground to get the opaque colour the eye sees. Blue
        // (31, 119, 180) at alpha 60 on white has A of about 0.235 and gives about (202, 223,
        // 237). An opaque colour comes out unchanged.
        const double A = Colour.alphaF();
        const QColor Shown = QColor::fromRgbF(A * Colour.redF() + (1 - A) * Ground.redF(),
                                              A * Colour.greenF() + (1 - A) * Ground.greenF(),
                                              A * Colour.blueF() + (1 - A) * Ground.blueF());
        // No break inside an entry, only between entries.
        Items << QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                     .arg(Shown.name(), Series->name().toHtmlEscaped().replace(
                                            QLatin1Char(' '), QStringLiteral("&nbsp;")));
    }
    QPalette Palette = Legend.palette();
    Palette.setColor(QPalette::WindowText, Chart.legend()->labelColor());
    Legend.setPalette(Palette);
    Legend.setFont(Chart.legend()->font());
    Legend.setText(Items.join(QStringLiteral("&nbsp;&nbsp; ")));
    // Comes last, since the height is measured from the text and font just set.
    PlaceLegend(View, Legend);
}

}  // namespace

// The colours are given by position, so both lists must keep the field order of TStaffingColours,
// and a new or moved field means changing both.
TStaffingColours StaffingColours(bool Dark) {
    // Light: at least 3 : 1 against white. Dark: the same hues lightened, at least 3 : 1 against
    // a dark grey or black ground.
    if (Dark)
        return {QColor(110, 175, 235), QColor(245, 150, 70),  QColor(225, 140, 240),
                QColor(235, 215, 90),  QColor(100, 210, 120), QColor(245, 110, 110),
                QColor(110, 175, 235), QColor(200, 200, 200), QColor(255, 90, 90)};
    return {QColor(31, 119, 180), QColor(200, 95, 10), QColor(140, 40, 160),
            QColor(140, 100, 0),  QColor(30, 130, 55), QColor(200, 40, 40),
            QColor(31, 119, 180), QColor(80, 80, 80),  QColor(170, 0, 0)};
}

TStaffingCurveView::TStaffingCurveView(QWidget* Parent)
    : QChartView(
          NewChart(tr("Service level and giving up by agents"), Parent ? Parent->font() : QFont()),
          Parent) {
    setObjectName("StaffingCurve");
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 220);
    // Made before FollowPalette, because the callback's Draw ends in FillLegend, which uses the
    // label.
    FLegend = NewLegend(*this);
    FollowPalette(*this, [this] {
        // Style before drawing: a theme recolours series already in the chart, and new axes copy
        // their text colour from it.
        StyleChart(*chart(), *this);
        Draw();
    });
}

// With the points gone, a later palette change draws nothing. The stored targets may stay, as Draw
// returns before using them and Show replaces them.
void TStaffingCurveView::Clear() {
    FPoints.clear();
    Empty(*chart());
    FillLegend(*this, *FLegend);
}

// Counts the dots as well as the lines: a curve with levels, both targets and a recommendation has
// 8.
int TStaffingCurveView::SeriesCount() const { return static_cast<int>(chart()->series().size()); }

// Points must be in rising order of Agents, since Draw takes the ends of the axis from the first
// and last. Levels, shares and targets are fractions of 1, drawn as percentages.
void TStaffingCurveView::Show(const std::vector<TStaffingCurvePoint>& Points,
                              std::optional<double> LevelTarget,
                              std::optional<double> AbandonTarget, std::optional<int> Recommended) {
    FPoints = Points;
    FLevelTarget = LevelTarget;
    FAbandonTarget = AbandonTarget;
    FRecommended = Recommended;
    Draw();
}

void TStaffingCurveView::Draw() {
    const std::vector<TStaffingCurvePoint>& Points = FPoints;
    const std::optional<double>&LevelTarget = FLevelTarget, &AbandonTarget = FAbandonTarget;
    const std::optional<int>& Recommended = FRecommended;
    QChart& Chart = *chart();
    Empty(Chart);
    if (Points.empty()) return FillLegend(*this, *FLegend);
    // Half an agent of room on both sides keeps the end dots off the frame and gives a single
    // point a range: 12 agents alone run from 11.5 to 12.5.
    const double Low = Points.front().Agents - 0.5;
    const double High = Points.back().Agents + 0.5;
    QValueAxis* X = Axis(Chart, Qt::AlignBottom, tr("Agents"), Low, High, "%.0f");
    CountTicks(X, Low, High);
    QValueAxis* Y = Axis(Chart, Qt::AlignLeft, tr("% of jobs"), 0, 100, "%.0f");
    Y->setTickCount(6);

    // These belong to nobody until they are attached, so the branch without levels has to delete
    // its own.
    auto* Upper = new QLineSeries;
    auto* Lower = new QLineSeries;
    auto* Level = new QLineSeries;
    auto* LevelDots = new QScatterSeries;
    auto* GaveUp = new QLineSeries;
    auto* GaveUpDots = new QScatterSeries;
    bool AnyLevel = false;
    for (const TStaffingCurvePoint& P : Points) {
        // A level that is not finite is skipped, and the line joins the points on either side of
        // it.
        if (std::isfinite(P.Level)) {
            AnyLevel = true;
            // Without a finite half-width the band closes to the line at this point. The band is
            // also held within 0 to 100: level 0.95 with half-width 0.08 runs from 87 to 100, not
            // 103.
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
    const TStaffingColours Colours = StaffingColours(DarkGround(*this));
    const QColor Blue = Colours.Level, Orange = Colours.GaveUp, Green = Colours.Recommended;
    if (AnyLevel) {
        auto* Band = new QAreaSeries(Upper, Lower);
        Band->setName(tr("95% interval"));
        QColor Fill = Blue;
        Fill.setAlpha(DarkGround(*this) ? 110 : 60);  // faint on black, it would not show
        Band->setBrush(Fill);
        Band->setPen(Qt::NoPen);
        // The band goes in first so that the line and dots are painted over it.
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
    // Runs from edge to edge of the plot, so a share of 0.8 is a line at 80 across the whole agent
    // range.
    auto Horizontal = [&](double Share, const QString& Name, const QColor& Colour) {
        auto* Line = new QLineSeries;
        Line->setName(Name);
        Line->append(Low, 100 * Share);
        Line->append(High, 100 * Share);
        Line->setPen(Dashed(Colour));
        Attach(Chart, Line, X, Y);
    };
    if (LevelTarget) Horizontal(*LevelTarget, tr("Target level"), Colours.LevelTarget);
    if (AbandonTarget) Horizontal(*AbandonTarget, tr("Give-up limit"), Colours.AbandonTarget);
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
    FillLegend(*this, *FLegend);
}

// The base class resizes first; then the legend is wrapped for the new width, which may change its
// height and so the chart's margin.
void TStaffingCurveView::resizeEvent(QResizeEvent* Event) {
    QChartView::resizeEvent(Event);
    PlaceLegend(*this, *FLegend);
}

void THourlyNeedView::resizeEvent(QResizeEvent* Event) {
    QChartView::resizeEvent(Event);
    PlaceLegend(*this, *FLegend);
}

THourlyNeedView::THourlyNeedView(QWidget* Parent)
    : QChartView(NewChart(tr("Agents by hour of day"), Parent ? Parent->font() : QFont()), Parent) {
    setObjectName("HourlyNeed");
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 200);
    FLegend = NewLegend(*this);
    FollowPalette(*this, [this] {
        StyleChart(*chart(), *this);
        // Before the first Show, and after Clear, there is nothing to redraw; without this test a
        // palette change would bring back whatever FShown holds.
        if (FDrawn) Draw();
    });
}

void THourlyNeedView::Clear() {
    FDrawn = false;
    Empty(*chart());
    FillLegend(*this, *FLegend);
}

int THourlyNeedView::SeriesCount() const { return static_cast<int>(chart()->series().size()); }

// A shorthand for need and roster only: the other fields of THourlyChart keep their defaults.
void THourlyNeedView::Show(const std::array<int, 24>& Need,
                           const std::optional<std::array<int, 24>>& OnDuty) {
    THourlyChart Chart;
    Chart.Need = Need;
    Chart.OnDuty = OnDuty;
    Show(Chart);
}

void THourlyNeedView::Show(const THourlyChart& Shown) {
    FShown = Shown;
    FDrawn = true;
    show();
    Draw();
}

void THourlyNeedView::Draw() {
    QChart& Chart = *chart();
    Empty(Chart);
    const THourlyChart& S = FShown;
    const TStaffingColours Colours = StaffingColours(DarkGround(*this));
    // The axis must reach the highest of the counts drawn, so the roster and the formula are
    // included where they are given.
    int Most = *std::max_element(S.Need.begin(), S.Need.end());
    for (const auto* Counts : {&S.OnDuty, &S.Formula})
        if (*Counts) Most = std::max(Most, *std::max_element((*Counts)->begin(), (*Counts)->end()));
    // A tenth of headroom keeps the highest step off the frame: 20 agents give 22. With only zeros
    // the top is 1.1, so the axis never has an empty range.
    const double Top = std::max(1, Most) * 1.1;
    QValueAxis* X = Axis(Chart, Qt::AlignBottom, tr("Hour of day"), 0, 24, "%.0f");
    X->setTickType(QValueAxis::TicksDynamic);
    X->setTickAnchor(0);
    X->setTickInterval(3);
    QValueAxis* Y = Axis(Chart, Qt::AlignLeft, tr("Agents"), 0, Top, "%.0f");
    CountTicks(Y, 0, Top);
    // Steps: a count holds through its hour. A point only where the count changes: points
    // doubled on a level stretch show as specks on a thick line.
    auto Steps = [](const std::array<int, 24>& Counts, const QString& Name) {
        auto* Line = new QLineSeries;
        Line->setName(Name);
        // Counts 4, 4, 6 give (0, 4), then (2, 4) and (2, 6) at the change; the two points at one
        // hour make the upright edge. The last count is carried on to 24 so that the final hour
        // has its width.
        Line->append(0, Counts[0]);
        for (int H = 1; H < 24; ++H)
            if (Counts[H] != Counts[H - 1]) {
                Line->append(H, Counts[H - 1]);
                Line->append(H, Counts[H]);
            }
        Line->append(24, Counts[23]);
        return Line;
    };
    // The roster's agents as an area below the line of those needed, so that a shortfall shows
    // as the line above the area.
    if (S.OnDuty) {
        // The name is empty because this line only bounds the area and is not attached itself; the
        // area carries the name for the legend.
        QLineSeries* Upper = Steps(*S.OnDuty, QString());
        auto* Zero = new QLineSeries;
        Zero->append(0, 0);
        Zero->append(24, 0);
        auto* Area = new QAreaSeries(Upper, Zero);
        Area->setName(tr("On duty (roster)"));
        QColor Fill = Colours.OnDuty;
        Fill.setAlpha(DarkGround(*this) ? 130 : 90);  // thin on black, it would hardly show
        Area->setBrush(Fill);
        Area->setPen(QPen(Colours.OnDuty, 1));
        Attach(Chart, Area, X, Y);
    }
    QLineSeries* NeedLine = Steps(S.Need, tr("Needed"));
    NeedLine->setPen(QPen(Colours.Need, 2));
    Attach(Chart, NeedLine, X, Y);
    // Dashed over the need: where the two agree, both show.
    if (S.Formula) {
        QLineSeries* Formula = Steps(*S.Formula, S.FormulaName);
        Formula->setPen(Dashed(Colours.Formula));
        Attach(Chart, Formula, X, Y);
    }
    if (!S.Short.empty()) {
        // A mark in the middle of each hour that falls short, on the line of those needed.
        auto* Short = new QScatterSeries;
        Short->setName(tr("Falls short"));
        Short->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        Short->setMarkerSize(9);
        Short->setColor(Colours.Short);
        Short->setBorderColor(Colours.Short);
        // Hour 9 is marked at 9.5, at the height of Need[9]. The hours index Need directly, so
        // they must lie in 0 to 23.
        for (const int H : S.Short) Short->append(H + 0.5, S.Need[H]);
        Attach(Chart, Short, X, Y);
    }
    // Must follow the last Attach, since the legend is built from the series then in the chart.
    FillLegend(*this, *FLegend);
}
