/*
 * Draws a run as three charts (jobs over time, waits, servers) beside tables of figures, theory
 * and hours. Show stores the run's data and draws everything; a new class, target, size or palette
 * then redraws the parts it touches from that stored data. FLevels ties the page together:
 * TargetChanged rebuilds it, and its rows, the entries of the class box and FHistograms share one
 * order, so one index serves all three. Show therefore works out the levels before the histograms
 * and the box. Clear drops the data and returns the page to its empty state.
 */
#include "results/qt/ChartsPage.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCursor>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "engine/TimeUnits.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/qt/PaletteColours.h"
#include "platform/qt/StringGrid.h"
#include "results/TextForms.h"

namespace {

constexpr int HistogramBins = 40;
// More bars than this would be too narrow to tell apart or to label.
constexpr std::size_t MaxServerBars = 40;

QString Text(const std::string& Value) { return QString::fromStdString(Value); }

// FormatNumber has its own text for a value that is not finite; the check here makes the page show
// NoValueText instead, as for the percentiles of a class without a served job.
QString Number(double Value, int Digits = 6, int Decimals = 2) {
    return std::isfinite(Value) ? Text(FormatNumber(Value, Digits, Decimals, FormatSettings))
                                : QString::fromUtf8(NoValueText);
}

// Takes a share from 0 to 1: 0.4567 becomes 45.67 and reads 45.7% with one decimal. A share that
// is NaN gets no percent sign.
QString Percent(double Share) {
    return std::isfinite(Share) ? Number(Share * 100, 6, 1) + "%" : QString::fromUtf8(NoValueText);
}

// The unit's word on a time axis, in the user's language.
QString UnitWord(int UnitSeconds) {
    // The lookup can give null, and then the general words "time units" stand in for the unit.
    const TTimeUnit* Unit = TimeUnitAt(UnitIndexOf(UnitSeconds));
    return Unit ? Text(Tr("Engine", Unit->Word))
                : QCoreApplication::translate("TChartsPage", "time units");
}

// The chart's own colours follow a dark palette (its light theme would glare in it).
QChart::ChartTheme ThemeFor(const QWidget& Parent) {
    return IsDarkPalette(QApplication::palette(&Parent)) ? QChart::ChartThemeDark
                                                         : QChart::ChartThemeLight;
}

// The chart's theme for the program's palette, and what a theme resets.
void StyleChart(QChart& Chart, const QWidget& Parent) {
    // The theme has to be set before the fonts, because setting one replaces the fonts of the
    // title and the legend.
    Chart.setTheme(ThemeFor(Parent));
    QFont TitleFont = Parent.font();
    TitleFont.setBold(true);
    Chart.setTitleFont(TitleFont);
    Chart.setBackgroundRoundness(0);
    Chart.legend()->setAlignment(Qt::AlignBottom);
    Chart.legend()->setFont(Parent.font());
}

// The view takes ownership of the chart, and Parent that of the view. The custom menu policy is
// what makes the view emit customContextMenuRequested, on which the constructor hangs the saving
// of pictures.
QChartView* MakeChartView(const QString& Title, QWidget* Parent) {
    auto* Chart = new QChart;
    StyleChart(*Chart, *Parent);
    Chart->setTitle(Title);
    Chart->setMargins(QMargins(2, 2, 2, 2));
    Chart->layout()->setContentsMargins(0, 0, 0, 0);
    Chart->setAnimationOptions(QChart::NoAnimation);
    auto* View = new QChartView(Chart, Parent);
    View->setAccessibleName(Title);
    View->setRenderHint(QPainter::Antialiasing);
    View->setMinimumSize(240, 170);
    View->setContextMenuPolicy(Qt::CustomContextMenu);
    return View;
}

// Run before every redraw, so that series and axes do not pile up. removeAllSeries deletes the
// series, but removeAxis hands the axis back to the caller, hence the delete. The loop walks a
// list returned by value, so removing axes does not disturb it.
void Empty(QChart& Chart) {
    Chart.removeAllSeries();
    for (QAbstractAxis* Axis : Chart.axes()) {
        Chart.removeAxis(Axis);
        delete Axis;
    }
}

// Gives an axis from 0 to Max, or to 1 when Max is 0 or NaN, so that the range is not empty. The
// chart owns the axis once it is added. The font is the legend's, which StyleChart has set from
// the page.
QValueAxis* MakeAxis(QChart& Chart, Qt::Alignment Side, const QString& Title, double Max,
                     const char* Format) {
    auto* Axis = new QValueAxis;
    Axis->setTitleText(Title);
    Axis->setRange(0, Max > 0 ? Max : 1);
    Axis->setLabelFormat(Format);
    QFont Font = Chart.legend()->font();
    Axis->setTitleFont(Font);
    Axis->setLabelsFont(Font);
    Chart.addAxis(Axis, Side);
    return Axis;
}

// The order matters: a series can be attached only to axes of the chart it is in. It must be added
// first, and both axes must already have come through addAxis.
void Attach(QChart& Chart, QAbstractSeries* Series, QAbstractAxis* X, QAbstractAxis* Y) {
    Chart.addSeries(Series);
    Series->attachAxis(X);
    Series->attachAxis(Y);
}

// A fixed axis grid: a round count of labels, so that a long clock does not crowd the axis.
void NiceTicks(QValueAxis* Axis) {
    // Widens the range to round limits and picks a tick count of its own, so the cap of 6 has to
    // follow it.
    Axis->applyNiceNumbers();
    Axis->setTickCount(std::min(Axis->tickCount(), 6));
}

// The run's clock from 0 to its end exactly, labelled at round steps (1, 2 or 5 times a power
// of ten) whatever the end is.
void ClockTicks(QValueAxis* Axis, double End) {
    // An end of 0, below 0 or NaN has no logarithm to work with; the axis then stays as MakeAxis
    // left it.
    if (!(End > 0)) return;
    const double Raw = End / 5;
    const double Power = std::pow(10.0, std::floor(std::log10(Raw)));
    // Raw / Power lies from 1 up to 10 and is rounded down to 1, 2 or 5, so the end holds at least
    // five steps. An end of 480 gives Raw 96, Power 10 and ratio 9.6, hence a step of 50; an end
    // of 1000 gives ratio 2 and a step of 200.
    const double Step = Raw / Power < 2 ? Power : Raw / Power < 5 ? 2 * Power : 5 * Power;
    Axis->setRange(0, End);
    Axis->setTickType(QValueAxis::TicksDynamic);
    Axis->setTickAnchor(0);
    Axis->setTickInterval(Step);
    // Whole numbers would repeat labels when the step is below 1: an end of 3 gives a step of 0.5,
    // which needs "%.3g". From 1e7 on the same format keeps the labels short by using an exponent.
    Axis->setLabelFormat(End < 1e7 && Step >= 1 ? "%.0f" : "%.3g");
}

}  // namespace

// Builds the widgets and layouts once; later calls only refill them. The signals are connected
// after all widgets exist, and the closing Clear puts the page in the same state as after a
// dropped run.
TChartsPage::TChartsPage(QWidget* Parent) : QWidget(Parent) {
    setObjectName("ChartsSheet");
    auto* Page = new QVBoxLayout(this);
    Page->setContentsMargins(8, 6, 8, 6);
    Page->setSpacing(6);

    auto* Controls = new QHBoxLayout;
    Controls->addWidget(new QLabel(tr("Class:"), this));
    FClassBox = new QComboBox(this);
    FClassBox->setObjectName("ChartsClassBox");
    FClassBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Controls->addWidget(FClassBox);
    Controls->addSpacing(16);
    auto* TargetLabel = new QLabel(tr("Target wait"), this);
    Controls->addWidget(TargetLabel);
    FTargetBox = new QLineEdit(this);
    FTargetBox->setObjectName("TargetWaitEdt");
    FTargetBox->setFixedWidth(64);
    TargetLabel->setBuddy(FTargetBox);
    Controls->addWidget(FTargetBox);
    Controls->addSpacing(8);
    FServiceLevel = new QLabel(this);
    FServiceLevel->setObjectName("ServiceLevelLabel");
    FServiceLevel->setWordWrap(true);
    FServiceLevel->setTextFormat(Qt::PlainText);  // it quotes what was typed in the box
    Controls->addWidget(FServiceLevel, 1);
    Page->addLayout(Controls);

    auto* Grid = new QGridLayout;
    Grid->setSpacing(6);
    FJobsView = MakeChartView(tr("Jobs over time"), this);
    FJobsView->setObjectName("JobsChart");
    FWaitsView = MakeChartView(tr("Waiting times of the served jobs"), this);
    FWaitsView->setObjectName("WaitsChart");
    FServersView = MakeChartView(tr("Servers"), this);
    FServersView->setObjectName("ServersChart");
    // Tooltip events reach the view's viewport rather than the view itself, so the filter sits
    // there; eventFilter compares Watched with the same object.
    FServersView->viewport()->installEventFilter(this);
    auto* Figures = new QWidget(this);
    auto* FiguresLayout = new QVBoxLayout(Figures);
    FiguresLayout->setContentsMargins(4, 0, 0, 0);
    FFigures = new QLabel(Figures);
    FFigures->setObjectName("FiguresLabel");
    FFigures->setTextFormat(Qt::RichText);
    FTheory = new QLabel(Figures);
    FTheory->setObjectName("TheoryLabel");
    FTheory->setTextFormat(Qt::RichText);
    FiguresLayout->addWidget(FFigures);
    FiguresLayout->addWidget(FTheory);
    // The table by hour of day takes the height below the figures (and scrolls within it).
    FHourLabel = new QLabel(QString::fromStdString(Tr("Results", HourOfDayTitle)), Figures);
    FHourLabel->setObjectName("HourOfDayLabel");
    {
        QFont Bold = FHourLabel->font();
        Bold.setBold(true);
        FHourLabel->setFont(Bold);
    }
    FHourGrid = new TStringGrid(5, 25, 1, Figures);
    FHourGrid->setObjectName("HourOfDayGrid");
    FHourGrid->SetFixedCols(1);
    // The captions wrap onto two lines: narrow columns leave room for all five beside the
    // servers chart.
    FHourGrid->SetHeaderLines(2);
    FHourGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FHourGrid->setMinimumHeight(4 * FHourGrid->DefaultRowHeight());
    FiguresLayout->addWidget(FHourLabel);
    // As wide as its columns where there is the room, not a wide empty table.
    FHourGrid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    FiguresLayout->addWidget(FHourGrid, 1, Qt::AlignLeft);
    // Has to stay the last item of this layout: ShowHours finds it by count() - 1 to give it the
    // spare height or take it away.
    FiguresLayout->addStretch(1);
    FFiguresLayout = FiguresLayout;
    Grid->addWidget(FJobsView, 0, 0);
    Grid->addWidget(FWaitsView, 0, 1);
    Grid->addWidget(FServersView, 1, 0);
    Grid->addWidget(Figures, 1, 1);
    Grid->setColumnStretch(0, 1);
    Grid->setColumnStretch(1, 1);
    Grid->setRowStretch(0, 1);
    Grid->setRowStretch(1, 1);
    Page->addLayout(Grid, 1);

    // View is captured by value, so each connection keeps its own chart for the menu and the saved
    // picture.
    for (QChartView* View : {FJobsView, FWaitsView, FServersView})
        connect(View, &QWidget::customContextMenuRequested, this,
                [this, View](const QPoint& Where) { OfferSave(*View, Where); });
    // The signal also comes when code changes the index, which is why Clear and Show block it
    // while they refill the box.
    connect(FClassBox, &QComboBox::currentIndexChanged, this, [this] { ShowClass(); });
    // Counting the served jobs within the target takes a pass over every row: wait until the
    // typing pauses.
    FTargetLater.setSingleShot(true);
    FTargetLater.setInterval(150);
    // Each keystroke restarts the 150 ms, so typing "12.5" quickly leads to one count instead of
    // four.
    connect(FTargetBox, &QLineEdit::textChanged, this, [this] { FTargetLater.start(); });
    connect(&FTargetLater, &QTimer::timeout, this, [this] { TargetChanged(); });
    // A resize restarts this timer as well. Only the lines over time are reduced to the plot's
    // width in pixels, so they alone are drawn again. The page may have been cleared while the
    // timer ran, hence the check of Filled.
    FReduceLater.setSingleShot(true);
    FReduceLater.setInterval(100);
    connect(&FReduceLater, &QTimer::timeout, this, [this] {
        if (Filled()) ShowJobsOverTime();
    });
    Clear();
}

// Forgets the run and the pointer to its rows; after this the rows may go. The text of the target
// box stays, and the next Show reads it again through TargetChanged.
void TChartsPage::Clear() {
    FRun.reset();
    FTheoryMeans.clear();
    FHourMeans.clear();
    FRows = nullptr;
    FServers.clear();
    FServerTips.clear();
    FHoveredBar = -1;
    FHistograms.clear();
    FLevels = {};
    for (QChartView* View : {FJobsView, FWaitsView, FServersView}) {
        Empty(*View->chart());
        View->setAccessibleDescription(tr("Empty until a run"));
    }
    // Emptying the box changes its index and would otherwise call ShowClass halfway through.
    const QSignalBlocker Block(FClassBox);
    FClassBox->clear();
    FClassBox->setEnabled(false);
    FFigures->clear();
    FTheory->clear();
    FTheory->hide();
    FServiceLevel->clear();
    FHours.reset();
    // FHours is empty by now, so this call clears the table's cells and hides it together with its
    // caption.
    ShowHours();
}

// Rows is kept by address and read again whenever the target changes, so it must outlive this
// page's use of it, up to Clear or the next Show. Hours may be null, which hides the table by
// hour. Means shown for an earlier run are dropped, since they do not belong to this one.
void TChartsPage::Show(const TRunCollector& Run, const TJobDetailList& Rows,
                       const std::vector<TServerTally>& Servers, double SimTime, int UnitSeconds,
                       const THourOfDayCollector* Hours) {
    FRun.emplace(Run);
    FTheoryMeans.clear();
    FHourMeans.clear();
    if (Hours)
        FHours.emplace(*Hours);
    else
        FHours.reset();
    FRows = &Rows;
    FServers = Servers;
    // ShowServers relies on this order: it compares addresses within FServers to bring the chosen
    // servers back into number order.
    std::sort(FServers.begin(), FServers.end(), [](const TServerTally& A, const TServerTally& B) {
        return A.ServerNbr < B.ServerNbr;
    });
    FSimTime = SimTime;
    FUnit = UnitWord(UnitSeconds);
    FTarget.reset();
    TargetChanged();  // reads the box, works out the levels

    std::vector<TLetter> Letters;
    std::vector<double> MaxWaits;
    for (const TServiceFigures& F : FLevels.Rows) {
        Letters.push_back(F.Letter);
        // The longest wait is NaN for a class without a served job; 0 gives it a histogram with
        // bin width 0, a case ShowWaits handles.
        MaxWaits.push_back(std::isfinite(F.MaxWait) ? F.MaxWait : 0);
    }
    FHistograms = WaitHistograms(Rows, Letters, MaxWaits, HistogramBins);

    {
        // Adding the first item makes it current and would signal a change of class before the box
        // is complete.
        const QSignalBlocker Block(FClassBox);
        FClassBox->clear();
        for (const TServiceFigures& F : FLevels.Rows)
            FClassBox->addItem(F.Letter.empty() ? tr("All classes")
                                                : tr("Class %1").arg(Text(F.Letter)));
        // With one class its figures are those of all classes.
        if (FLevels.Rows.size() == 2) FClassBox->removeItem(1);
        FClassBox->setEnabled(FClassBox->count() > 1);
        FClassBox->setCurrentIndex(0);
    }
    // Servers and theory are the same for every class and are drawn once here. ShowClass has to be
    // called directly, because the box was filled with its signals blocked.
    ShowServers();
    ShowTheory();
    ShowClass();
}

// The selected row of FLevels.Rows and FHistograms: 0 is all classes. An empty box has index -1,
// which also gives 0.
std::size_t TChartsPage::Population() const {
    const int Index = FClassBox->currentIndex();
    return Index > 0 ? static_cast<std::size_t>(Index) : 0;
}

QString TChartsPage::TimeAxisTitle(const QString& What) const { return What + " (" + FUnit + ")"; }

// Redraws what depends on the class. The servers chart, the theory and the table by hour do not,
// so they are left alone.
void TChartsPage::ShowClass() {
    if (!Filled()) return;
    ShowJobsOverTime();
    ShowWaits();
    ShowFigures();
}

void TChartsPage::ShowJobsOverTime() {
    QChart& Chart = *FJobsView->chart();
    Empty(Chart);
    // The population's index in the collector: the shown order puts the classes by letter.
    std::size_t Population = 0;
    const TLetter& Letter = FLevels.Rows.at(this->Population()).Letter;
    // Matches by letter, because the two orders can differ. If the collector holds B then A, the
    // box shows A first: its index 1 is then population 2 here. All classes has the empty letter
    // and keeps 0. The local Population hides the method of that name, hence this-> above.
    for (std::size_t P = 1; P < FRun->PopulationCount(); ++P)
        if (FRun->Letter(P) == Letter) Population = P;
    const TJobsOverTime& Series = FRun->Series();
    // One reduction column per pixel of the plot.
    const int Columns =
        std::max(50, static_cast<int>(Chart.plotArea().width() > 10 ? Chart.plotArea().width()
                                                                    : FJobsView->width() - 70));
    // Before the chart has been laid out its plot area has no useful width; up to 10 pixels count
    // as none, and the view's width less 70 is taken instead. The result is at least 50.
    FReducedColumns = Columns;
    // Starts at 1 so that a run without jobs still gets an axis with some height.
    double Peak = 1;
    // Builds one line and raises Peak to its highest value as a side effect. Both lines must
    // therefore be made before the Y axis, or the axis could be too low for the second.
    auto Line = [&](TSeriesKind Kind, const QString& Name) {
        auto* Line = new QLineSeries;
        Line->setName(Name);
        QList<QPointF> Points;
        const std::size_t Index = FRun->SeriesOf(Population, Kind);
        for (const auto& P : Series.Points(Index, Columns)) Points.append(QPointF(P.Time, P.Value));
        Line->replace(Points);
        Peak = std::max(Peak, static_cast<double>(Series.Peak(Index)));
        return Line;
    };
    QLineSeries* Waiting = Line(TSeriesKind::Waiting, tr("Waiting"));
    FJobsView->setAccessibleDescription(
        tr("The jobs waiting and in service over the run of %1 %2; at most %3 waiting")
            .arg(Number(FSimTime), FUnit)
            .arg(Series.Peak(FRun->SeriesOf(Population, TSeriesKind::Waiting))));
    QLineSeries* Serving = Line(TSeriesKind::InService, tr("In service"));
    QValueAxis* X = MakeAxis(Chart, Qt::AlignBottom, TimeAxisTitle(tr("Time")), FSimTime, "%g");
    // The extra 5% keeps the highest point off the upper edge: a peak of 20 gives a range up to 21
    // before NiceTicks rounds it.
    QValueAxis* Y = MakeAxis(Chart, Qt::AlignLeft, tr("Jobs"), Peak * 1.05, "%.0f");
    // Comes after MakeAxis, whose range and label format it replaces; the clock then ends at the
    // run's end and not at a rounded value.
    ClockTicks(X, FSimTime);
    NiceTicks(Y);
    Attach(Chart, Waiting, X, Y);
    Attach(Chart, Serving, X, Y);
}

// Needs FLevels and FHistograms from the same run, since one index reads both. It is called for a
// new class and for a new target.
void TChartsPage::ShowWaits() {
    QChart& Chart = *FWaitsView->chart();
    Empty(Chart);
    const std::size_t P = Population();
    const TServiceFigures& F = FLevels.Rows.at(P);
    const TWaitHistogram& H = FHistograms.at(P);
    // The bin width is 0 when nobody waited, and all bars would collapse onto one spot. A width of
    // 1/40 spreads the 40 bins from 0 to 1, with every served job in the first.
    const double Width = H.BinWidth > 0 ? H.BinWidth : 1.0 / HistogramBins;
    std::uint64_t Top = 1;
    for (const std::uint64_t Count : H.Counts) Top = std::max(Top, Count);
    // Leaves 8% above the tallest bar; the percentile and target lines run up to this height and
    // so stand out over it.
    const double Height = static_cast<double>(Top) * 1.08;

    auto* Upper = new QLineSeries;
    QList<QPointF> Steps;
    // Two points per bin trace the outline of the bars. Counts 3 and 5 at width 2 give (0,3),
    // (2,3), (2,5), (4,5): flat over each bin, upright between them. The area series fills from
    // this line down to the axis.
    for (std::size_t I = 0; I < H.Counts.size(); ++I) {
        const double Count = static_cast<double>(H.Counts[I]);
        Steps.append(QPointF(static_cast<double>(I) * Width, Count));
        Steps.append(QPointF(static_cast<double>(I + 1) * Width, Count));
    }
    Upper->replace(Steps);
    auto* Bars = new QAreaSeries(Upper);
    Bars->setName(tr("Served jobs"));
    Bars->setOpacity(0.8);

    // One line per percentile, drawn alike and named once in the legend.
    QPen MarkPen(QColor(200, 40, 40));
    MarkPen.setWidth(2);
    std::vector<QLineSeries*> Marks;
    // Without a served job the percentiles are NaN, and no mark is drawn for them.
    for (const double Value : F.Wait) {
        if (!std::isfinite(Value)) continue;
        auto* Mark = new QLineSeries;
        Mark->setName(tr("50, 90, 95, 99%"));
        Mark->setPen(MarkPen);
        Mark->append(Value, 0);
        Mark->append(Value, Height);
        Marks.push_back(Mark);
    }

    FWaitsView->setAccessibleDescription(
        tr("How many served jobs waited how long, in %1 bars; %2 served jobs, half of "
           "them waited at most %3 %4, 90% at most %5 %4")
            .arg(HistogramBins)
            .arg(F.Served)
            .arg(Number(F.Wait[0]), FUnit, Number(F.Wait[1])));
    const double Right = Width * HistogramBins;
    // A target beyond the longest wait would fall outside the bins, so the axis is stretched to
    // reach it.
    QValueAxis* X = MakeAxis(Chart, Qt::AlignBottom, TimeAxisTitle(tr("Waiting time")),
                             FTarget ? std::max(Right, *FTarget) : Right, "%g");
    QValueAxis* Y = MakeAxis(Chart, Qt::AlignLeft, tr("Jobs"), Height, "%.0f");
    NiceTicks(X);
    NiceTicks(Y);
    Attach(Chart, Bars, X, Y);
    // The legend has a marker for a series only once the chart holds it, so hiding comes after
    // Attach. The first mark keeps its marker and stands for the rest.
    for (std::size_t I = 0; I < Marks.size(); ++I) {
        Attach(Chart, Marks[I], X, Y);
        if (I > 0)
            for (QLegendMarker* Marker : Chart.legend()->markers(Marks[I]))
                Marker->setVisible(false);
    }
    if (FTarget) {
        auto* Target = new QLineSeries;
        Target->setName(tr("Target wait"));
        QPen Pen(QColor(30, 140, 60));
        Pen.setWidth(2);
        Pen.setStyle(Qt::DashLine);
        Target->setPen(Pen);
        Target->append(*FTarget, 0);
        Target->append(*FTarget, Height);
        Attach(Chart, Target, X, Y);
    }
}

// Draws the utilization of the servers as bars and fills FServerTips, one text per bar in the same
// order, for the hover handler and eventFilter.
void TChartsPage::ShowServers() {
    QChart& Chart = *FServersView->chart();
    Empty(Chart);
    // As in the server summary: a server on shifts is busy for a share of its time on duty.
    auto ShareOf = [this](const TServerTally& Server) {
        // The on-duty time is that of all its agents already; the clock is one agent's.
        const double Clock =
            Server.OnDutyTime >= 0 ? Server.OnDutyTime : FSimTime * std::max(1, Server.Agents);
        // A negative OnDutyTime means the server has no shifts. Then 2 agents over a clock of 480
        // have 960 between them, and a busy time of 600 gives 0.625. A server with no time on duty
        // gets 0 instead of a division by 0.
        return Clock > 0 ? Server.BusyTime / Clock : 0;
    };
    // Bars stay readable: of many servers the busiest are drawn, in number order, and the
    // title says so.
    std::vector<const TServerTally*> Shown;
    Shown.reserve(FServers.size());
    for (const TServerTally& Server : FServers) Shown.push_back(&Server);
    if (Shown.size() > MaxServerBars) {
        // Worked out once per server, as the comparison below would otherwise do it many times
        // over. The index is that of FServers.
        std::vector<double> Shares;
        Shares.reserve(FServers.size());
        for (const TServerTally& Server : FServers) Shares.push_back(ShareOf(Server));
        // The pointers point into FServers, so their distance from its start is the index into
        // Shares. Equal shares go by server number, which makes the choice the same on every
        // redraw.
        const auto Busier = [&](const TServerTally* A, const TServerTally* B) {
            const double ShareA = Shares[static_cast<std::size_t>(A - FServers.data())];
            const double ShareB = Shares[static_cast<std::size_t>(B - FServers.data())];
            return ShareA != ShareB ? ShareA > ShareB : A->ServerNbr < B->ServerNbr;
        };
        // Only the 40 busiest need to be found; the order of the others does not matter, as they
        // are cut off next.
        std::partial_sort(Shown.begin(), Shown.begin() + MaxServerBars, Shown.end(), Busier);
        Shown.resize(MaxServerBars);
        // Comparing addresses gives number order because Show sorted FServers by number and the
        // pointers all lie in that one array.
        std::sort(Shown.begin(), Shown.end(),
                  [](const TServerTally* A, const TServerTally* B) { return A < B; });
        Chart.setTitle(tr("Servers: the %1 busiest of %2").arg(MaxServerBars).arg(FServers.size()));
    } else {
        // Puts the plain title back where an earlier run had too many servers for the chart.
        Chart.setTitle(tr("Servers"));
    }
    {
        // Looks through all servers, not just the drawn ones. With no servers the result is end(),
        // which must not be dereferenced; the text then says so.
        const auto Busiest = std::max_element(
            FServers.begin(), FServers.end(),
            [&](const TServerTally& A, const TServerTally& B) { return ShareOf(A) < ShareOf(B); });
        FServersView->setAccessibleDescription(
            Busiest == FServers.end()
                ? tr("No server")
                : tr("The utilization of %1 of %2 servers as bars; the busiest, "
                     "server %3, was busy %4 of its time")
                      .arg(Shown.size())
                      .arg(FServers.size())
                      .arg(Busiest->ServerNbr)
                      .arg(Percent(ShareOf(*Busiest))));
    }
    auto* Set = new QBarSet(tr("Utilization (%)"));
    QStringList Names;
    std::vector<QString> Tips;
    for (const TServerTally* Each : Shown) {
        const TServerTally& Server = *Each;
        const bool Shifts = Server.OnDutyTime >= 0;
        const double Share = ShareOf(Server);
        *Set << Share * 100;
        Names << QString::number(Server.ServerNbr);
        QString Tip = tr("Server %1: %2 jobs, busy %3 %4 (%5)")
                          .arg(Server.ServerNbr)
                          .arg(Server.Jobs)
                          .arg(Number(Server.BusyTime, 6, 1), FUnit, Percent(Share));
        if (Shifts) Tip += tr(" of %1 %2 on duty").arg(Number(Server.OnDutyTime, 6, 1), FUnit);
        Tips.push_back(Tip);
    }
    // The tips change together with the bars, and the hovered index is reset, since it could point
    // to another server's bar or past the end of the new list.
    FServerTips.clear();
    for (const QString& Tip : Tips) FServerTips << Tip;
    FHoveredBar = -1;
    // Each redraw makes a new bar set and connects it anew; the old set's connection ended when
    // Empty deleted its series. The index is checked against the tips before it is kept.
    connect(Set, &QBarSet::hovered, this, [this](bool Status, int Index) {
        FHoveredBar = Status && Index >= 0 && Index < FServerTips.size() ? Index : -1;
        if (FHoveredBar >= 0)
            QToolTip::showText(QCursor::pos(), FServerTips[FHoveredBar], FServersView->viewport());
        else
            QToolTip::hideText();
    });
    auto* Series = new QBarSeries;
    Series->append(Set);
    auto* X = new QBarCategoryAxis;
    X->append(Names);
    X->setTitleText(tr("Server"));
    X->setTitleFont(Chart.legend()->font());
    X->setLabelsFont(Chart.legend()->font());
    Chart.addAxis(X, Qt::AlignBottom);
    // The scale is fixed at 0 to 100 so that runs can be compared by eye; 6 ticks put the labels
    // at 0, 20, 40, 60, 80 and 100.
    QValueAxis* Y = MakeAxis(Chart, Qt::AlignLeft, tr("Utilization (%)"), 100, "%.0f");
    Y->setTickCount(6);
    Attach(Chart, Series, X, Y);
}

// Writes the selected class's percentiles as an HTML table, then the line on the target. The head
// comes from ServicePercentiles and the cells from Wait and System, which hold their values in
// that same order.
void TChartsPage::ShowFigures() {
    const TServiceFigures& F = FLevels.Rows.at(Population());
    QString Html =
        QStringLiteral("<table cellspacing=0 cellpadding=2><tr><th align=left>%1</th>")
            .arg(F.Letter.empty() ? tr("All classes")
                                  : (tr("Class %1").arg(Text(F.Letter))).toHtmlEscaped());
    for (const int P : ServicePercentiles)
        Html += QStringLiteral("<th align=right>%1%</th>").arg(P);
    Html += "<th align=right>" + tr("Max") + "</th></tr><tr><td>" + tr("Waiting time") + "</td>";
    for (const double V : F.Wait) Html += "<td align=right>" + Number(V) + "</td>";
    Html += "<td align=right>" + Number(F.MaxWait) + "</td></tr><tr><td>" + tr("Time in system") +
            "</td>";
    for (const double V : F.System) Html += "<td align=right>" + Number(V) + "</td>";
    Html += QStringLiteral("<td></td></tr></table>");
    Html += tr("<p>Served jobs: %1 &nbsp; Max # waiting: %2<br>Percentiles %3.</p>")
                .arg(F.Served)
                .arg(F.MaxWaiting)
                .arg(Text(PercentileMethod(FLevels)));
    FFigures->setText(Html);

    // Without a target there are two cases. An empty box gets the hint; any other text was refused
    // by TargetChanged, whose message is in this label already and must not be overwritten.
    if (!FTarget) {
        if (FTargetBox->text().trimmed().isEmpty())
            FServiceLevel->setText(
                tr("Type a target wait to see the share of served jobs that waited "
                   "at most that long."));
        return;
    }
    FServiceLevel->setText(tr("%1 of the served jobs waited at most %2 %3; %4 of "
                              "the finished jobs gave up.")
                               .arg(Percent(F.WithinTarget),
                                    Text(TargetWaitText(*FTarget, FormatSettings)), FUnit,
                                    Percent(F.GaveUpShare)));
}

// Needs FRun, which it reads without a check; its callers see to that. It serves both the first
// drawing and the later one with means, which differ in the table they take their cells from.
void TChartsPage::ShowTheory() {
    const auto Rows = TheoryRows(FRun->Theory(), FRun->Simulated());
    if (Rows.empty()) {
        // No approximation is passed off as theory: a case it does not answer shows nothing,
        // or only why, where the jobs' patience alone keeps it out.
        const std::string Note = TheoryNote(FRun->Theory(), FormatSettings);
        FTheory->setText("<p>" + Text(Note).toHtmlEscaped() + "</p>");
        FTheory->setVisible(!Note.empty());
        // The text set above still holds an empty paragraph when there is no note, so it is
        // cleared as well as hidden.
        if (Note.empty()) FTheory->clear();
        return;
    }
    // Once ShowTheoryMeans has stored means, the table is made from them instead of from the
    // single run. Show and Clear empty them again.
    const TTextRows Cells = FTheoryMeans.empty()
                                ? TheoryTextRows(Rows, FormatSettings)
                                : TheoryMeanTextRows(Rows, FTheoryMeans, FormatSettings);
    QString Html = tr("<p><b>Queueing theory: %1</b></p>").arg(Text(TheoryTitle(FRun->Theory()))) +
                   QStringLiteral("<table cellspacing=0 cellpadding=2>");
    for (std::size_t R = 0; R < Cells.size(); ++R) {
        Html += "<tr>";
        // Row 0 becomes the header, its first cell left blank as the title above already names the
        // table. The cells are plain text and are escaped before they go into the HTML.
        for (std::size_t C = 0; C < Cells[R].size(); ++C) {
            const QString Tag = R == 0 ? "th" : "td";
            Html += "<" + Tag + (C == 0 ? " align=left>" : " align=right>") +
                    Text(C == 0 && R == 0 ? std::string() : Cells[R][C]).toHtmlEscaped() + "</" +
                    Tag + ">";
        }
        Html += "</tr>";
    }
    Html += "</table>";
    FTheory->setText(Html);
    FTheory->show();
}

void TChartsPage::ShowTheoryMeans(const std::vector<TMeanCI>& Means) {
    // Means that come after Clear have no run to stand beside and are dropped; ShowTheory would
    // read an empty FRun.
    if (!FRun) return;
    FTheoryMeans = Means;
    ShowTheory();
}

void TChartsPage::ShowHourMeans(const std::vector<TMeanCI>& Means) {
    // No check of FRun is needed here: ShowHours looks at FHours itself and keeps the table hidden
    // when there are no hours.
    FHourMeans = Means;
    ShowHours();
}

// Fills the table from one of three sources: nothing without hours, the run's own rows, or the
// means over replications once they have been given. The means win until TargetChanged, Show or
// Clear drops them.
void TChartsPage::ShowHours() {
    TStringTable& Table = FHourGrid->Table();
    const bool Shown = FHours.has_value();
    FHourRows = !Shown               ? TTextRows{}
                : FHourMeans.empty() ? HourOfDayRows(*FHours, FormatSettings)
                                     : HourOfDayMeanRows(FHourMeans, FormatSettings);
    // Goes over all rows of the grid, not just those there is text for, so that cells from an
    // earlier filling are emptied.
    for (int Row = 0; Row < Table.RowCount(); ++Row)
        Table.SetRow(Row, static_cast<std::size_t>(Row) < FHourRows.size()
                              ? FHourRows[static_cast<std::size_t>(Row)]
                              : std::vector<std::string>());
    FHourLabel->setVisible(Shown);
    FHourGrid->setVisible(Shown);
    // With the table the figures' room goes to it, without it the figures keep to the top.
    FFiguresLayout->setStretch(FFiguresLayout->count() - 1, Shown ? 0 : 1);
    if (!Shown) return;
    // Every caption and figure whole: each column as wide as its widest figure and at least as
    // its caption needs on two lines.
    const QFontMetrics Cells(FHourGrid->font());
    const QFont CaptionFont = FHourGrid->horizontalHeader()->font();
    for (int Col = 0; Col < Table.ColCount(); ++Col) {
        int Width = 0;
        // Starts below the caption row, which is measured apart because it may wrap. The 12 pixels
        // are room around the figure.
        for (int Row = 1; Row < Table.RowCount(); ++Row)
            Width = std::max(Width, Cells.horizontalAdvance(Text(Table.Cell(Col, Row))) + 12);
        FHourGrid->SetColWidth(Col, Width);
        // HeaderTextFits judges the column as it is now, so the width is set before each test. It
        // grows by 2 pixels at a time and stops at 400, which ends the loop even for a caption
        // that does not fit.
        while (!FHourGrid->HeaderTextFits(Col, CaptionFont) && Width < 400)
            FHourGrid->SetColWidth(Col, Width += 2);
    }
    FHourGrid->clearSelection();
    FHourGrid->horizontalScrollBar()->setValue(0);
}

// Reads the target box and brings all that depends on it up to date. The timer calls it after
// typing and Show calls it for a new run; a timer that runs out after Clear finds no run and does
// nothing.
void TChartsPage::TargetChanged() {
    if (!FRun) return;
    QString Typed = FTargetBox->text().trimmed();
    std::optional<double> Target;
    if (!Typed.isEmpty()) {
        // The point or the regional decimal separator, as in the case tables.
        Typed.replace(Text(FormatSettings.DecimalSeparator), QStringLiteral("."));
        // A comma counts as the decimal point in every region, so "2,5" is read as 2.5 even where
        // the separator is a point.
        Typed.replace(',', '.');
        bool Ok = false;
        const double Value = Typed.toDouble(&Ok);
        if (Ok && std::isfinite(Value) && Value >= 0) {
            Target = Value;
        } else {
            // Target stays empty after this, so the page goes on as without a target while
            // ShowFigures leaves the message standing.
            FServiceLevel->setText(tr("'%1' is not a waiting time; type a number of "
                                      "%2 of 0 or more.")
                                       .arg(FTargetBox->text().trimmed(), FUnit));
        }
    }
    // The new target is stored first: the levels, the hours and the redraws below all read it from
    // FTarget.
    FTarget = Target;
    FLevels = ServiceLevelsOf(*FRun, FRows, FTarget);
    if (FHours) FHours->SetTarget(FTarget);
    // The replications' means were counted for the target before.
    FHourMeans.clear();
    ShowHours();
    // After Clear there are no histograms, so the call from Show only works out the levels, from
    // which Show then makes them and draws. Later calls redraw the two parts that show the target;
    // the jobs over time do not depend on it.
    if (!FHistograms.empty()) {
        ShowWaits();
        ShowFigures();
    }
}

void TChartsPage::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    // A change of the program's palette reaches the page as a change of its own.
    if (Event->type() != QEvent::PaletteChange || FJobsView->chart()->theme() == ThemeFor(*this))
        return;
    // A new theme recolours the series it finds; the charts are drawn anew in its colours.
    for (QChartView* View : {FJobsView, FWaitsView, FServersView})
        StyleChart(*View->chart(), *this);
    // The servers chart is redrawn by itself, as ShowClass leaves it out. Without a run the empty
    // charts need no more than their new theme.
    if (Filled()) {
        ShowServers();
        ShowClass();
    }
}

bool TChartsPage::eventFilter(QObject* Watched, QEvent* Event) {
    // When the pointer rests, the chart's scene answers the tooltip request from its items,
    // which carry no tip, and so hides the bar's tip at once; the hovered bar answers instead.
    if (Event->type() == QEvent::ToolTip && Watched == FServersView->viewport() &&
        FHoveredBar >= 0 && FHoveredBar < FServerTips.size()) {
        // A QHelpEvent is what Qt sends with the type ToolTip, so the cast holds after the test
        // above.
        const auto* Help = static_cast<QHelpEvent*>(Event);
        QToolTip::showText(Help->globalPos(), FServerTips[FHoveredBar], FServersView->viewport());
        // Returning true ends the event here; passed on, it would reach the scene, which hides the
        // tip again.
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TChartsPage::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // Dragging the window's edge sends many of these events; the timer turns them into one redraw
    // after 100 ms of rest.
    if (Filled()) FReduceLater.start();
}

// Offers to save the chart under the pointer. Closing the menu or the file dialog without a choice
// ends it with no message; a failed write is reported.
void TChartsPage::OfferSave(QChartView& View, const QPoint& Where) {
    QMenu Menu(&View);
    QAction* Save = Menu.addAction(tr("Save picture\u2026"));
    // exec gives null when the menu is dismissed, which also differs from Save. Where is in the
    // view's coordinates, while the menu needs those of the screen.
    if (Menu.exec(View.mapToGlobal(Where)) != Save) return;
    TFileDialogRequest Request;
    Request.Title = tr("Save picture").toStdString();
    Request.Filter = tr("PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg").toStdString();
    Request.DefaultExt = "png";
    Request.AskBeforeCreating = false;
    const std::optional<std::string> Path = Prompts().SaveFile(Request);
    if (!Path) return;
    if (const std::string Failure = SavePicture(View, *Path); !Failure.empty())
        Prompts().Error(Failure);
}

// Returns an empty text on success and otherwise the message for the user, so that the caller
// decides how to show it.
std::string TChartsPage::SavePicture(QChartView& View, const std::string& Path) {
    const QString File = QString::fromStdString(Path);
    // The file's ending alone picks the format, in upper or lower case: "a.SVG" is written as SVG,
    // and a name with any other ending or none as PNG.
    const bool Svg = QFileInfo(File).suffix().compare("svg", Qt::CaseInsensitive) == 0;
    bool Written = false;
    if (Svg) {
        QSvgGenerator Generator;
        Generator.setFileName(File);
        Generator.setSize(View.size());
        // The view box equals the size, so one unit of the drawing is one pixel of the view.
        Generator.setViewBox(QRect(QPoint(0, 0), View.size()));
        Generator.setTitle(View.chart()->title());
        QPainter Painter;
        // begin fails when the file cannot be opened for writing; Written then stays false and
        // leads to the message below.
        if (Painter.begin(&Generator)) {
            View.render(&Painter);
            // The painter is ended here, while the generator still exists and before the file's
            // size is read.
            Written = Painter.end();
        }
        // An SVG also counts as written only if the file is there and has content.
        Written = Written && QFileInfo(File).size() > 0;
    } else {
        // Saves the view as it looks on the screen, at its present size. The format is named so
        // that it does not depend on the file's ending.
        Written = View.grab().save(File, "PNG");
    }
    if (Written) return {};
    return tr("The picture could not be written to '%1'; check that the folder exists and that "
              "you may write there.")
        .arg(File)
        .toStdString();
}
