// Input that would run something the user did not mean, or lock the case, is refused with a
// sentence that says where it is.
#include "GuiFixture.h"
#include "platform/qt/Guarded.h"

namespace {

class InputSafetyTest : public GuiTest {
protected:
    void ClickRun() {
        Guarded([&] { Form->RunBtnClick(); });
    }
};

TEST_F(InputSafetyTest, ARunLengthThatIsNoNumberIsRefusedAndNothingRuns) {
    EnterSmallCase();
    for (const char* Text : {"8 hours", "abc", "0", "", "1e400"}) {
        Prompts.Messages.clear();
        Form->RunTimeEdt->setText(Text);
        ClickRun();
        ASSERT_EQ(Prompts.Messages.size(), 1u) << Text;
        EXPECT_NE(Prompts.Messages[0].find("The run length"), std::string::npos) << Text;
        EXPECT_EQ(TheSim.EndTime, 0) << Text;
        EXPECT_EQ(Form->PageControl1->currentWidget(), Form->CaseSheet) << Text;
    }
    EXPECT_EQ(Prompts.Messages[0],
              "The run length '1e400' is too large a number; type a smaller length in the chosen "
              "time unit.");
    Prompts.Messages.clear();
    Form->RunTimeEdt->setText(" 30 ");
    ClickRun();
    EXPECT_TRUE(Prompts.Messages.empty());
    EXPECT_EQ(TheSim.EndTime, 30);
}

}  // namespace
