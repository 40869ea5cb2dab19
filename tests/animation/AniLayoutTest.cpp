// The window's controls, the layout of lanes and boxes, and the slot geometry of a lane.
#include <QLabel>

#include "AniFixture.h"
#include "animation/AniGeometry.h"
#include "animation/AniShapes.h"
#include "engine/SimUnit.h"

TEST_F(AniTest, FixedControlsAsDesigned) {
    EXPECT_EQ(Form.windowTitle(), "Animation");
    EXPECT_EQ(Form.size(), QSize(809, 567));
    EXPECT_EQ(Form.Label1->text(), "Job Wait Queues");
    EXPECT_EQ(Form.Label2->text(), "Servers");
    EXPECT_EQ(Form.StaticText2->text(), "Simulator Clock");
    EXPECT_EQ(Form.SimTimeTxt->text(), "00:00:00");
    EXPECT_EQ(Form.Label3->text(), "Time Compression");
    EXPECT_EQ(Form.CompressTxt->text(), "10");
    EXPECT_EQ(Form.CloseBtn->text(), "&Close");
    EXPECT_EQ(Form.Timebar->minimum(), 0);
    EXPECT_EQ(Form.Timebar->maximum(), 5);
    EXPECT_EQ(Form.Timebar->value(), 1);
    EXPECT_EQ(Form.Timebar->pos(), QPoint(472, 472));
    EXPECT_EQ(Form.NbrClasses, 0);
    EXPECT_EQ(Form.NbrServers, 0);
    EXPECT_TRUE(Form.JobTokens.empty());
}

TEST_F(AniTest, LayoutAtTheDesignedSize) {
    TwoClassesThreeServers();
    Open();
    ASSERT_EQ(Form.NbrClasses, 2);
    ASSERT_EQ(Form.NbrServers, 3);
    EXPECT_EQ(Form.ClassShapes[0]->geometry(), QRect(50, 50, 354, 155));
    EXPECT_EQ(Form.ClassShapes[1]->geometry(), QRect(50, 205, 354, 155));
    const int Tops[] = {50, 166, 282};
    const int MidYs[] = {108, 224, 340};
    for (int J = 0; J < 3; ++J) {
        const TServershape* Box = Form.ServerShapes[static_cast<std::size_t>(J)];
        EXPECT_EQ(Box->geometry(), QRect(429, Tops[J], 354, 116));
        EXPECT_EQ(Box->MidY, MidYs[J]);
        EXPECT_EQ(Box->ShapeServer, Sim.Servers[static_cast<std::size_t>(J)].get());
        EXPECT_EQ(Box->NameLabel->text(), QString("Server %1").arg(J + 1));
        EXPECT_EQ(Box->NameLabel->pos(), QPoint(439, Tops[J] + 10));
    }
    EXPECT_EQ(Form.ClassShapes[1]->ShapeClass, Sim.Classes[1].get());
    EXPECT_EQ(Form.ClassShapes[1]->NameLabel->text(), "Class B");
    EXPECT_EQ(Form.ClassShapes[1]->NameLabel->pos(), QPoint(60, 215));
    EXPECT_EQ(Form.ClassShapes[0]->QueueLen, 0);
    EXPECT_EQ(Form.ClassShapes[0]->Fill(), QColor(0, 128, 128));
    EXPECT_EQ(Form.ServerShapes[0]->Fill(), QColor(0, 255, 0));
    EXPECT_EQ(Form.MoveStep, 1);
    EXPECT_EQ(Form.CompressTxt->text(), "1");  // the bar's position, once activated
}

TEST_F(AniTest, LaneHeightFollowsTheNumberOfClasses) {
    struct {
        int Classes;
        int LaneHeight;
    } const Cases[] = {{1, 233}, {10, 42}};
    for (const auto& Case : Cases) {
        Sim.ClearModel();
        for (int I = 0; I < Case.Classes; ++I)
            Sim.AddClass(AniClass(std::string(1, static_cast<char>('A' + I)), 1, 1));
        Sim.AddServer(AniServer(1, {"A"}, 1));
        Form.FormActivate();
        ASSERT_EQ(Form.NbrClasses, Case.Classes);
        for (int I = 0; I < Case.Classes; ++I)
            EXPECT_EQ(Form.ClassShapes[static_cast<std::size_t>(I)]->geometry(),
                      QRect(50, 50 + I * Case.LaneHeight, 354, Case.LaneHeight));
        EXPECT_EQ(Form.ServerShapes[0]->geometry(), QRect(429, 50, 354, 233));
    }
}

TEST_F(AniTest, RebuildWithFewerClassesLeavesNoOldCaption) {
    TwoClassesThreeServers();
    Form.FormActivate();
    Sim.ClearModel();
    Sim.AddClass(AniClass("A", 1, 1));
    Sim.AddServer(AniServer(1, {"A"}, 1));
    Form.FormActivate();
    EXPECT_EQ(Form.findChildren<TClassShape*>().size(), 1u);
    EXPECT_EQ(Form.findChildren<TServershape*>().size(), 1u);
    for (const QLabel* Label : Form.findChildren<QLabel*>()) {
        EXPECT_NE(Label->text(), "Class B");
        EXPECT_NE(Label->text(), "Server 3");
    }
}

TEST_F(AniTest, LayoutUsesTheSizeAtTheBuild) {
    TwoClassesThreeServers();
    Form.resize(1009, 667);
    Form.FormActivate();
    EXPECT_EQ(Form.ClassShapes[0]->geometry(), QRect(50, 50, 454, 189));
    EXPECT_EQ(Form.ServerShapes[0]->geometry(), QRect(529, 50, 454, 141));
    EXPECT_EQ(Form.Timebar->pos(), QPoint(472, 472));  // fixed controls stay in place
}

TEST(AniGeometry, SlotsOfA354PixelLane) {
    // Token 27 wide and 21 high: slot width 62, five slots per row.
    const int Lefts[] = {268, 206, 144, 82, 20, 268};
    const int Tops[] = {25, 25, 25, 25, 25, 51};
    for (int Q = 0; Q < 6; ++Q)
        EXPECT_EQ(SlotPosition(50, 205, 354, 27, 21, 30, Q),
                  (TSlotPos{50 + Lefts[Q], 205 + Tops[Q]}))
            << "slot " << Q;
    EXPECT_EQ(SlotsPerRow(354, 27, 30), 5);
}

TEST(AniGeometry, LaneNarrowerThanOneSlotHoldsOneTokenPerRow) {
    for (int Width : {0, 30, 66}) {
        EXPECT_EQ(SlotsPerRow(Width, 27, 30), 1);
        EXPECT_EQ(SlotPosition(50, 50, Width, 27, 21, 30, 0), (TSlotPos{70, 75}));
        EXPECT_EQ(SlotPosition(50, 50, Width, 27, 21, 30, 2), (TSlotPos{70, 127}));
    }
    EXPECT_EQ(SlotsPerRow(67, 27, 30), 1);
    EXPECT_EQ(SlotsPerRow(129, 27, 30), 2);
}

// Rows of 21-pixel tokens, 26 pixels apart from 25 pixels down: a row fits when its tokens end
// at least 2 pixels above the lane's bottom; a lane too low for one still has one.
TEST(AniGeometry, RowsThatFitTheLanesHeight) {
    const struct {
        int Height;
        int Rows;
    } Cases[] = {{0, 1}, {47, 1}, {48, 1}, {73, 1}, {74, 2}, {155, 5}, {1000, 37}};
    for (const auto& C : Cases) EXPECT_EQ(SlotRows(C.Height, 21), C.Rows) << C.Height;
}

TEST(AniGeometry, ARowKeepsItsMarginWhenTheLaneIsJustOverWholeSlots) {
    // 62-pixel slots: from 310 to 314 pixels five slots would fit only by eating the lane's
    // 5-pixel margin, so a row holds four and the fifth token opens the next row.
    for (int Width : {310, 312, 314}) {
        EXPECT_EQ(SlotsPerRow(Width, 27, 30), 4) << Width;
        const int Lefts[] = {206, 144, 82, 20, 206};
        const int Tops[] = {25, 25, 25, 25, 51};
        for (int Q = 0; Q < 5; ++Q) {
            const TSlotPos Slot = SlotPosition(50, 50, Width, 27, 21, 30, Q);
            EXPECT_EQ(Slot, (TSlotPos{50 + Lefts[Q], 50 + Tops[Q]})) << Width << " slot " << Q;
            EXPECT_LE(Slot.X + 27 + 30, 50 + Width - 5) << Width << " slot " << Q;
        }
    }
    EXPECT_EQ(SlotsPerRow(315, 27, 30), 5);
}

TEST_F(AniTest, TokensStayInsideALaneJustOverWholeSlots) {
    // Lanes of 312 pixels: four slots of 62 and 64 pixels to spare, fewer than a fifth slot
    // with the margin needs.
    Sim.AddClass(AniClass("A", 1, 3));
    Sim.AddServer(AniServer(1, {"A"}, 2));
    Form.resize(724, 567);
    Open();
    const TClassShape* Lane = Form.ClassShapes[0];
    ASSERT_EQ(Lane->width(), 312);
    for (int I = 1; I <= 5; ++I) Show("A    " + std::to_string(I), TEventKind::Arrival, 0);
    ASSERT_EQ(Form.JobTokens.size(), 5u);
    for (const auto& [Name, Job] : Form.JobTokens) {
        const QRect Token = Job->geometry().united(Job->jobid->geometry());
        EXPECT_GE(Token.left(), Lane->x()) << Name;
        EXPECT_LE(Token.right(), Lane->geometry().right() - 5) << Name;
    }
    EXPECT_EQ(Form.JobTokens[4].second->y(), Form.JobTokens[0].second->y() + 26);  // a new row
}

// A server box is green on duty and grey while its server is off duty.
TEST(ServerBox, GreyWhileItsServerIsOffDuty) {
    TServer Server(1, "Desk");
    TServershape Box(nullptr);
    Box.ShapeServer = &Server;
    Box.resize(60, 40);
    const auto Centre = [&] { return Box.grab().toImage().pixelColor(30, 20); };
    EXPECT_EQ(Centre(), QColor(0, 255, 0));
    Server.OffDuty = true;
    EXPECT_EQ(Centre(), QColor(160, 160, 160));
}
