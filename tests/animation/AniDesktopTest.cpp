// The animation window resized during a run, Pause/Resume and Step, and the count of waiting
// jobs beside each lane's caption.
#include <QLabel>

#include "AniFixture.h"
#include "animation/AniGeometry.h"

namespace {

class AniDesktopTest : public AniTest {
protected:
    AniDesktopTest() {
        TwoClassesThreeServers();
        Open();
    }
    TServer* Server(std::size_t I) { return Sim.Servers[I].get(); }
    QPoint SlotOf(std::size_t Lane, int Q) {
        const TClassShape* Shape = Form.ClassShapes[Lane];
        const TSlotPos Slot =
            SlotPosition(Shape->x(), Shape->y(), Shape->width(), 27, 21, TJob::IdWidth, Q);
        return {Slot.X, Slot.Y};
    }
    QPoint CentreOf(std::size_t Box) {
        const TServershape* Shape = Form.ServerShapes[Box];
        return {Shape->x() + Shape->width() / 2, Shape->MidY};
    }
};

TEST_F(AniDesktopTest, ResizingScalesLanesAndBoxesAndPutsTheTokensBack) {
    Show("A    1", TEventKind::Arrival, 0);
    Show("A    2", TEventKind::Arrival, 0);
    Show("A    3", TEventKind::Arrival, 0);
    Show("A    1", TEventKind::StartProcess, 0, Server(1));
    Show("B    1", TEventKind::Arrival, 1);
    const TJob* Served = Token("A    1");
    struct {
        QSize Size;
        QRect FirstLane;
        QRect LastBox;
    } const Cases[] = {
        {{1009, 667}, {50, 50, 454, 189}, {529, 332, 454, 141}},
        {{1280, 1000}, {50, 50, 590, 300}, {665, 500, 590, 225}},
        {{809, 567}, {50, 50, 354, 155}, {429, 282, 354, 116}},  // back to the designed size
    };
    for (const auto& Case : Cases) {
        Form.resize(Case.Size);
        ASSERT_EQ(Form.size(), Case.Size);
        EXPECT_EQ(Form.ClassShapes[0]->geometry(), Case.FirstLane);
        EXPECT_EQ(Form.ClassShapes[1]->y(), Case.FirstLane.bottom() + 1);
        EXPECT_EQ(Form.ServerShapes[2]->geometry(), Case.LastBox);
        EXPECT_EQ(Form.ServerShapes[2]->MidY, Case.LastBox.y() + Case.LastBox.height() / 2);
        EXPECT_EQ(Form.ServerShapes[2]->NameLabel->pos(), Case.LastBox.topLeft() + QPoint(10, 10));
        EXPECT_EQ(Form.ClassShapes[1]->NameLabel->pos(),
                  Form.ClassShapes[1]->pos() + QPoint(10, 10));
        // The waiting tokens fill their lane's first slots in arrival order; the served one
        // stands in its server's box; the id labels ride beside them.
        EXPECT_EQ(Token("A    2")->pos(), SlotOf(0, 0));
        EXPECT_EQ(Token("A    3")->pos(), SlotOf(0, 1));
        EXPECT_EQ(Token("B    1")->pos(), SlotOf(1, 0));
        EXPECT_EQ(Served->pos(), CentreOf(1));
        EXPECT_EQ(Token("A    3")->jobid->pos(), Token("A    3")->pos() + QPoint(27, 0));
        EXPECT_EQ(Form.JobTokens.size(), 4u);  // nothing was rebuilt
        // The clock and compression row goes with the bottom edge, the right half's controls
        // with the server column; so they stay clear of the lanes and boxes.
        const int Dx = (Case.Size.width() - 809) / 2;
        const int Dy = Case.Size.height() - 567;
        EXPECT_EQ(Form.Timebar->pos(), QPoint(472 + Dx, 472 + Dy));
        EXPECT_EQ(Form.CloseBtn->pos(), QPoint(680 + Dx, 472 + Dy));
        EXPECT_EQ(Form.StaticText2->pos(), QPoint(176, 456 + Dy));
        EXPECT_EQ(Form.Label2->pos(), QPoint(464 + Dx, 16));
        EXPECT_EQ(Form.Label1->pos(), QPoint(152, 16));
        EXPECT_LT(Form.ClassShapes[1]->geometry().bottom(), Form.StaticText2->y());
        EXPECT_LT(Form.ServerShapes[2]->geometry().bottom(), Form.PauseBtn->y());
        EXPECT_TRUE(Form.rect().contains(Form.CloseBtn->geometry()));
    }
    // The next events go on from the new places.
    Show("A    2", TEventKind::StartProcess, 0, Server(0));
    EXPECT_EQ(Token("A    2")->pos(), CentreOf(0));
    EXPECT_EQ(Token("A    3")->pos(), SlotOf(0, 0));
}

TEST_F(AniDesktopTest, AResizeDuringAMoveWaitsUntilTheEventIsShown) {
    bool Resized = false;
    QSize SizeDuringMove;
    OnPass = [&] {
        if (Resized || Form.findChildren<TJob*>().empty()) return;
        Resized = true;
        Form.resize(1009, 667);
        SizeDuringMove = Form.ClassShapes[0]->size();
    };
    Show("A    1", TEventKind::Arrival, 0);
    ASSERT_TRUE(Resized);
    EXPECT_EQ(SizeDuringMove, QSize(354, 155));  // the lane the token walks to stayed put
    EXPECT_EQ(Form.ClassShapes[0]->geometry(), QRect(50, 50, 454, 189));
    EXPECT_EQ(Token("A    1")->pos(), SlotOf(0, 0));
}

TEST_F(AniDesktopTest, PauseHoldsTheNextEventAndTheClockUntilResume) {
    EXPECT_EQ(Form.PauseBtn->text(), "Pause");
    EXPECT_EQ(Form.StepBtn->text(), "Step");
    EXPECT_FALSE(Form.StepBtn->isEnabled());
    EXPECT_EQ(Form.PauseBtn->geometry(), QRect(680, 408, 75, 25));
    EXPECT_EQ(Form.StepBtn->geometry(), QRect(680, 440, 75, 25));
    EXPECT_EQ(Form.CloseBtn->geometry(), QRect(680, 472, 75, 25));

    Form.PauseBtn->click();
    EXPECT_EQ(Form.PauseBtn->text(), "Resume");
    EXPECT_TRUE(Form.StepBtn->isEnabled());
    const double ClockBefore = Form.ShownSeconds;
    int HeldPasses = 0;
    OnPass = [&] {
        if (!Form.Holding()) return;
        EXPECT_TRUE(Form.findChildren<TJob*>().empty());  // nothing moves meanwhile
        if (++HeldPasses == 50) Form.PauseBtn->click();
    };
    NowMs = 1000;
    Show("A    1", TEventKind::Arrival, 0);
    EXPECT_EQ(HeldPasses, 50);
    EXPECT_EQ(Form.PauseBtn->text(), "Pause");
    EXPECT_FALSE(Form.StepBtn->isEnabled());
    ASSERT_NE(Token("A    1"), nullptr);
    // Half a second was held; the display clock did not count it.
    EXPECT_EQ(Form.ShownSeconds, ClockBefore);
}

TEST_F(AniDesktopTest, StepShowsOneEventAtATimeWhilePaused) {
    Form.PauseBtn->click();
    int Steps = 0;
    OnPass = [&] {
        // Once per hold: the test presses Step, as the user would.
        if (Form.Holding() && Steps < 2) {
            ++Steps;
            Form.StepBtn->click();
        }
    };
    Sim.SimTime = 30;  // far ahead of the display clock: no wait once stepped
    Show("A    1", TEventKind::Arrival, 0);
    EXPECT_EQ(Steps, 1);
    EXPECT_EQ(Form.ShownSeconds, Sim.UnitSeconds * 30);
    Show("A    2", TEventKind::Arrival, 0);
    EXPECT_EQ(Steps, 2);
    EXPECT_TRUE(Form.Paused());
    EXPECT_EQ(Form.JobTokens.size(), 2u);

    // A stopped run is not held.
    Sim.Stopped = true;
    Show("A    3", TEventKind::Arrival, 0);
    Sim.Stopped = false;
    EXPECT_EQ(Form.JobTokens.size(), 2u);
    // The next run starts running.
    Form.hide();
    Form.show();
    EXPECT_FALSE(Form.Paused());
    EXPECT_EQ(Form.PauseBtn->text(), "Pause");
}

TEST_F(AniDesktopTest, EachLaneCountsItsWaitingJobsBesideItsCaption) {
    const QLabel* Count = Form.ClassShapes[0]->CountLabel;
    ASSERT_NE(Count, nullptr);
    EXPECT_EQ(Count->text(), "0 waiting");
    EXPECT_EQ(Form.ClassShapes[0]->NameLabel->text(), "Class A");  // the caption as it was
    EXPECT_GT(Count->x(), Form.ClassShapes[0]->NameLabel->geometry().right());
    EXPECT_EQ(Count->y(), Form.ClassShapes[0]->NameLabel->y());
    Show("A    1", TEventKind::Arrival, 0);
    Show("A    2", TEventKind::Arrival, 0);
    Show("B    1", TEventKind::Arrival, 1);
    EXPECT_EQ(Count->text(), "2 waiting");
    EXPECT_EQ(Form.ClassShapes[1]->CountLabel->text(), "1 waiting");
    Show("A    1", TEventKind::StartProcess, 0, Server(0));
    EXPECT_EQ(Count->text(), "1 waiting");
    Show("A    2", TEventKind::MaxWaitExceeded, 0);
    EXPECT_EQ(Count->text(), "0 waiting");
    EXPECT_TRUE(Count->isVisible());
}

}  // namespace
