#include "results/qt/ResultPages.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "platform/qt/StringGrid.h"
#include "results/GeneralSummary.h"
#include "results/TextForms.h"
#include "results/qt/DetailListModel.h"

namespace {

constexpr int RowHeight = 20;
constexpr int DefaultColWidth = 64;

// A result page keeps the tables its grids show alive until the grids are gone: the main
// window may outlive the TResultPages that made its pages, or the other way round.
class TResultPage final : public QWidget {
public:
    explicit TResultPage(std::shared_ptr<TResultTables> Tables) : FTables(std::move(Tables)) {}
    ~TResultPage() override {
        // The children go first, while the tables they view still exist.
        qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    }

private:
    std::shared_ptr<TResultTables> FTables;
};

QLabel* MakeLabel(QWidget* Page, const char* Text, QPoint Place) {
    auto* Label = new QLabel(QString::fromUtf8(Text), Page);
    Label->move(Place);
    Label->adjustSize();
    return Label;
}

TStringGrid* MakeTableGrid(QWidget* Page, TStringTable& Table, const char* Name, QRect Place,
                           int FirstColWidth) {
    auto* Grid = new TStringGrid(Table, Page);
    Grid->setObjectName(Name);
    Grid->setGeometry(Place);
    Grid->SetDefaultRowHeight(RowHeight);
    Grid->SetFixedCols(1);
    Grid->horizontalHeader()->setDefaultSectionSize(DefaultColWidth);
    Grid->SetColWidth(0, FirstColWidth);
    return Grid;
}

// The general table was drawn for a narrow font: 150 pixels of labels in a grid 265 wide. With
// the fonts of most desktops its longest labels would end in "...", so the label column grows to
// its widest label and the grid as far as the values then need, into the free space before the
// job count table.
constexpr QRect GeneralPlace{40, 40, 265, 353};
constexpr int GeneralLabelWidth = 150;
constexpr int JobCountsLeft = 352;
constexpr int GeneralGap = 8;

int CellTextWidth(const QTableView& Grid, const QFontMetricsF& Metrics, const QString& Text) {
    // The item view keeps this margin on both sides of a cell's text, and the grid line takes one
    // more pixel; the text itself is laid out to fractions of a pixel.
    const int Margin = Grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Grid) + 1;
    return static_cast<int>(std::ceil(Metrics.horizontalAdvance(Text))) + 2 * Margin + 1;
}

void FitGeneralGrid(TStringGrid& Grid) {
    const QFontMetricsF Metrics(Grid.font());
    int LabelWidth = GeneralLabelWidth;
    for (const char* Label : GeneralSummaryLabels)
        LabelWidth = std::max(LabelWidth, CellTextWidth(Grid, Metrics, QString::fromUtf8(Label)));
    // The widest money value: seven significant digits, two decimals, a sign.
    const int ValueWidth = CellTextWidth(
        Grid, Metrics, QString::fromStdString(FormatNumber(-1234567, 7, 2, FormatSettings)));
    const int Widest = JobCountsLeft - GeneralGap - GeneralPlace.left();
    const int Width =
        std::clamp(LabelWidth + ValueWidth + 2 * Grid.frameWidth(), GeneralPlace.width(), Widest);
    Grid.SetColWidth(0, LabelWidth);
    Grid.resize(Width, GeneralPlace.height());
}

class TGeneralGridFitter final : public QObject {
public:
    explicit TGeneralGridFitter(TStringGrid& Grid) : QObject(&Grid), FGrid(Grid) {
        Grid.installEventFilter(this);
        FitGeneralGrid(Grid);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // A page takes the main window's font when it is put into it.
        if (Watched == &FGrid &&
            (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange))
            FitGeneralGrid(FGrid);
        return false;
    }

private:
    TStringGrid& FGrid;
};

// The detail list looks like the string grids but is driven by its own model.
QTableView* MakeDetailGrid(QWidget* Page, TJobDetailList& List) {
    auto* Grid = new QTableView(Page);
    Grid->setObjectName("DetailGrid");
    Grid->setModel(new TDetailListModel(List, Grid));
    Grid->setGeometry(80, 40, 585, 465);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setWordWrap(false);
    Grid->setCornerButtonEnabled(false);
    // A fixed row height, never measured from the contents, so a list of a million jobs is
    // laid out without looking at its rows.
    QHeaderView* Rows = Grid->verticalHeader();
    Rows->hide();
    Rows->setSectionResizeMode(QHeaderView::Fixed);
    Rows->setMinimumSectionSize(1);
    Rows->setDefaultSectionSize(RowHeight);
    QHeaderView* Columns = Grid->horizontalHeader();
    Columns->setSectionsClickable(false);
    Columns->setHighlightSections(false);
    Columns->setSectionResizeMode(QHeaderView::Fixed);
    Columns->setMinimumSectionSize(1);
    Columns->setDefaultSectionSize(DefaultColWidth);
    Columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    Columns->setFixedHeight(RowHeight);
    Grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    return Grid;
}

}  // namespace

TResultPages::TResultPages() : FTables(std::make_shared<TResultTables>()) {
    auto* Summary = new TResultPage(FTables);
    Summary->setObjectName("SummarySheet");
    MakeLabel(Summary, "General", {40, 24});
    MakeLabel(Summary, "Job Counts", {352, 24});
    FGeneral = MakeTableGrid(Summary, FTables->GeneralSumryGrid, "GeneralSumryGrid", GeneralPlace,
                             GeneralLabelWidth);
    // The values get the rest of the grid's width: money sums are wider than a default column.
    FGeneral->horizontalHeader()->setStretchLastSection(true);
    new TGeneralGridFitter(*FGeneral);
    FJobs = MakeTableGrid(Summary, FTables->JobSumryGrid, "JobSumryGrid", {352, 40, 417, 233},
                          DefaultColWidth);
    FJobs->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FServers = MakeTableGrid(Summary, FTables->ServerSumryGrid, "ServerSumryGrid",
                             {352, 336, 417, 120}, DefaultColWidth);
    Summary->setMinimumSize(352 + 417, 336 + 120);
    FSummary = Summary;

    auto* Detail = new TResultPage(FTables);
    Detail->setObjectName("DetailSheet");
    FDetailGrid = MakeDetailGrid(Detail, FTables->DetailGrid);
    Detail->setMinimumSize(80 + 585, 40 + 465);
    FDetail = Detail;
}

TResultPages::~TResultPages() {
    // A page placed into the main window belongs to it; only an unplaced one is ours.
    if (FSummary && !FSummary->parent()) delete FSummary.data();
    if (FDetail && !FDetail->parent()) delete FDetail.data();
}

QWidget* TResultPages::SummaryPage() const { return FSummary; }
QWidget* TResultPages::DetailPage() const { return FDetail; }
TStringGrid* TResultPages::GeneralSumryGrid() const { return FGeneral; }
TStringGrid* TResultPages::JobSumryGrid() const { return FJobs; }
TStringGrid* TResultPages::ServerSumryGrid() const { return FServers; }
QTableView* TResultPages::DetailGrid() const { return FDetailGrid; }

void TResultPages::SetResultHeaders() { FTables->SetResultHeaders(); }
void TResultPages::ShowJobCounts(const TSim& Sim) { FTables->ShowJobCounts(Sim); }
void TResultPages::ShowGeneralSummary(const TSim& Sim, const TFormatSettings& Settings) {
    FTables->ShowGeneralSummary(Sim, Settings);
}
void TResultPages::ShowServerSummary(const TSim& Sim, const TFormatSettings& Settings) {
    FTables->ShowServerSummary(Sim, Settings);
}
void TResultPages::ShowJobDetails(const TSim& Sim, const TFormatSettings& Settings) {
    FTables->ShowJobDetails(Sim, Settings);
}
void TResultPages::ShowResults(const TSim& Sim, const TFormatSettings& Settings) {
    FTables->ShowResults(Sim, Settings);
}
