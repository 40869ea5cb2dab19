// The case page: both case tables, the description, the run length, the time units, the
// animation switch, the Run button and the arrow buttons, at their designed places.
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "case/ProfileText.h"
#include "case/ShiftsText.h"
#include "desktop/MainUnit.h"
#include "engine/ArrivalProfile.h"
#include "platform/Messages.h"
#include "platform/qt/ElasticPlacement.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/PaletteColours.h"
#include "platform/qt/UiHelpers.h"

namespace {

// What the yellow box above the server table tells the user about server lines.
const char* const ServerNote = QT_TRANSLATE_NOOP(
    "TForm1",
    "A server is known by its number and its name. It may have several line entries, one for "
    "each job class it can serve, and each entry gives that class's process time distribution "
    "and mean. Under the \"Class first\" protocol the order of a server's entries is the order "
    "in which it takes waiting jobs; move an entry with the up and down arrow buttons on the "
    "right.");

// Places that the fitting of texts depends on.
constexpr int AnimateLeft = 544;
constexpr int UnitsLeft = 648;
constexpr int UnitsWidth = 113;

QLabel* BoldLabel(const QString& Text, QWidget* Parent, int Left, int Top) {
    auto* Label = new QLabel(Text, Parent);
    QFont Font = Label->font();
    Font.setBold(true);
    Label->setFont(Font);
    Label->adjustSize();
    Label->move(Left, Top);
    return Label;
}

}  // namespace

QWidget* TForm1::CreateCasePage() {
    // Made as the window's child, so that it has the window's font while its texts are fitted.
    auto* Page = new QWidget(this);

    BoldLabel(tr("Customer/Job Classes"), Page, 16, 16);
    Custgrid = new TStringGrid(CustTable, Page);
    // 30 pixels wider than designed, for the CV column: every column stays in view.
    Custgrid->setGeometry(16, 40, 495, 137);
    Custgrid->setToolTip(tr("Right click for options"));
    Custgrid->SetColumnDisplay(CustCol::Profile,
                               [](const std::string& Cell) { return ProfileSummary(Cell); });

    QLabel* ServersLabel = BoldLabel(tr("Servers"), Page, 24, 208);
    Memo2 = new QPlainTextEdit(Page);
    Memo2->setGeometry(24, 232, 457, 129);
    Memo2->setReadOnly(true);
    Memo2->setAccessibleName(tr("Note on servers"));
    Memo2->setPlainText(tr(ServerNote));
    // A fixed note: it can be read and copied from, but Tab passes it by.
    Memo2->setFocusPolicy(Qt::ClickFocus);
    Memo2->setTabChangesFocus(true);
    PaintArea(*Memo2, QColor(255, 255, 160), QPalette::Base, QPalette::Text);

    Servergrid = new TStringGrid(ServerTable, Page);
    Servergrid->setGeometry(24, 368, 505, 137);
    Servergrid->SetColumnDisplay(ServerCol::Shifts,
                                 [](const std::string& Cell) { return ShiftsSummary(Cell); });
    // The server table carries the same hint but shows no tooltip.
    Servergrid->setStatusTip(tr("Right click for options"));
    // The column widths are those of the design; a slightly smaller font lets the distribution
    // names fit them. The header texts wrap and take a smaller font still where they need it
    // (the grid sees to that).
    for (TStringGrid* Grid : {Custgrid, Servergrid}) {
        QFont Small = Grid->font();
        Small.setPixelSize(10);
        Grid->setFont(Small);
    }

    ServerUpBtn = new QPushButton(Page);
    ServerUpBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ServerUpBtn->setGeometry(485, 384, 25, 25);
    ServerUpBtn->setToolTip(tr("Move the selected server line up"));
    ServerDownBtn = new QPushButton(Page);
    ServerDownBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ServerDownBtn->setGeometry(485, 424, 25, 25);
    ServerDownBtn->setToolTip(tr("Move the selected server line down"));
    // The buttons stand over the table's right part, which the table leaves free: once the
    // table has more columns than fit, they would cover the last ones. The described columns
    // end just where the buttons begin. Both grow alike with the window, so the strip keeps its
    // width.
    ServerUpBtn->raise();
    ServerDownBtn->raise();
    Servergrid->SetCoveredRight(Servergrid->geometry().right() + 1 - ServerUpBtn->x());

    Memo1 = new QPlainTextEdit(Page);
    Memo1->setGeometry(528, 16, 249, 305);
    // Tab moves on to the next control, as everywhere on the page, instead of typing a tab.
    Memo1->setTabChangesFocus(true);

    auto* RunLabel = new QLabel(tr("Runtime"), Page);
    RunLabel->adjustSize();
    RunLabel->move(544, 368);
    RunTimeEdt = new QLineEdit(Page);
    RunTimeEdt->setGeometry(544, 384, 81, 21);
    RunLabel->setBuddy(RunTimeEdt);

    const std::vector<QWidget*> StudyControls = CreateStudyControls(Page);

    AnimateBox = new QCheckBox(tr("Show animation"), Page);
    // Its text must end before the "Time units" group begins.
    FitFontToWidth(*AnimateBox, UnitsLeft - AnimateLeft - 2, ButtonTextRight);
    AnimateBox->adjustSize();
    AnimateBox->move(AnimateLeft, 440);

    RunBtn = new QPushButton(tr("Run"), Page);
    RunBtn->setGeometry(544, 480, 89, 25);

    UnitsGrp = new QGroupBox(tr("Time units"), Page);
    UnitsGrp->setGeometry(UnitsLeft, 360, UnitsWidth, 129);
    UnitsButtons = new QButtonGroup(this);
    for (int Item = 0; Item < UnitCount; ++Item) {
        auto* Radio = new QRadioButton(
            QString::fromStdString(Tr("Engine", TimeUnits[static_cast<std::size_t>(Item)].Item)),
            UnitsGrp);
        FitFontToWidth(*Radio, UnitsWidth - 8 - 4, ButtonTextRight);
        Radio->adjustSize();
        Radio->move(8, 20 + Item * 21);
        UnitsButtons->addButton(Radio, Item);
    }
    SetUnitsIndex(DefaultUnitsIndex);

    PopupMenu1 = new TCasePopupMenu(this);
    connect(PopupMenu1->Modifyselectedentry1, &QAction::triggered, this,
            [this] { Guarded([this] { Modifyselectedentry1Click(); }); });
    connect(PopupMenu1->Insertnewentry1, &QAction::triggered, this,
            [this] { Guarded([this] { Insertnewentry1Click(); }); });
    connect(PopupMenu1->Delete1, &QAction::triggered, this,
            [this] { Guarded([this] { Delete1Click(); }); });

    connect(Custgrid, &TStringGrid::DblClick, this,
            [this] { Guarded([this] { CustgridClick(); }); });
    connect(Servergrid, &TStringGrid::DblClick, this,
            [this] { Guarded([this] { ServergridClick(); }); });
    connect(Custgrid, &TStringGrid::KeyUp, this,
            [this](int Key) { Guarded([&] { CustgridKeyUp(Key); }); });
    connect(Servergrid, &TStringGrid::KeyUp, this,
            [this](int Key) { Guarded([&] { ServergridKeyUp(Key); }); });
    connect(Custgrid, &TStringGrid::ContextMenu, this,
            [this](const QPoint& At) { PopupMenu1->PopupFor(TCaseGrid::Cust, At); });
    connect(Servergrid, &TStringGrid::ContextMenu, this,
            [this](const QPoint& At) { PopupMenu1->PopupFor(TCaseGrid::Server, At); });
    connect(ServerUpBtn, &QPushButton::clicked, this,
            [this] { Guarded([this] { ServerUpBtnClick(); }); });
    connect(ServerDownBtn, &QPushButton::clicked, this,
            [this] { Guarded([this] { ServerDownBtnClick(); }); });
    connect(RunBtn, &QPushButton::clicked, this, [this] { Guarded([this] { RunBtnClick(); }); });
    connect(UnitsButtons, &QButtonGroup::idClicked, this, [this] { UnitsGrpClick(); });

    // A larger window gives the tables two thirds of the extra width (the rest widens the
    // description) and the whole extra height, a third to the class table and two thirds to the
    // server table, whose lines are the more numerous. The description grows as the class table
    // does, so it never reaches down beside the server table, which it touches at the designed
    // size; the run controls keep to the bottom beside the server table.
    constexpr double Most = 2.0 / 3.0;
    constexpr double Rest = 1.0 / 3.0;
    auto* Placement = new TElasticPlacement(*Page);
    Placement->Add(Custgrid, {0, Most, 0, Rest});
    Placement->Add(ServersLabel, {0, 0, Rest, 0});
    Placement->Add(Memo2, {0, Most, Rest, 0});
    Placement->Add(Servergrid, {0, Most, Rest, Most});
    Placement->Add(ServerUpBtn, {Most, 0, Rest, 0});
    Placement->Add(ServerDownBtn, {Most, 0, Rest, 0});
    Placement->Add(Memo1, {Most, Rest, 0, Rest});
    for (QWidget* Control :
         std::initializer_list<QWidget*>{RunLabel, RunTimeEdt, AnimateBox, RunBtn, UnitsGrp})
        Placement->Add(Control, {Most, 0, 1, 0});
    // The study boxes stay just below the description as it grows; the Seed box takes the
    // description's extra width, for a clock seed is longer than it shows at the designed size,
    // and the boxes right of it move along.
    for (QWidget* Control : StudyControls) {
        if (Control == SeedEdt)
            Placement->Add(Control, {Most, Rest, Rest, 0});
        else
            Placement->Add(
                Control, {Control->x() < SeedEdt->x() + SeedEdt->width() ? Most : 1.0, 0, Rest, 0});
    }
    // Any other control goes with its neighbours: on the right, with the description's bottom or
    // with the run controls; on the left, with the server table's top.
    Placement->AddOthers([](const QRect& Place) -> TGrowth {
        if (Place.left() >= 528)
            return Place.top() < 360 ? TGrowth{Most, 0, Rest, 0} : TGrowth{Most, 0, 1, 0};
        return Place.top() < 208 ? TGrowth{} : TGrowth{0, 0, Rest, 0};
    });
    Placement->SetExtra([this] { return ClientGrowth(); });
    // The Name columns take the tables' extra width: names are the texts most often cut off.
    Custgrid->SetStretchCol(1, Custgrid->width());
    Servergrid->SetStretchCol(1, Servergrid->width());
    return Page;
}
