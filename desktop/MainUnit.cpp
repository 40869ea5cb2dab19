#include "desktop/MainUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "desktop/RunController.h"
#include "desktop/StaffingPage.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "results/qt/ResultPages.h"
#include "session/Replications.h"
#include "session/RunSession.h"

TForm1* Form1 = nullptr;

namespace {

// The client area as designed: the window's first and least size.
constexpr int ClientWidth = 803;
constexpr int ClientHeight = 562;

// Until real dialogs are handed in, a row dialog answers Cancel: nothing changes.
class TNoRowDialogs final : public IRowDialogs {
public:
    bool ShowClassDialog(TClassDialogFields&) override { return false; }
    bool ShowServerDialog(TServerDialogFields&) override { return false; }
};
TNoRowDialogs NoRowDialogs;

}  // namespace

TForm1::TForm1(QWidget* Parent)
    : QMainWindow(Parent),
      CustTable(NewCustTable()),
      ServerTable(NewServerTable()),
      FResults(std::make_unique<TResultPages>()),
      FSession(std::make_unique<TRunSession>(TheSim)),
      FCommands(std::make_unique<TTableCommands>(static_cast<ICaseEditContext&>(*this))) {
    // "[*]" is where the title shows that the case has unsaved changes.
    setWindowTitle(QStringLiteral("Waitline[*]"));
    // The pages were laid out for an 11-pixel window font; with the larger default font of many
    // desktops the table headers and the labels beside the tables would be cut off.
    QFont Font = font();
    Font.setPixelSize(11);
    setFont(Font);
    ConnectRunController();
    CreateActions();
    CreateMenus();
    CreateEditMenu();
    CreateStatusBar();
    CreatePages();
    WatchCaseBoxes();
    FHistory->Restart(true);
    // The designed client area, the pages with the status bar under them, is where the window
    // starts and the least the pages take; what the window grows by goes to the tables, the
    // description and the result grids. A smaller window (a small screen, large text, a high
    // scale factor) shows the pages at their designed size in a scroll area above the status
    // bar, so that every control stays within reach.
    PageControl1->setMinimumSize(ClientWidth, ClientHeight - StatusBar1->height());
    auto* Scroller = new QScrollArea(this);
    Scroller->setObjectName(QStringLiteral("PageScroller"));
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setWidgetResizable(true);
    Scroller->setWidget(PageControl1);
    setCentralWidget(Scroller);
    // The tabs scroll with the pages: a page brought to the front starts at its top, with the
    // tabs in view.
    connect(PageControl1, &QTabWidget::currentChanged, Scroller,
            [Scroller] { Scroller->verticalScrollBar()->setValue(0); });
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    layout()->activate();
    // The status bar's height is known once it is laid out.
    PageControl1->setMinimumSize(ClientWidth, ClientHeight - StatusBar1->height());
    resize(size() + (QSize(ClientWidth, ClientHeight) -
                     QSize(Scroller->width(), Scroller->height() + StatusBar1->height())));
    layout()->activate();
    SetUpDesktop();
    SetUpRunAndHelpMenus();
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        move(Area.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
    }
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TForm1::OnFocusWindowChanged);
    if (!Form1) Form1 = this;
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
    // The grids are views on the case tables, which are members and die before the base class
    // deletes its children; the pages go first, while the tables still exist.
    std::unique_ptr<QWidget> Pages(takeCentralWidget());
    Pages.reset();
    // The controller serves the session, a member too: it ends a run still going first.
    delete FController;
}

void TForm1::CreateActions() {
    New1 = new QAction(tr("New"), this);
    Open1 = new QAction(tr("Open..."), this);
    Save1 = new QAction(tr("Save"), this);
    SaveAs1 = new QAction(tr("Save As..."), this);
    ExportResults1 = new QAction(tr("Export results\u2026"), this);
    Exit1 = new QAction(tr("E&xit"), this);
    connect(New1, &QAction::triggered, this, [this] { Guarded([this] { New1Click(); }); });
    connect(Open1, &QAction::triggered, this, [this] { Guarded([this] { Open1Click(); }); });
    connect(Save1, &QAction::triggered, this, [this] { Guarded([this] { Save1Click(); }); });
    connect(SaveAs1, &QAction::triggered, this, [this] { Guarded([this] { SaveAs1Click(); }); });
    connect(ExportResults1, &QAction::triggered, this,
            [this] { Guarded([this] { ExportResults1Click(); }); });
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
}

void TForm1::CreateMenus() {
    QMenu* File = menuBar()->addMenu(tr("&File"));
    File->addAction(New1);
    File->addAction(Open1);
    File->addAction(Save1);
    File->addAction(SaveAs1);
    File->addSeparator();
    File->addAction(ExportResults1);
    File->addSeparator();
    File->addAction(Exit1);
}

void TForm1::CreatePages() {
    PageControl1 = new QTabWidget(this);
    IntroSheet = CreateIntroPage();
    CaseSheet = CreateCasePage();
    SummarySheet = new QWidget;
    DetailSheet = new QWidget;
    ChartsSheet = new QWidget;
    for (auto [Sheet, Page] : {std::pair{SummarySheet, FResults->SummaryPage()},
                               std::pair{DetailSheet, FResults->DetailPage()},
                               std::pair{ChartsSheet, FResults->ChartsPage()}}) {
        auto* Layout = new QVBoxLayout(Sheet);
        Layout->setContentsMargins(0, 0, 0, 0);
        Layout->addWidget(Page);
    }
    FResults->FollowGrowth([this] { return ClientGrowth(); });
    PageControl1->addTab(IntroSheet, tr("Introduction"));
    PageControl1->addTab(CaseSheet, tr("Case Defintion"));
    PageControl1->addTab(SummarySheet, tr("Summary Statistics"));
    PageControl1->addTab(DetailSheet, tr("Detail Job List"));
    PageControl1->addTab(ChartsSheet, tr("Charts"));
    PageControl1->addTab(CreateStaffingPage(*this), tr("Staffing"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!FProgramPage) Guarded([this] { PageControl1Change(); });
    });
}

QSize TForm1::ClientGrowth() const {
    return PageControl1->size() + QSize(0, StatusBar1->height()) - QSize(ClientWidth, ClientHeight);
}

void TForm1::ShowPage(QWidget* Page) {
    FProgramPage = true;
    PageControl1->setCurrentWidget(Page);
    FProgramPage = false;
}

int TForm1::UnitsIndex() const { return UnitsButtons->checkedId(); }

void TForm1::SetUnitsIndex(int Index) {
    if (QAbstractButton* Button = UnitsButtons->button(Index)) {
        Button->setChecked(true);
        return;
    }
    // No item: uncheck all, which an exclusive group does not allow directly.
    UnitsButtons->setExclusive(false);
    for (QAbstractButton* Button : UnitsButtons->buttons()) Button->setChecked(false);
    UnitsButtons->setExclusive(true);
}

void TForm1::SetTitle(const std::string& Title) {
    setWindowTitle(QString::fromStdString(Title) + QStringLiteral("[*]"));
}

// ---------------------------------------------------------------------------------------------
// Activation and closing

bool TForm1::event(QEvent* Event) {
    // Only the first showing and a return from the animation window count as activation;
    // coming back from one of our own dialogs or message boxes does not. The first showing is
    // taken from the show itself: without a window manager the window may never be activated.
    const bool FirstShow = Event->type() == QEvent::Show && !FActivatedOnce;
    const bool BackFromAnimation = Event->type() == QEvent::WindowActivate && FAnimationWasActive;
    if (FirstShow || BackFromAnimation) {
        FActivatedOnce = true;
        FAnimationWasActive = false;
        FormActivate();
    }
    return QMainWindow::event(Event);
}

void TForm1::OnFocusWindowChanged(QWindow* Window) {
    if (!Window || Window == windowHandle()) return;
    FAnimationWasActive = FAnimation && FAnimation->IsWindow(Window);
}

void TForm1::FormActivate() {
    WriteCustHeaders(CustTable);
    WriteServerHeaders(ServerTable);
    Servergrid->SetFixedRows(CaseHeaderRows);
    for (int Col = 0; Col < CustColCount; ++Col) Custgrid->SetColWidth(Col, CustColWidths[Col]);
    for (int Col = 0; Col < ServerColCount; ++Col)
        Servergrid->SetColWidth(Col, ServerColWidths[Col]);
    // Clock texts of the detail list are always hours, minutes and seconds ("hh:nn:ss"); the
    // result texts take only the regional time separator from the settings.
    ShowPage(IntroSheet);
}

void TForm1::Exit1Click() { close(); }

void TForm1::closeEvent(QCloseEvent* Event) {
    if (!Idle()) {
        // The model is in use until the run has ended; the Run command closes the window then.
        Event->ignore();
        // An animated run ends at its next event, as ever. A run without animation may have
        // been going for a long time: ask first.
        if (!AnimationAttached() && !FCloseAfterRun &&
            Prompts().Confirm(
                tr("A run is in progress. Stop it and close the window?").toStdString(),
                TButtons::YesNo) != TAnswer::Yes)
            return;
        FController->Stop();
        FCloseAfterRun = true;
        return;
    }
    // A run that starts in the middle of the close (from a dialog's message loop) ends at once.
    TheSim.Stopped = true;
    bool MayClose = false;
    Guarded([&] { MayClose = CloseQuestion(); });
    if (MayClose) {
        SavePlace();
        Event->accept();
    } else {
        Event->ignore();
    }
}

// ---------------------------------------------------------------------------------------------
// The table commands live in TTableCommands; the window only forwards its events.

void TForm1::BuildModel() { ::BuildModel(TheSim, CustTable, ServerTable, UnitsIndex()); }

TStringTable& TForm1::Grid(TCaseGrid Which) {
    return Which == TCaseGrid::Cust ? CustTable : ServerTable;
}

int TForm1::CurrentRow(TCaseGrid Which) const {
    return (Which == TCaseGrid::Cust ? Custgrid : Servergrid)->Row();
}

void TForm1::SetCurrentRow(TCaseGrid Which, int Row) {
    (Which == TCaseGrid::Cust ? Custgrid : Servergrid)->SetRow(Row);
}

std::optional<double> TForm1::LastServerCostRate() const {
    if (TheSim.Servers.empty()) return std::nullopt;
    return TheSim.Servers.back()->CostRate;
}

IRowDialogs& TForm1::RowDialogs() { return FRowDialogs ? *FRowDialogs : NoRowDialogs; }

void TForm1::CustgridClick() {
    RecordedEdit(RowEditText(TCaseGrid::Cust, 0), [this] { FCommands->CustgridClick(); });
}
void TForm1::ServergridClick() {
    RecordedEdit(RowEditText(TCaseGrid::Server, 0), [this] { FCommands->ServergridClick(); });
}
void TForm1::CustgridKeyUp(int QtKey) {
    // Keys other than Enter, Ins and Del are the table's own (moving about): no edit to record.
    const int Key = VirtualKeyOf(QtKey);
    if (Key == 0) return;
    RecordedEdit(RowEditText(TCaseGrid::Cust, Key), [&] { FCommands->CustgridKeyUp(Key); });
}
void TForm1::ServergridKeyUp(int QtKey) {
    const int Key = VirtualKeyOf(QtKey);
    if (Key == 0) return;
    RecordedEdit(RowEditText(TCaseGrid::Server, Key), [&] { FCommands->ServergridKeyUp(Key); });
}
void TForm1::Modifyselectedentry1Click() {
    const TCaseGrid Which = PopupMenu1->OpenedOn();
    RecordedEdit(RowEditText(Which, 0), [&] { FCommands->Modifyselectedentry1Click(Which); });
}
void TForm1::Insertnewentry1Click() {
    const TCaseGrid Which = PopupMenu1->OpenedOn();
    RecordedEdit(RowEditText(Which, VK_INSERT), [&] { FCommands->Insertnewentry1Click(Which); });
}
void TForm1::Delete1Click() {
    const TCaseGrid Which = PopupMenu1->OpenedOn();
    RecordedEdit(RowEditText(Which, VK_DELETE), [&] { FCommands->Delete1Click(Which); });
}
void TForm1::ServerUpBtnClick() {
    RecordedEdit(tr("Move server line up"), [this] { FCommands->ServerUpBtnClick(); });
}
void TForm1::ServerDownBtnClick() {
    RecordedEdit(tr("Move server line down"), [this] { FCommands->ServerDownBtnClick(); });
}
