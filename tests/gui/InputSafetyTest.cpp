// Input that would run something the user did not mean, or lock the case, is refused with a
// sentence that says where it is.
#include <fstream>

#include "GuiFixture.h"
#include "case/CaseTables.h"
#include "platform/qt/Guarded.h"

namespace {

class InputSafetyTest : public GuiTest {
protected:
    void ClickRun() { RunAndWait(*Form); }
};

TEST_F(InputSafetyTest, ARunLengthThatIsNoNumberIsRefusedAndNothingRuns) {
    EnterSmallCase();
    for (const char* Text : {"8 hours", "abc", "0", "", "1e400"}) {
        Prompts.Messages.clear();
        Form->Widgets().RunTimeEdt->setText(Text);
        ClickRun();
        ASSERT_EQ(Prompts.Messages.size(), 1u) << Text;
        EXPECT_NE(Prompts.Messages[0].find("The run length"), std::string::npos) << Text;
        EXPECT_EQ(TheSim.EndTime, 0) << Text;
        EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().CaseSheet) << Text;
    }
    EXPECT_EQ(Prompts.Messages[0],
              "The run length '1e400' is too large a number; type a smaller length in the chosen "
              "time unit.");
    Prompts.Messages.clear();
    Form->Widgets().RunTimeEdt->setText(" 30 ");
    ClickRun();
    EXPECT_TRUE(Prompts.Messages.empty());
    EXPECT_EQ(TheSim.EndTime, 30);
}

// A number of the file too large for any real stands as its default, and Run refuses the row
// until the user has changed it.
TEST_F(InputSafetyTest, ANumberTooLargeInTheFileKeepsTheRunBackUntilTheRowIsChanged) {
    const std::string Path = Folder.filePath("large.sim").toStdString();
    {
        std::ofstream(Path, std::ios::binary)
            << "[Class A]\r\nClass=A\r\nMeanInterArrivalTime=1e400\r\nMaxWait=9999\r\n"
               "[Server  1A]\r\nServerNbr=1\r\nClass=A\r\nSelectionProtocol=1\r\n"
               "[General]\r\nRunTime=20\r\nTimeunits=3\r\n";
    }
    Prompts.Files.push_back(Path);
    Guarded([&] { Form->Open1Click(); });
    ASSERT_EQ(Form->CustTable.Cell(CustCol::MeanInterarrival, 2), "1");
    ClickRun();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_NE(Prompts.Messages[0].find("'1e400' for row 1 of the Customer/Job Classes table"),
              std::string::npos)
        << Prompts.Messages[0];
    EXPECT_EQ(TheSim.EndTime, 0);
    // The user types a value of their own in the row's dialog.
    Dialogs.OnClass = [](TClassDialogFields& F) {
        F.ATimeEdt = "2";
        return true;
    };
    Form->Widgets().Custgrid->SetRow(2);
    Guarded([&] { Form->CustgridClick(); });
    Prompts.Messages.clear();
    ClickRun();
    EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Messages[0];
    EXPECT_EQ(TheSim.EndTime, 20);
}

}  // namespace
