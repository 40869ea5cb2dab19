#include "results/qt/FitToFont.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "results/GeneralSummary.h"
#include "results/JobDetails.h"
#include "results/TextForms.h"

namespace {

int Advance(const QFontMetricsF& Metrics, const std::string& Text) {
    // Text is laid out to fractions of a pixel; a column must hold the whole of it.
    return static_cast<int>(std::ceil(Metrics.horizontalAdvance(QString::fromStdString(Text))));
}

// The item view keeps this margin on both sides of a cell's text; the grid line takes one pixel.
int CellWidth(const QTableView& Grid, const std::string& Text) {
    const int Margin = Grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Grid) + 1;
    return Advance(QFontMetricsF(Grid.font()), Text) + 2 * Margin + 1;
}

int CaptionWidth(const QTableView& Grid, const std::string& Text) {
    const QHeaderView& Header = *Grid.horizontalHeader();
    const int Margin = Header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &Header);
    return Advance(QFontMetricsF(Header.font()), Text) + 2 * Margin + 1;
}

// Refits a grid whenever its font or style changes.
class TRefit final : public QObject {
public:
    TRefit(QWidget& Grid, std::function<void()> Fit) : QObject(&Grid), FFit(std::move(Fit)) {
        Grid.installEventFilter(this);
        FFit();
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange) FFit();
        return false;
    }

private:
    std::function<void()> FFit;
};

// The widest of the described labels and of the labels as the grid shows them (in the user's
// language, which may be longer).
int GeneralLabelWidth(const TStringGrid& Grid, int MinLabelWidth) {
    int LabelWidth = MinLabelWidth;
    for (const char* Label : GeneralSummaryLabels)
        LabelWidth = std::max(LabelWidth, CellWidth(Grid, Label));
    const QAbstractItemModel& Model = *Grid.model();
    for (int Row = 0; Row < Model.rowCount(); ++Row)
        LabelWidth = std::max(
            LabelWidth, CellWidth(Grid, Model.data(Model.index(Row, 0)).toString().toStdString()));
    return LabelWidth;
}

// The smallest font the General grid takes so that long labels and the values fit side by side.
constexpr int LeastGeneralPixels = 9;

void FitGeneral(TStringGrid& Grid, QRect Place, int MinLabelWidth, int RightLimit) {
    // A change of font below comes back here as a font change; the outer call finishes the fit.
    static bool Fitting = false;
    if (Fitting) return;
    Fitting = true;
    int LabelWidth = 0;
    int ValueWidth = 0;
    for (;;) {
        LabelWidth = GeneralLabelWidth(Grid, MinLabelWidth);
        // Seven significant digits, two decimals and a sign.
        ValueWidth = CellWidth(Grid, FormatNumber(-1234567, 7, 2, FormatSettings));
        // Labels too long for the room beside the values (a translation) take a smaller font, a
        // pixel at a time; the described labels fit at the designed font.
        QFont Font = Grid.font();
        const int Pixels = Font.pixelSize();
        if (LabelWidth + ValueWidth + 2 * Grid.frameWidth() <= RightLimit - Place.left() ||
            Pixels <= LeastGeneralPixels)
            break;
        Font.setPixelSize(Pixels - 1);
        Grid.setFont(Font);
    }
    Fitting = false;
    const int Width = std::clamp(LabelWidth + ValueWidth + 2 * Grid.frameWidth(), Place.width(),
                                 RightLimit - Place.left());
    Grid.SetColWidth(0, LabelWidth);
    Grid.resize(Width, Place.height());
}

void FitColumns(QTableView& Grid, const std::vector<std::string>& Samples, int MinWidth) {
    const QAbstractItemModel* Model = Grid.model();
    const int ColCount = Model->columnCount();
    if (ColCount == 0) return;
    int Width = MinWidth;
    for (int Col = 0; Col < ColCount; ++Col)
        Width = std::max(
            Width,
            CaptionWidth(Grid, Model->headerData(Col, Qt::Horizontal).toString().toStdString()));
    for (const std::string& Text : Samples) Width = std::max(Width, CellWidth(Grid, Text));
    const int Room =
        Grid.width() - 2 * Grid.frameWidth() -
        Grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid.verticalScrollBar());
    Width = std::min(Width, std::max(MinWidth, Room / ColCount));
    Grid.horizontalHeader()->setDefaultSectionSize(Width);
    for (int Col = 0; Col < ColCount; ++Col) Grid.setColumnWidth(Col, Width);
}

// Six significant digits of a big run's sums.
std::string LongSum() { return FormatNumber(8888888, 6, 1, FormatSettings); }

}  // namespace

void FitGeneralGridToFont(TStringGrid& Grid, QRect Place, int LabelWidth, int RightLimit) {
    auto* Refit = new TRefit(Grid, [&Grid, Place, LabelWidth, RightLimit] {
        FitGeneral(Grid, Place, LabelWidth, RightLimit);
    });
    // Labels that come later and are wider than those fitted (a translation) widen the grid.
    const auto Widen = [&Grid, Place, LabelWidth, RightLimit] {
        if (GeneralLabelWidth(Grid, LabelWidth) > Grid.ColWidth(0))
            FitGeneral(Grid, Place, LabelWidth, RightLimit);
    };
    QObject::connect(Grid.model(), &QAbstractItemModel::modelReset, Refit, Widen);
    QObject::connect(Grid.model(), &QAbstractItemModel::dataChanged, Refit, Widen);
}

void FitDetailGridToFont(QTableView& Grid, int MinWidth, std::function<std::string()> LatestClock) {
    auto Fit = [&Grid, MinWidth, LatestClock = std::move(LatestClock)] {
        // The summary rows' labels, long sums, and the clock of a run of a year in days (the
        // hours keep counting).
        std::vector<std::string> Samples = {"Interarrival", "Average", LongSum(),
                                            ClockText(9999 * 3600.0 + 3599, FormatSettings)};
        // The labels as shown, where they are longer in the user's language: the first two
        // cells of the last two rows ("Total", "Average" and "Interarrival" after a run).
        const QAbstractItemModel& Model = *Grid.model();
        for (int Row = std::max(0, Model.rowCount() - 2); Row < Model.rowCount(); ++Row)
            for (int Col = 0; Col < std::min(2, Model.columnCount()); ++Col)
                Samples.push_back(Model.data(Model.index(Row, Col)).toString().toStdString());
        FitColumns(Grid, Samples, MinWidth);
        // A longer run's clock is kept whole: its columns widen, and the grid scrolls.
        const int Clock = CellWidth(Grid, LatestClock());
        for (const int Col : TJobDetailList::ClockCols)
            if (Grid.columnWidth(Col) < Clock) Grid.setColumnWidth(Col, Clock);
    };
    auto* Refit = new TRefit(Grid, Fit);
    QObject::connect(Grid.model(), &QAbstractItemModel::modelReset, Refit, Fit);
}

void FitServerGridToFont(TStringGrid& Grid, int MinWidth) {
    new TRefit(Grid, [&Grid, MinWidth] { FitColumns(Grid, {LongSum(), "100.0%"}, MinWidth); });
}
