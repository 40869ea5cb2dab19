/*
 * Runs the cases of a plan on a worker thread and shows their mean figures side by side, with each
 * later case's differences to the first. Start resets the state and launches the thread, which
 * touches no widget: it fills the lists of runs and names and sets a flag when it ends. A 100 ms
 * timer calls Poll on the window's own thread to show progress and, once the flag is set, to join
 * the worker and fill the table. Stopping only raises a request, so a stopped run ends by the same
 * path and shows what every case finished.
 */
#include "desktop/CompareWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "platform/FormatSettings.h"
#include "results/ReplicationMeans.h"

namespace {

// A statistic with no values behind it shows as a dash, so that it cannot be read as a mean of
// zero.
QString Cell(const TMeanCI& Stat) {
    if (Stat.Count == 0) return QStringLiteral("-");
    return QString::fromStdString(MeanText(Stat, 9, 4, FormatSettings));
}

}  // namespace

TCompareWindow::TCompareWindow(QWidget* Parent) : QDialog(Parent) {
    setObjectName("CompareWindow");
    setWindowTitle(tr("Compare cases"));
    auto* Page = new QVBoxLayout(this);
    // File names and refusals quoting the cases: shown as typed, never as markup.
    CasesLbl = new QLabel(this);
    CasesLbl->setTextFormat(Qt::PlainText);
    CasesLbl->setWordWrap(true);
    CasesLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Page->addWidget(CasesLbl);
    auto* State = new QHBoxLayout;
    StopBtn = new QPushButton(tr("Stop"), this);
    StopBtn->setEnabled(false);
    Progress = new QProgressBar(this);
    Progress->setMaximumWidth(160);
    StatusLbl = new QLabel(this);
    StatusLbl->setTextFormat(Qt::PlainText);
    StatusLbl->setWordWrap(true);
    State->addWidget(StopBtn);
    State->addWidget(Progress);
    State->addWidget(StatusLbl, 1);
    Page->addLayout(State);
    Table = new QTableWidget(this);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Page->addWidget(Table, 1);
    resize(900, 560);
    FTimer = new QTimer(this);
    FTimer->setInterval(100);
    connect(FTimer, &QTimer::timeout, this, [this] { Poll(); });
    connect(StopBtn, &QPushButton::clicked, this, [this] { StopBtnClick(); });
}

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined here. The stop request comes first to keep that wait short. FStop
// is null when nothing was ever started.
TCompareWindow::~TCompareWindow() {
    if (FStop) FStop->StopAll();
    if (FWorker.joinable()) FWorker.join();
}

void TCompareWindow::closeEvent(QCloseEvent* Event) {
    // Closing leaves no work running behind a hidden window.
    StopBtnClick();
    // The worker may still be finishing here. The timer goes on polling the hidden window and
    // joins the thread when it is done.
    QDialog::closeEvent(Event);
}

void TCompareWindow::Start(TComparisonPlan Plan) {
    if (Busy()) return;
    FPlan = std::move(Plan);
    FStop = std::make_unique<TReplicationStop>();
    FDone = false;
    FFinished = 0;
    FFailure = nullptr;
    // One empty list per case, made before the thread starts, since the worker indexes FRuns by
    // case and takes each list's size as the count already run.
    FRuns.assign(FPlan.Cases.size(), {});
    FNames.clear();
    QStringList Cases;
    for (std::size_t C = 0; C < FPlan.Names.size(); ++C)
        Cases << tr("Case %1: %2%3")
                     .arg(C + 1)
                     .arg(QString::fromStdString(FPlan.Names[C]))
                     .arg(C == 0 ? tr(" (the base)") : QString());
    QString Settings = tr("Seed %1; %2 replications, replication r with the same "
                          "seed in every case")
                           .arg(FPlan.Seed)
                           .arg(FPlan.Replications);
    if (FPlan.Target)
        Settings += tr("; target wait %1 for the service levels")
                        .arg(QLocale().toString(*FPlan.Target, 'g', 10));
    CasesLbl->setText(Cases.join(QLatin1Char('\n')) + QLatin1Char('\n') + Settings + ".");
    Table->clear();
    Table->setRowCount(0);
    Table->setColumnCount(0);
    // The bar counts replications over all the cases together, as FFinished does: 3 cases of 20
    // replications give a range of 0 to 60.
    Progress->setRange(0, FPlan.Replications * static_cast<int>(FPlan.Cases.size()));
    Progress->setValue(0);
    Progress->show();
    StopBtn->setEnabled(true);
    StatusLbl->setText(tr("Running…"));
    FWorker = std::thread([this] {
        try {
            for (const TComparedCase& Case : FPlan.Cases)
                FNames.push_back(NameComparedFigures(Case, FPlan.Target));
            // The cases take turns, a round of replications each, so that Stop leaves every case
            // with about as many finished replications as the others: only the replications
            // every case finished can be paired.
            const int Round = std::max(1, std::min(FPlan.Threads, FPlan.Replications));
            // Upto is the count every case should have reached after this round. With 10
            // replications and 4 threads it goes 4, 8, 10, the last round being cut to the 2 that
            // remain.
            for (int Upto = std::min(Round, FPlan.Replications); !FStop->Requested();
                 Upto = std::min(Upto + Round, FPlan.Replications)) {
                for (std::size_t C = 0; C < FPlan.Cases.size() && !FStop->Requested(); ++C) {
                    const int Done = static_cast<int>(FRuns[C].size());
                    // Each call carries on after the runs the case already has: with Done at 4 and
                    // Upto at 8 it asks for 4 more.
                    for (TReplicationFigures& Run :
                         RunComparedCase(FPlan.Cases[C], FPlan.Seed, Done, Upto - Done,
                                         FPlan.Target, FPlan.Threads, FStop.get(), &FFinished))
                        FRuns[C].push_back(std::move(Run));
                }
                // The step above never takes Upto past the total, so without this the loop would
                // go on asking for zero replications.
                if (Upto == FPlan.Replications) break;
            }
        } catch (...) {
            // An exception leaving the thread's function would end the program. It is kept for
            // Poll to show instead.
            FFailure = std::current_exception();
        }
        // Set last, after a failure too, so that whoever sees it finds the results complete and
        // the join returns almost at once.
        FDone = true;
    });
    FTimer->start();
}

void TCompareWindow::StopBtnClick() {
    if (FStop) FStop->StopAll();
}

// Blocks the caller until the run is over and its outcome is shown. Poll joins the thread, which
// ends the outer loop; with no run under way it returns at once.
void TCompareWindow::WaitForWorker() {
    while (FWorker.joinable()) {
        while (!FDone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Poll();
    }
}

void TCompareWindow::Poll() {
    if (!FDone) {
        Progress->setValue(FFinished);
        StatusLbl->setText(
            tr("Running: %1 of %2 replications").arg(FFinished.load()).arg(Progress->maximum()) +
            (FStop->Requested() ? tr(" (stopping)") : QString()));
        return;
    }
    FTimer->stop();
    // Joined before the failure, names and runs are read, so the worker can no longer be writing
    // them.
    FWorker.join();
    StopBtn->setEnabled(false);
    Progress->hide();
    if (FFailure) {
        try {
            std::rethrow_exception(FFailure);
        } catch (const std::exception& Error) {
            StatusLbl->setText(QString::fromUtf8(Error.what()));
        }
        return;
    }
    ShowComparison();
}

void TCompareWindow::ShowComparison() {
    std::size_t Paired = static_cast<std::size_t>(FPlan.Replications);
    // The case with the fewest runs sets the number of pairs: 12, 12 and 8 finished runs give 8.
    for (const auto& Runs : FRuns) Paired = std::min(Paired, Runs.size());
    const bool Stopped = FStop->Requested();
    // A half-width needs a spread between runs, which a single replication cannot give.
    if (Paired < 2) {
        StatusLbl->setText(
            tr("Stopped before every case had finished 2 replications: no "
               "confidence intervals to show."));
        return;
    }
    const TComparison Compared = CompareCases(FNames, FRuns, Paired, FPlan.Target.has_value());
    const int Cases = static_cast<int>(FPlan.Cases.size());
    QStringList Head = {tr("Figure")};
    for (int C = 1; C <= Cases; ++C) Head << tr("Case %1").arg(C);
    // Differences start at case 2, so 3 cases make 1 + 3 + 2 = 6 columns.
    for (int C = 2; C <= Cases; ++C) Head << QStringLiteral("%1 − 1").arg(C);
    Table->setColumnCount(static_cast<int>(Head.size()));
    Table->setHorizontalHeaderLabels(Head);
    Table->setRowCount(static_cast<int>(Compared.FigureNames.size()));
    for (std::size_t F = 0; F < Compared.FigureNames.size(); ++F) {
        const int Row = static_cast<int>(F);
        Table->setItem(Row, 0,
                       new QTableWidgetItem(QString::fromStdString(Compared.FigureNames[F])));
        for (int C = 0; C < Cases; ++C) {
            auto* Item = new QTableWidgetItem(Cell(Compared.Statistics[C][F]));
            Item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(Row, 1 + C, Item);
        }
        // Differences[0] belongs to case 2; with 3 cases it goes to column 4, under "2 − 1".
        for (int C = 0; C + 1 < Cases; ++C) {
            const TMeanCI& Difference = Compared.Differences[C][F];
            auto* Item = new QTableWidgetItem(
                Cell(Difference) + (LeavesOutZero(Difference) ? QStringLiteral(" *") : QString()));
            Item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(Row, 1 + Cases + C, Item);
        }
    }
    StatusLbl->setText(
        (Stopped ? tr("Stopped after %1 of %2 replications. ").arg(Paired).arg(FPlan.Replications)
                 : QString()) +
        tr("Means ± 95% half-width over %1 replications; the differences to case 1 "
           "with their paired interval, * where it leaves out 0.")
            .arg(Paired));
}
