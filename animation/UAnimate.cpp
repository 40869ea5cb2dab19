// The animation window: its fixed controls, the layout of lanes and boxes, the clock set-up and
// its life-cycle handlers. The per-event animation is in AniEvents.cpp.
#include "animation/UAnimate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

#include "animation/AniGeometry.h"

TAniForm* AniForm = nullptr;

std::unique_ptr<TAniForm> CreateAniForm() {
    auto Form = std::make_unique<TAniForm>();
    AniForm = Form.get();
    return Form;
}

namespace {

constexpr int DesignedWidth = 809;
constexpr int DesignedHeight = 567;

QFont SansFont(int PixelSize, bool Bold, const char* Family = "MS Sans Serif") {
    QFont Font(Family);
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(PixelSize);
    Font.setBold(Bold);
    return Font;
}

// A text control at its designed place and size, grown where this machine's fonts need more room
// than the designed ones did.
QLabel* MakeText(QWidget* Parent, const QString& Text, QRect Designed, const QFont& Font) {
    auto* Label = new QLabel(Text, Parent);
    Label->setFont(Font);
    const QSize Needed = Label->sizeHint();
    Label->setGeometry(Designed.x(), Designed.y(), std::max(Designed.width(), Needed.width()),
                       std::max(Designed.height(), Needed.height()));
    return Label;
}

}  // namespace

TAniForm::TAniForm(QWidget* Parent) : QWidget(Parent), FSim(&TheSim), FSeams(TAniSeams::Real()) {
    setWindowTitle(tr("Animation"));
    setFont(SansFont(11, false));
    resize(DesignedWidth, DesignedHeight);
    // The least size that keeps the clock, the time compression and the buttons apart.
    setMinimumSize(670, 360);
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        move(Screen->availableGeometry().center() - rect().center());
    CreateControls();
}

TAniForm::~TAniForm() {
    if (AniForm == this) AniForm = nullptr;
}

void TAniForm::CreateControls() {
    Label1 = MakeText(this, tr("Job Wait Queues"), {152, 16, 138, 20}, SansFont(16, true));
    Label2 = MakeText(this, tr("Servers"), {464, 16, 62, 20}, SansFont(16, true));
    StaticText2 = MakeText(this, tr("Simulator Clock"), {176, 456, 77, 17}, font());
    SimTimeTxt = MakeText(this, "00:00:00", {176, 480, 75, 24}, SansFont(16, true));
    Label3 =
        MakeText(this, tr("Time Compression"), {480, 456, 88, 14}, SansFont(11, false, "Arial"));
    CompressTxt = MakeText(this, "10", {624, 472, 16, 17}, font());

    Timebar = new QSlider(Qt::Horizontal, this);
    Timebar->setRange(0, 5);
    Timebar->setValue(1);
    Timebar->setTickInterval(1);
    Timebar->setSingleStep(1);
    Timebar->setPageStep(1);
    Timebar->setTickPosition(QSlider::TicksBelow);
    Timebar->setGeometry(472, 472, 150, 25);
    connect(Timebar, &QSlider::valueChanged, this, [this] { TimebarChange(); });

    CloseBtn =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("&Close"), this);
    CloseBtn->setGeometry(680, 472, 75, 25);
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        CloseBtnClick();
        close();
    });

    PauseBtn = new QPushButton(tr("Pause"), this);
    PauseBtn->setGeometry(680, 408, 75, 25);
    connect(PauseBtn, &QPushButton::clicked, this, [this] { PauseBtnClick(); });
    StepBtn = new QPushButton(tr("Step"), this);
    StepBtn->setGeometry(680, 440, 75, 25);
    StepBtn->setEnabled(false);
    StepBtn->setToolTip(tr("Show the next event, then hold again"));
    connect(StepBtn, &QPushButton::clicked, this, [this] { StepBtnClick(); });

    const std::initializer_list<QWidget*> Fixed = {Label1,  Label2,  StaticText2, SimTimeTxt,
                                                   Label3,  Timebar, CompressTxt, PauseBtn,
                                                   StepBtn, CloseBtn};
    for (QWidget* Control : Fixed) {
        const bool WithServers = Control->x() >= 429;
        const bool WithBottom = Control->y() > 400;
        FFixedPlaces.push_back({Control, Control->pos(), WithServers, WithBottom});
    }
}

void TAniForm::PlaceFixedControls() {
    // At the designed size every control stands where it was designed. A resized window takes
    // the clock and compression row along with its bottom edge and the controls of the right
    // half along with the server column, so that the scaled lanes and boxes keep clear of them
    // and nothing leaves the window.
    const int Dx = (width() - DesignedWidth) / 2;
    const int Dy = height() - DesignedHeight;
    // Narrower than the button column's designed place allows, the buttons keep to the right
    // edge, so that Pause, Step and Close stay whole in view.
    constexpr int ButtonsRight = 680 + 75;
    const int Short = std::min(0, width() - 8 - (ButtonsRight + Dx));
    for (const TFixedPlace& Place : FFixedPlaces) {
        const bool Button =
            Place.Control == PauseBtn || Place.Control == StepBtn || Place.Control == CloseBtn;
        Place.Control->move(
            Place.Designed +
            QPoint((Place.WithServers ? Dx : 0) + (Button ? Short : 0), Place.WithBottom ? Dy : 0));
    }
}

void TAniForm::PauseBtnClick() {
    FPaused = !FPaused;
    FStepAsked = false;
    PauseBtn->setText(FPaused ? tr("Resume") : tr("Pause"));
    StepBtn->setEnabled(FPaused);
}

void TAniForm::StepBtnClick() {
    if (FPaused) FStepAsked = true;
}

TEventObserver TAniForm::Observer() {
    return [Form = QPointer<TAniForm>(this)](TCustQueueObj& Record) {
        if (Form) Form->ShowEvent(Record);
    };
}

void TAniForm::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // Being shown by the Run command makes the window the program's active window, which builds
    // the layout. Not every platform activates a window that appears (headless ones, some window
    // managers), and where one does, the activation may come only once the run is moving tokens;
    // so the showing builds the layout, and the activation that follows it is taken as done.
    if (!Event->spontaneous()) {
        // A new run starts running, whatever the last one was left at.
        if (FPaused) PauseBtnClick();
        FormActivate();
        FShowActivation = true;
    }
}

bool TAniForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) {
        // Only a change of the program's active window counts: coming back from another
        // application leaves the tokens where they are.
        const bool FromOwnWindow = !FActiveInProgram;
        FActiveInProgram = true;
        if (FShowActivation)
            FShowActivation = false;
        else if (FromOwnWindow)
            FormActivate();
    } else if (Event->type() == QEvent::WindowDeactivate) {
        // The toolkit names the new active window before it tells this one; none means that
        // another application has taken over.
        const QWidget* Now = QApplication::activeWindow();
        if (Now && Now != this) FActiveInProgram = false;
        FShowActivation = false;
    }
    return QWidget::event(Event);
}

void TAniForm::closeEvent(QCloseEvent* Event) {
    FormCloseQuery();
    Event->accept();
}

void TAniForm::FormCloseQuery() { Sim().OnEvent = nullptr; }

void TAniForm::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    PlaceFixedControls();
    // A hidden window's lanes may point into a model that has gone since; the showing builds
    // them anew for the size of that moment.
    if (!isVisible() || (ClassShapes.empty() && ServerShapes.empty())) return;
    // A token being moved keeps its course; the new places are taken once the event is shown.
    if (FHandling > 0) {
        FPlacePending = true;
        return;
    }
    PlaceLayout();
}

void TAniForm::FormActivate() {
    // The event being shown holds tokens and lanes; they are replaced once it is done.
    if (FHandling > 0) {
        FRebuildPending = true;
        return;
    }
    BuildLayout();
}

void TAniForm::FreeLayout() {
    for (TClassShape* Lane : ClassShapes) {
        delete Lane->NameLabel;
        delete Lane->CountLabel;
        delete Lane->MoreLabel;
        delete Lane;
    }
    for (TServershape* Box : ServerShapes) {
        delete Box->NameLabel;
        delete Box;
    }
    ClassShapes.clear();
    ServerShapes.clear();
}

void TAniForm::FreeTokens() {
    for (auto& Entry : JobTokens) FreeJob(Entry.second);
    JobTokens.clear();
}

void TAniForm::BuildLayout() {
    FRebuildPending = false;
    FPlacePending = false;
    FreeLayout();
    NbrClasses = static_cast<std::int32_t>(Sim().Classes.size());
    NbrServers = static_cast<std::int32_t>(Sim().Servers.size());

    for (int I = 0; I < NbrClasses; ++I) {
        auto* Lane = new TClassShape(this);
        Lane->ShapeClass = Sim().Classes[static_cast<std::size_t>(I)].get();
        Lane->QueueLen = 0;
        Lane->setAccessibleName(
            tr("Queue of %1").arg(QString::fromStdString(Lane->ShapeClass->ClassName)));
        Lane->setAccessibleDescription(WaitingText(0));
        Lane->NameLabel =
            MakeShapeCaption(this, *Lane, QString::fromStdString(Lane->ShapeClass->ClassName));
        Lane->CountLabel = MakeShapeCaption(this, *Lane, WaitingText(0));
        Lane->MoreLabel = MakeShapeCaption(this, *Lane, QString());
        Lane->MoreLabel->setAlignment(Qt::AlignCenter);
        Lane->MoreLabel->hide();
        ClassShapes.push_back(Lane);
    }
    for (int J = 0; J < NbrServers; ++J) {
        auto* Box = new TServershape(this);
        Box->ShapeServer = Sim().Servers[static_cast<std::size_t>(J)].get();
        Box->setAccessibleName(
            tr("Server %1").arg(QString::fromStdString(Box->ShapeServer->ServerName)));
        Box->NameLabel =
            MakeShapeCaption(this, *Box, QString::fromStdString(Box->ShapeServer->ServerName));
        ServerShapes.push_back(Box);
    }

    MoveStep = 1;
    FreeTokens();
    PlaceLayout();

    // Lanes and boxes are the backdrop: the fixed controls, the captions and the tokens stand in
    // front of them, also where many lanes reach down into the clock's area.
    for (TClassShape* Lane : ClassShapes) {
        Lane->lower();
        Lane->show();
    }
    for (TServershape* Box : ServerShapes) {
        Box->lower();
        Box->show();
    }
    for (TClassShape* Lane : ClassShapes) {
        Lane->NameLabel->show();
        Lane->CountLabel->show();
    }
    for (TServershape* Box : ServerShapes) Box->NameLabel->show();

    SetUpClock();
}

void TAniForm::PlaceLayout() {
    FPlacePending = false;
    const int W = width();
    const int H = height();
    const int LaneHeight = (H - 100) / (NbrClasses + 1);
    const int ColumnWidth = (W - 100) / 2;
    for (int I = 0; I < NbrClasses; ++I) {
        TClassShape* Lane = ClassShapes[static_cast<std::size_t>(I)];
        Lane->setGeometry(50, 50 + I * LaneHeight, ColumnWidth, LaneHeight);
        Lane->NameLabel->move(Lane->x() + 10, Lane->y() + 10);
        ShowQueueLen(*Lane);
    }
    const int BoxHeight = (H - 100) / (NbrServers + 1);
    for (int J = 0; J < NbrServers; ++J) {
        TServershape* Box = ServerShapes[static_cast<std::size_t>(J)];
        Box->setGeometry(W / 2 + 25, 50 + J * BoxHeight, ColumnWidth, BoxHeight);
        Box->MidY = Box->y() + BoxHeight / 2;
        Box->NameLabel->move(Box->x() + 10, Box->y() + 10);
    }
    PlaceTokens();
}

void TAniForm::PlaceTokens() {
    // A lane's waiting tokens fill its slots in the order they came, as the moves left them.
    std::vector<std::int32_t> Slots(ClassShapes.size(), 0);
    for (auto& Entry : JobTokens) {
        TJob* Job = Entry.second;
        if (!Job) continue;
        QPoint Place;
        if (Job->AtServer) {
            const int S = ServerIndex(Job->AtServer);
            if (S < 0) continue;
            const TServershape* Box = ServerShapes[static_cast<std::size_t>(S)];
            Place = {Box->x() + Box->width() / 2, Box->MidY};
        } else {
            const int L = ClassIndex(Job->ClassLetter);
            if (L < 0) continue;
            const TClassShape* Lane = ClassShapes[static_cast<std::size_t>(L)];
            const TSlotPos Slot =
                SlotPosition(Lane->x(), Lane->y(), Lane->width(), Job->width(), Job->height(),
                             TJob::IdWidth, Slots[static_cast<std::size_t>(L)]++);
            Place = {Slot.X, Slot.Y};
        }
        Job->move(Place);
        Job->jobid->move(Place.x() + Job->width(), Place.y());
    }
    // A new size may hold more or fewer of them.
    for (TClassShape* Lane : ClassShapes) ShowOverflow(*Lane);
}

std::int32_t TAniForm::LaneSlots(const TClassShape& Lane) const {
    const QSize Glyph = TFaceWidget::GlyphSize();
    return SlotsPerRow(Lane.width(), Glyph.width(), TJob::IdWidth) *
           SlotRows(Lane.height(), Glyph.height());
}

std::int32_t TAniForm::FacesShown(const TClassShape& Lane) const {
    const std::int32_t Slots = LaneSlots(Lane);
    return Lane.QueueLen <= Slots ? Lane.QueueLen : Slots - 1;
}

void TAniForm::ShowOverflow(TClassShape& Lane) {
    const std::int32_t Faces = FacesShown(Lane);
    const QSize Glyph = TFaceWidget::GlyphSize();
    const TSlotPos Last = SlotPosition(Lane.x(), Lane.y(), Lane.width(), Glyph.width(),
                                       Glyph.height(), TJob::IdWidth, LaneSlots(Lane) - 1);
    std::int32_t Index = 0;
    for (auto& Entry : JobTokens) {
        TJob* Job = Entry.second;
        if (!Job || Job->AtServer || !Lane.ShapeClass ||
            Job->ClassLetter != Lane.ShapeClass->Letter)
            continue;
        if (Index++ < Faces) {
            Job->show();
            Job->jobid->show();
        } else if (!Job->isHidden() || Job->pos() != QPoint(Last.X, Last.Y)) {
            // Out of sight in the marker's slot, from where it steps out when room comes.
            Job->hide();
            Job->jobid->hide();
            Job->move(Last.X, Last.Y);
            Job->jobid->move(Last.X + Job->width(), Last.Y);
        }
    }
    const std::int32_t More = Lane.QueueLen - Faces;
    if (More <= 0) {
        Lane.MoreLabel->hide();
        return;
    }
    Lane.MoreLabel->setText(QStringLiteral("+%1").arg(More));
    Lane.MoreLabel->setAccessibleName(tr("%1 more waiting").arg(More));
    Lane.MoreLabel->setGeometry(
        Last.X, Last.Y, std::max(Glyph.width() + TJob::IdWidth, Lane.MoreLabel->sizeHint().width()),
        Glyph.height());
    Lane.MoreLabel->show();
    Lane.MoreLabel->raise();
}

void TAniForm::ShowQueueLen(TClassShape& Lane) {
    Lane.CountLabel->setText(WaitingText(Lane.QueueLen));
    Lane.setAccessibleDescription(Lane.CountLabel->text());
    Lane.CountLabel->adjustSize();
    Lane.CountLabel->move(Lane.NameLabel->geometry().right() + 9, Lane.NameLabel->y());
}

int TAniForm::ClassIndex(const TLetter& Letter) const {
    for (std::int32_t I = 0; I < NbrClasses; ++I) {
        const TCustomerClass* Class = ClassShapes[static_cast<std::size_t>(I)]->ShapeClass;
        if (Class && Class->Letter == Letter) return I;
    }
    return -1;
}

int TAniForm::ServerIndex(const TServer* Server) const {
    for (std::int32_t J = 0; J < NbrServers; ++J)
        if (ServerShapes[static_cast<std::size_t>(J)]->ShapeServer == Server) return J;
    return -1;
}

int TAniForm::FindToken(std::string_view JobName) const {
    for (std::size_t K = 0; K < JobTokens.size(); ++K)
        if (JobTokens[K].first == JobName) return static_cast<int>(K);
    return -1;
}

void TAniForm::TimebarChange() {
    Compression = CompressionOf(Timebar->value());
    CompressTxt->setText(QString::fromStdString(CompressionText(Compression)));
    CompressTxt->adjustSize();
}

void TAniForm::ShowClock(double Seconds) {
    SimTimeTxt->setText(QString::fromStdString(ClockText(TimeFormat, Seconds, Sim().UnitSeconds)));
    SimTimeTxt->adjustSize();
}

void TAniForm::SetUpClock() {
    const int Unit = TimeUnitIndex ? TimeUnitIndex() : UnitIndexOf(Sim().UnitSeconds);
    if (const std::string Format = ClockFormatOf(Unit); !Format.empty()) TimeFormat = Format;
    TimebarChange();
    LastNow = FSeams.NowMs();
    ShownSeconds = Sim().UnitSeconds * Sim().SimTime;
}

void TAniForm::AdvanceClock() {
    const double Now = FSeams.NowMs();
    // All real time counts, also the time spent moving tokens or outside the observer.
    ShownSeconds += (Now - LastNow) / 1000.0 * Compression;
    LastNow = Now;
}

void TAniForm::ProcessMessages() { FSeams.ProcessMessages(); }
