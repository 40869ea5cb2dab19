// What each event does to the tokens: arrival, start of service, departure, give-up, close-up.
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

#include "AniFixture.h"
#include "animation/AniGeometry.h"

namespace {

class AniEventTest : public AniTest {
protected:
    AniEventTest() {
        TwoClassesThreeServers();
        Open();
    }
    // Where the moving token stood after each drawn frame.
    void TrackMoves() {
        OnPass = [this] {
            for (const TJob* Job : Form.findChildren<TJob*>())
                if (Job->objectName() == "tracked") Path.push_back(Job->pos());
        };
    }
    std::vector<QPoint> Path;
    TServer* Server(std::size_t I) { return Sim.Servers[I].get(); }
};

const QPoint Slot0A(318, 75), Slot1A(256, 75), Slot2A(194, 75), Slot4A(70, 75), Slot5A(318, 101);

}  // namespace

TEST_F(AniEventTest, ArrivalWalksDownThenIntoItsSlot) {
    OnPass = [this] {
        for (TJob* Job : Form.findChildren<TJob*>()) {
            Job->setObjectName("tracked");
            Path.push_back(Job->pos());
            EXPECT_EQ(Job->Text(), "K");
            EXPECT_EQ(Job->jobid->text(), "A    1");
            EXPECT_EQ(Job->jobid->geometry(), QRect(Job->x() + 27, Job->y(), 30, 14));
        }
    };
    Show("A    1", TEventKind::Arrival, 0);
    // On time, so the move runs at MoveStep 2: 2 pixels per frame, down at x 0 first.
    EXPECT_EQ(Form.MoveStep, 2);
    ASSERT_FALSE(Path.empty());
    EXPECT_EQ(Path.front(), QPoint(0, 2));
    const auto Corner = std::find(Path.begin(), Path.end(), QPoint(0, 75));
    ASSERT_NE(Corner, Path.end());
    for (auto It = Path.begin(); It != Corner; ++It) EXPECT_EQ(It->x(), 0);
    for (auto It = Corner; It != Path.end(); ++It) EXPECT_EQ(It->y(), 75);
    EXPECT_EQ(Path[1] - Path[0], QPoint(0, 2));
    EXPECT_EQ(*(Corner + 1), QPoint(2, 75));
    EXPECT_EQ(Path.back(), Slot0A);
    EXPECT_EQ(Path.size(), 38u + 159u);  // 75 px in 2-pixel steps with a short last one; 318 px

    ASSERT_NE(Token("A    1"), nullptr);
    EXPECT_EQ(Form.ClassShapes[0]->QueueLen, 1);
    EXPECT_EQ(Token("A    1")->ClassLetter, "A");
    const QImage Image = Token("A    1")->grab().toImage();
    EXPECT_EQ(Image.pixelColor(0, 0), QColor(0, 255, 255));
    EXPECT_EQ(Token("A    1")->size(), QSize(27, 21));
}

TEST_F(AniEventTest, ArrivalToAnIdleServerTakesTheSlotAndGivesItBack) {
    Show("A    1", TEventKind::Arrival, 0);
    Show("A    1", TEventKind::StartProcess, 0, Server(1));
    TJob* Job = Token("A    1");
    ASSERT_NE(Job, nullptr);
    EXPECT_EQ(Job->Text(), "J");
    EXPECT_EQ(Job->pos(), QPoint(429 + 177, 224));  // top-left corner at the box's centre
    EXPECT_EQ(Job->jobid->pos(), QPoint(429 + 177 + 27, 224));
    EXPECT_EQ(Form.ClassShapes[0]->QueueLen, 0);
    EXPECT_EQ(Form.JobTokens.size(), 1u);  // stays listed while in service

    Show("A    2", TEventKind::Arrival, 0);
    EXPECT_EQ(Token("A    2")->pos(), Slot0A);  // the slot was given back
}

// A screen reader hears which lane, server and job each shape is, and how the job fares.
TEST_F(AniEventTest, ShapesAndTokensNameThemselvesForAScreenReader) {
    EXPECT_EQ(Form.ClassShapes[0]->accessibleName(), "Queue of Class A");
    EXPECT_EQ(Form.ServerShapes[0]->accessibleName(), "Server Server 1");
    Show("A    1", TEventKind::Arrival, 0);
    EXPECT_EQ(Form.ClassShapes[0]->accessibleDescription(), "1 waiting");
    ASSERT_NE(Token("A    1"), nullptr);
    EXPECT_EQ(Token("A    1")->accessibleName(), "Job A    1");
    EXPECT_EQ(Token("A    1")->accessibleDescription(), "Neutral face");
    Show("A    1", TEventKind::StartProcess, 0, Server(1));
    EXPECT_EQ(Form.ClassShapes[0]->accessibleDescription(), "0 waiting");
    EXPECT_EQ(Token("A    1")->accessibleName(), "Job A    1");
    EXPECT_EQ(Token("A    1")->accessibleDescription(), "Smiling face");
}

TEST_F(AniEventTest, StartOfServiceMovesVerticallyFirst) {
    Show("B    1", TEventKind::Arrival, 1);
    Token("B    1")->setObjectName("tracked");
    TrackMoves();
    Show("B    1", TEventKind::StartProcess, 1, Server(2));
    ASSERT_FALSE(Path.empty());
    EXPECT_EQ(Path.front().x(), 318);
    EXPECT_EQ(Path.back(), QPoint(606, 340));
    const auto Turn = std::find_if(Path.begin(), Path.end(), [](QPoint P) { return P.y() == 340; });
    for (auto It = Path.begin(); It != Turn; ++It) EXPECT_EQ(It->x(), 318);
}

TEST_F(AniEventTest, DepartureLeavesAtTheRightEdgeAndFreesTheToken) {
    Show("A    1", TEventKind::Arrival, 0);
    Show("A    1", TEventKind::StartProcess, 0, Server(0));
    Token("A    1")->setObjectName("tracked");
    TrackMoves();
    Show("A    1", TEventKind::Departure, 0, Server(0));
    ASSERT_FALSE(Path.empty());
    EXPECT_EQ(Path.back(), QPoint(809 - 27 - 30 - 1, 108));
    EXPECT_TRUE(Form.JobTokens.empty());
    EXPECT_EQ(LiveTokens(), 0);
    for (const QLabel* Label : Form.findChildren<QLabel*>()) EXPECT_NE(Label->text(), "A    1");

    // A window made narrower during the run: the edge is read at each event.
    Show("A    2", TEventKind::Arrival, 0);
    Show("A    2", TEventKind::StartProcess, 0, Server(0));
    Form.resize(700, 567);
    Token("A    2")->setObjectName("tracked");
    Path.clear();
    Show("A    2", TEventKind::Departure, 0, Server(0));
    ASSERT_FALSE(Path.empty());
    EXPECT_EQ(Path.back(), QPoint(700 - 27 - 30 - 1, 108));
}

TEST_F(AniEventTest, DepartureThenTheNextJobMovesUp) {
    Show("A    1", TEventKind::Arrival, 0);
    Show("A    1", TEventKind::StartProcess, 0, Server(0));
    Show("A    2", TEventKind::Arrival, 0);
    Show("A    3", TEventKind::Arrival, 0);
    EXPECT_EQ(Token("A    3")->pos(), Slot1A);
    Show("A    1", TEventKind::Departure, 0, Server(0));
    Show("A    2", TEventKind::StartProcess, 0, Server(0));
    EXPECT_EQ(Token("A    2")->pos(), QPoint(606, 108));
    EXPECT_EQ(Token("A    3")->pos(), Slot0A);
    EXPECT_EQ(Form.ClassShapes[0]->QueueLen, 1);
    Show("A    4", TEventKind::Arrival, 0);
    EXPECT_EQ(Token("A    4")->pos(), Slot1A);
}

TEST_F(AniEventTest, GiveUpFromTheMiddleFrownsLeavesAndTheLaneClosesUp) {
    Show("A    1", TEventKind::Arrival, 0);
    Show("A    2", TEventKind::Arrival, 0);
    Show("B    1", TEventKind::Arrival, 1);
    Show("A    3", TEventKind::Arrival, 0);
    ASSERT_EQ(Token("A    3")->pos(), Slot2A);
    const QPoint B1 = Token("B    1")->pos();

    Token("A    2")->setObjectName("tracked");
    std::vector<QString> Faces;
    OnPass = [this, &Faces] {
        for (const TJob* Job : Form.findChildren<TJob*>())
            if (Job->objectName() == "tracked" && Job->pos() != Slot1A) {
                Path.push_back(Job->pos());
                Faces.push_back(Job->Text());
            }
    };
    Show("A    2", TEventKind::MaxWaitExceeded, 0);
    ASSERT_FALSE(Path.empty());
    for (const QString& Face : Faces) EXPECT_EQ(Face, "L");
    EXPECT_EQ(Path.back(), QPoint(751, 75));  // right along its own row
    for (const QPoint& P : Path) EXPECT_EQ(P.y(), 75);

    EXPECT_EQ(Token("A    2"), nullptr);
    EXPECT_EQ(LiveTokens(), 3);
    EXPECT_EQ(Token("A    1")->pos(), Slot0A);
    EXPECT_EQ(Token("A    3")->pos(), Slot1A);
    EXPECT_EQ(Token("B    1")->pos(), B1);  // other classes keep their places
    EXPECT_EQ(Form.ClassShapes[0]->QueueLen, 2);
    Show("A    4", TEventKind::Arrival, 0);
    EXPECT_EQ(Token("A    4")->pos(), Slot2A);
}

TEST_F(AniEventTest, CloseUpAcrossARowRunsLeftThenClimbs) {
    for (int I = 1; I <= 7; ++I) Show("A    " + std::to_string(I), TEventKind::Arrival, 0);
    ASSERT_EQ(Token("A    6")->pos(), Slot5A);
    Token("A    6")->setObjectName("tracked");
    TrackMoves();
    Show("A    1", TEventKind::StartProcess, 0, Server(0));
    EXPECT_EQ(Token("A    6")->pos(), Slot4A);
    EXPECT_EQ(Token("A    7")->pos(), Slot5A);
    EXPECT_EQ(Token("A    2")->pos(), Slot0A);
    // Along its own row to the left-most column first, then up.
    const auto Turn = std::find(Path.begin(), Path.end(), QPoint(70, 101));
    ASSERT_NE(Turn, Path.end());
    for (auto It = Path.begin(); It != Turn; ++It) EXPECT_EQ(It->y(), 101);
    for (auto It = Turn; It != Path.end(); ++It) EXPECT_EQ(It->x(), 70);
}

TEST_F(AniEventTest, EventsOfUnknownJobsChangeNothing) {
    Show("A    1", TEventKind::Arrival, 0);
    for (TEventKind Kind :
         {TEventKind::StartProcess, TEventKind::Departure, TEventKind::MaxWaitExceeded})
        Show("A    9", Kind, 0, Server(0));
    EXPECT_EQ(Form.ClassShapes[0]->QueueLen, 1);
    EXPECT_EQ(Token("A    1")->pos(), Slot0A);
    EXPECT_EQ(LiveTokens(), 1);
}

TEST_F(AniEventTest, NothingIsShownOnceStopped) {
    Sim.Stopped = true;
    Show("A    1", TEventKind::Arrival, 0);
    EXPECT_EQ(LiveTokens(), 0);
    EXPECT_EQ(Form.ClassShapes[0]->QueueLen, 0);
}

TEST_F(AniEventTest, RebuildAskedForDuringAMoveWaitsForTheEventsEnd) {
    Show("A    1", TEventKind::Arrival, 0);
    Show("A    2", TEventKind::Arrival, 0);
    const QPointer<TClassShape> OldLane = Form.ClassShapes[0];
    bool Asked = false;
    OnPass = [&] {
        if (Passes == 20 && !Asked) {
            Asked = true;
            ComeBack();
            // The move goes on with the old lane and tokens.
            EXPECT_EQ(Form.ClassShapes[0], OldLane);
            EXPECT_EQ(LiveTokens(), 2);
        }
    };
    Passes = 0;
    Show("A    1", TEventKind::StartProcess, 0, Server(0));
    EXPECT_TRUE(Asked);
    EXPECT_TRUE(Form.JobTokens.empty());
    EXPECT_EQ(LiveTokens(), 0);
    EXPECT_EQ(Form.ClassShapes[0]->QueueLen, 0);
    EXPECT_EQ(Form.MoveStep, 1);
    // Later events of jobs whose token went with the rebuild show nothing.
    Show("A    2", TEventKind::StartProcess, 0, Server(1));
    EXPECT_EQ(LiveTokens(), 0);
}

TEST_F(AniEventTest, OnlyComingBackFromTheProgramsOwnWindowRebuilds) {
    // Watched rather than compared by address: a rebuilt lane may be allocated where the freed
    // one stood.
    const QPointer<TClassShape> Lane = Form.ClassShapes[0];
    EXPECT_TRUE(Form.isActiveWindow());  // the activation of the showing built nothing twice
    Show("A    1", TEventKind::Arrival, 0);
    ASSERT_EQ(Form.ClassShapes[0], Lane);

    // Another application takes over and gives the window back: what the toolkit then sends.
    QEvent Deactivate(QEvent::WindowDeactivate);
    QEvent Activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&Form, &Deactivate);
    QCoreApplication::sendEvent(&Form, &Activate);
    EXPECT_EQ(Form.ClassShapes[0], Lane);
    EXPECT_EQ(LiveTokens(), 1);

    ComeBack();
    EXPECT_TRUE(Lane.isNull());
    EXPECT_EQ(LiveTokens(), 0);
    EXPECT_EQ(Form.ClassShapes[0]->QueueLen, 0);
}

TEST_F(AniEventTest, NewTokenStandsAtTheTopLeftCornerWithItsYellowLabelBesideIt) {
    TJob Job(&Form);
    EXPECT_EQ(Job.geometry(), QRect(0, 0, 27, 21));
    EXPECT_EQ(Job.Text(), "K");
    EXPECT_EQ(Job.jobid->text(), "Job Id");
    EXPECT_EQ(Job.jobid->geometry(), QRect(27, 0, 30, 14));
    const QImage Face = Job.grab().toImage();
    EXPECT_EQ(Face.pixelColor(0, 0), QColor(0, 255, 255));
    const QImage Label = Job.jobid->grab().toImage();
    EXPECT_EQ(Label.pixelColor(0, 0), QColor(Qt::black));  // its single-line border
    EXPECT_EQ(Label.pixelColor(28, 12), QColor(255, 255, 0));
    delete Job.jobid;
}

TEST_F(AniEventTest, WholeJobNameFitsTheIdLabel) {
    for (const char* Name : {"A    1", "B  123", "C12345"}) {
        TJob Job(&Form);
        Job.SetJobId(Name);
        EXPECT_EQ(Job.jobid->size(), QSize(30, 14));
        const int Room = 30 - 2 * Job.jobid->frameWidth() - Job.jobid->indent();
        EXPECT_LE(QFontMetrics(Job.jobid->font()).horizontalAdvance(Name), Room) << Name;
        delete Job.jobid;
    }
}

namespace {

// Counts the paints a widget gets.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

}  // namespace

TEST_F(AniEventTest, EveryIncrementIsDrawnEvenWhereMessagesDoNotPaint) {
    Show("A    1", TEventKind::Arrival, 0);
    TJob* Job = Token("A    1");
    TPaintCounter Counter;
    Job->installEventFilter(&Counter);
    // Message processing that draws nothing by itself.
    int Frames = 0;
    TAniSeams Seams;
    Seams.NowMs = [this] { return NowMs; };
    Seams.SleepMs = [this](int Ms) { NowMs += Ms; };
    Seams.ProcessMessages = [&] { ++Frames; };
    Form.SetSeams(std::move(Seams));
    Show("A    1", TEventKind::StartProcess, 0, Server(0));
    EXPECT_EQ(Job->pos(), QPoint(606, 108));
    EXPECT_GT(Frames, 50);
    EXPECT_GE(Counter.Paints, Frames - 1);  // one pass precedes the move
    Job->removeEventFilter(&Counter);
}

// At high load a lane shows as many faces as it has room for, then "+k" in its last slot for
// the others; as the queue shortens they step out from under the marker, and no face reaches
// below its lane at any time.
TEST_F(AniEventTest, AFullLaneShowsTheFacesThatFitAndCountsTheRest) {
    TClassShape& Lane = *Form.ClassShapes[0];
    const int Slots = Form.LaneSlots(Lane);
    ASSERT_GT(Slots, 2);
    const auto Check = [&](const char* When) {
        SCOPED_TRACE(When);
        const int Slots = Form.LaneSlots(Lane);
        int Faces = 0;
        for (const auto& Entry : Form.JobTokens) {
            const TJob* Job = Entry.second;
            if (!Job || Job->AtServer || Job->isHidden()) continue;
            // In its place in the queue, as though the lane had no marker.
            const TSlotPos Slot = SlotPosition(Lane.x(), Lane.y(), Lane.width(), Job->width(),
                                               Job->height(), TJob::IdWidth, Faces++);
            EXPECT_EQ(Job->pos(), QPoint(Slot.X, Slot.Y)) << Entry.first;
            // Within the lane's height: the rows below it would cover the next lane.
            EXPECT_GE(Job->y(), Lane.y()) << Entry.first;
            EXPECT_LE(Job->geometry().bottom(), Lane.geometry().bottom()) << Entry.first;
        }
        const int Expected = Lane.QueueLen <= Slots ? Lane.QueueLen : Slots - 1;
        EXPECT_EQ(Faces, Expected);
        EXPECT_EQ(Lane.MoreLabel->isVisible(), Lane.QueueLen > Slots);
        if (Lane.QueueLen > Slots) {
            EXPECT_EQ(Lane.MoreLabel->text(), QStringLiteral("+%1").arg(Lane.QueueLen - Expected));
            EXPECT_LE(Lane.MoreLabel->geometry().bottom(), Lane.geometry().bottom());
        }
    };
    const int Waiting = Slots + 3;
    for (int I = 1; I <= Waiting; ++I) {
        Show("A" + std::to_string(I), TEventKind::Arrival, 0);
        if (I >= Slots) Check(("arrival " + std::to_string(I)).c_str());
    }
    EXPECT_EQ(Lane.MoreLabel->text(), "+4");
    // The middle and the hidden end of the queue give up; then the front goes to the servers.
    Show("A2", TEventKind::MaxWaitExceeded, 0);
    Check("give-up in the middle");
    Show("A" + std::to_string(Waiting), TEventKind::MaxWaitExceeded, 0);
    Check("give-up under the marker");
    for (int I : {1, 3, 4}) {
        Show("A" + std::to_string(I), TEventKind::StartProcess, 0, Server(I == 1 ? 0 : 1));
        if (I == 1) Show("A1", TEventKind::Departure, 0);
        Check(("start of service of " + std::to_string(I)).c_str());
    }
    EXPECT_EQ(Lane.QueueLen, Slots - 2);
    EXPECT_FALSE(Lane.MoreLabel->isVisible());
    // A larger window has room for all of them again; a smaller one for fewer.
    for (const QSize Size : {QSize(1200, 900), QSize(500, 300)}) {
        Form.resize(Size);
        QCoreApplication::processEvents();
        Check(Size.width() == 1200 ? "larger" : "smaller");
    }
}
