// The animation window at every size it can take: Pause, Step and Close stay whole in view, on
// top, and apart from the clock and compression row.
#include "AniFixture.h"

namespace {

class AniSizeTest : public AniTest {
protected:
    AniSizeTest() {
        TwoClassesThreeServers();
        Open();
    }
};

TEST_F(AniSizeTest, ButtonsStayInViewAndApartAtEverySize) {
    const QSize Sizes[] = {{1, 1},     {600, 360}, {640, 567}, {700, 567},
                           {716, 400}, {809, 567}, {809, 360}, {1600, 1000}};
    for (const QSize Size : Sizes) {
        Form.resize(Size);
        const QSize Now = Form.size();
        SCOPED_TRACE(testing::Message() << Now.width() << "x" << Now.height());
        EXPECT_GE(Now.width(), Form.minimumWidth());
        const std::vector<QWidget*> Buttons = {Form.PauseBtn, Form.StepBtn, Form.CloseBtn};
        for (const QWidget* Button : Buttons) {
            EXPECT_TRUE(Form.rect().contains(Button->geometry()));
            for (const QWidget* Other :
                 std::initializer_list<const QWidget*>{Form.Timebar, Form.CompressTxt, Form.Label3,
                                                       Form.SimTimeTxt, Form.StaticText2})
                EXPECT_FALSE(Button->geometry().intersects(Other->geometry()));
            // Where the boxes reach down to it (a low window, many servers), the button stays
            // on top of them.
            EXPECT_EQ(Form.childAt(Button->geometry().center()), Button);
        }
        EXPECT_FALSE(Form.PauseBtn->geometry().intersects(Form.StepBtn->geometry()));
        EXPECT_FALSE(Form.StepBtn->geometry().intersects(Form.CloseBtn->geometry()));
        EXPECT_FALSE(Form.SimTimeTxt->geometry().intersects(Form.Timebar->geometry()));
    }
}

}  // namespace
