#include "results/qt/ResultPages.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <algorithm>
#include <utility>

#include "platform/qt/ElasticPlacement.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/TsvCopy.h"
#include "results/ServerSummary.h"
#include "results/qt/DetailListModel.h"
#include "results/qt/FitToFont.h"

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

QLabel* MakeLabel(QWidget* Page, const QString& Text, QPoint Place) {
    auto* Label = new QLabel(Text, Page);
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

// The general table's place as designed; it may grow to the right to fit its font, up to a
// small gap before the job count table.
constexpr QRect GeneralPlace{40, 40, 265, 353};
constexpr int GeneralLabelWidth = 150;
constexpr int GeneralRightLimit = 352 - 8;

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
    // The header paints nothing of the selection, but the view's selection model would still be
    // asked, for every repaint after a change, whether each column is wholly selected, which
    // for a selection of every row goes through all of them in the one column that cannot be
    // selected ("Job #"): 0.15 s for a million jobs after Ctrl+A. A selection model of its own,
    // always empty, answers without asking about any cell.
    Columns->setSelectionModel(new QItemSelectionModel(Grid->model(), Columns));
    Grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    FitDetailGridToFont(*Grid, DefaultColWidth, [&List] { return List.LatestClock(); });
    return Grid;
}

}  // namespace

TResultPages::TResultPages()
    : FTables(std::make_shared<TResultTables>()),
      FCollector(std::make_unique<TRunCollector>()),
      FHours(std::make_unique<THourOfDayCollector>()) {
    FHours->KeepWaits(true);
    auto* Summary = new TResultPage(FTables);
    Summary->setObjectName("SummarySheet");
    MakeLabel(Summary, QCoreApplication::translate("TResultPages", "General"), {40, 24});
    QLabel* JobsLabel =
        MakeLabel(Summary, QCoreApplication::translate("TResultPages", "Job Counts"), {352, 24});
    FGeneral = MakeTableGrid(Summary, FTables->GeneralSumryGrid, "GeneralSumryGrid", GeneralPlace,
                             GeneralLabelWidth);
    // The values get the rest of the grid's width: money sums are wider than a default column.
    FGeneral->horizontalHeader()->setStretchLastSection(true);
    FitGeneralGridToFont(*FGeneral, GeneralPlace, GeneralLabelWidth, GeneralRightLimit);
    FJobs = MakeTableGrid(Summary, FTables->JobSumryGrid, "JobSumryGrid", {352, 40, 417, 233},
                          DefaultColWidth);
    FJobs->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FServers = MakeTableGrid(Summary, FTables->ServerSumryGrid, "ServerSumryGrid",
                             {352, 336, 417, 120}, DefaultColWidth);
    FitServerGridToFont(*FServers, DefaultColWidth);
    Summary->setMinimumSize(352 + 417, 336 + 120);
    FSummary = Summary;
    // Until the window says how far it has grown, everything stays at its designed place.
    FSummaryPlacement = new TElasticPlacement(*Summary);
    FSummaryPlacement->Add(FGeneral, {0, 0, 0, 1});
    FSummaryPlacement->Add(JobsLabel, {1.0 / 3.0, 0, 0, 0});
    FSummaryPlacement->Add(FJobs, {1.0 / 3.0, 2.0 / 3.0, 0, 0.5});
    FSummaryPlacement->Add(FServers, {1.0 / 3.0, 2.0 / 3.0, 0.5, 0.5});
    FSummaryPlacement->SetExtra([] { return QSize(); });

    auto* Detail = new TResultPage(FTables);
    Detail->setObjectName("DetailSheet");
    FDetailGrid = MakeDetailGrid(Detail, FTables->DetailGrid);
    Detail->setMinimumSize(80 + 585, 40 + 465);
    FDetail = Detail;
    // Every result grid copies with Ctrl+C; several rows may be chosen for it. The detail list's
    // model only reads the list, which changes only as a whole and says so first: a long copy
    // of it goes on another thread.
    TTsvCopyOptions Copy;
    Copy.OffThread = true;
    Copy.Started = [Started = FCopyStarted](TTableCopy& Job) {
        if (*Started) (*Started)(Job);
    };
    InstallTsvCopy(*FDetailGrid, std::move(Copy));
    FDetailGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (TStringGrid* Grid : {FGeneral.data(), FJobs.data(), FServers.data()})
        Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);

    FCharts = new TChartsPage;

    FDetailPlacement = new TElasticPlacement(*Detail);
    FDetailPlacement->Add(FDetailGrid, {0, 1, 0, 1});
    FDetailPlacement->SetExtra([] { return QSize(); });
}

void TResultPages::FollowGrowth(const std::function<QSize()>& Extra) {
    if (FSummaryPlacement) FSummaryPlacement->SetExtra(Extra);
    if (FDetailPlacement) FDetailPlacement->SetExtra(Extra);
}

TResultPages::~TResultPages() {
    // A page placed into the main window belongs to it; only an unplaced one is ours.
    if (FSummary && !FSummary->parent()) delete FSummary.data();
    if (FDetail && !FDetail->parent()) delete FDetail.data();
    if (FCharts && !FCharts->parent()) delete FCharts.data();
}

QWidget* TResultPages::SummaryPage() const { return FSummary; }
QWidget* TResultPages::DetailPage() const { return FDetail; }
QWidget* TResultPages::ChartsPage() const { return FCharts; }
TChartsPage* TResultPages::Charts() const { return FCharts; }
bool TResultPages::HasResults() const { return FCharts && FCharts->Filled(); }
TStringGrid* TResultPages::GeneralSumryGrid() const { return FGeneral; }
TStringGrid* TResultPages::JobSumryGrid() const { return FJobs; }
TStringGrid* TResultPages::ServerSumryGrid() const { return FServers; }
QTableView* TResultPages::DetailGrid() const { return FDetailGrid; }

QLabel* TResultPages::RunNoteLabel() const { return FRunNote; }

void TResultPages::ShowReplicationMeans(const TReplicationMeans& Means,
                                        const TFormatSettings& Settings) {
    ::ShowReplicationMeans(*FTables, Means, Settings);
    FReplications = std::max(1, Means.Replications);
    ShowRunNote();
    if (FCharts && !Means.Theory.empty()) FCharts->ShowTheoryMeans(Means.Theory);
    if (FCharts && !Means.HourOfDay.empty()) FCharts->ShowHourMeans(Means.HourOfDay);
    // A mean with its half-width is wider than a single value: the value column takes what
    // its texts need (the general table reaching at most to the job counts beside it), so does
    // the utilisation column, and the note wraps under the general table.
    auto Need = [](const TStringGrid& Grid, const std::string& Text) {
        return QFontMetrics(Grid.font()).horizontalAdvance(QString::fromStdString(Text)) + 8;
    };
    if (FGeneral) {
        auto Wanted = [&] {
            int Value = 0;
            for (int Row = 0; Row < FTables->GeneralSumryGrid.RowCount(); ++Row)
                Value = std::max(Value, Need(*FGeneral, FTables->GeneralSumryGrid.Cell(1, Row)));
            return FGeneral->ColWidth(0) + Value + 2 * FGeneral->frameWidth();
        };
        const int Room = GeneralRightLimit - FGeneral->x();
        // Where even that is too narrow, the table takes a pixel smaller font (its labels are
        // fitted again), as the case tables do, until the next single run.
        if (Wanted() > Room && !FGeneralFont) {
            FGeneralFont = FGeneral->font();
            QFont Smaller = *FGeneralFont;
            Smaller.setPixelSize(QFontInfo(*FGeneralFont).pixelSize() - 1);
            FGeneral->setFont(Smaller);
        }
        const int Width = std::min(Wanted(), Room);
        if (Width > FGeneral->width()) FGeneral->resize(Width, FGeneral->height());
    }
    if (FServers) {
        int Utilisation = FServers->ColWidth(4);
        for (int Row = 0; Row < FTables->ServerSumryGrid.RowCount(); ++Row)
            Utilisation =
                std::max(Utilisation, Need(*FServers, FTables->ServerSumryGrid.Cell(4, Row)));
        FServers->SetColWidth(4, Utilisation);
    }
    if (FRunNote && FGeneral) {
        FRunNote->setWordWrap(true);
        FRunNote->setFixedWidth(FGeneral->width());
        FRunNote->adjustSize();
    }
}

void TResultPages::ShowRunNote() {
    // Made at the first stopped run: until then the page holds its two captions only.
    if (!FRunNote && !FTables->RunNote.empty() && FSummary) {
        FRunNote =
            MakeLabel(FSummary, QString(), {GeneralPlace.left(), GeneralPlace.bottom() + 12});
        FRunNote->setObjectName("RunNoteLabel");
        FRunNote->setTextFormat(Qt::PlainText);  // a run's message may quote the case
        FRunNote->show();
    }
    if (!FRunNote) return;
    FRunNote->setText(QString::fromStdString(FTables->RunNote));
    FRunNote->adjustSize();
    FRunNote->setVisible(!FTables->RunNote.empty());
}

void TResultPages::SetResultHeaders() {
    FTables->SetResultHeaders();
    ShowRunNote();
    if (FCharts) FCharts->Clear();
}
void TResultPages::ShowTables(const std::function<void(TResultTables&)>& Fill) {
    Fill(*FTables);
    FReplications = 1;
    ShowRunNote();
    if (FCharts) FCharts->Clear();
}
void TResultPages::ShowResults(TRunStatistics& Statistics, const TFormatSettings& Settings) {
    if (FGeneral && FGeneralFont) FGeneral->setFont(*std::exchange(FGeneralFont, std::nullopt));
    FTables->ShowResults(Statistics, Settings);
    FReplications = 1;
    ShowRunNote();
    if (!FCharts) return;
    // Only a run the collector saw to its end gives charts: one run without it leaves none.
    if (FCollector->Ended() && FCollector->SimTime() == Statistics.SimTime() &&
        FCollector->EndTime() == Statistics.EndTime())
        FCharts->Show(*FCollector, FTables->DetailGrid, Statistics.ServerTallies(),
                      Statistics.SimTime(), Statistics.UnitSeconds(),
                      FHours->Ended() ? FHours.get() : nullptr);
    else
        FCharts->Clear();
}
