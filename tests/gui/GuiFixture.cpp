/*
 * Plays the user's part for the widget tests: each prompt is recorded, then answered from a queue
 * the test filled beforehand. SetUp installs these prompts and resets the shared TheSim before it
 * builds the window; TearDown destroys the window first and puts the previous prompts back last.
 */
#include "GuiFixture.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/qt/Guarded.h"

TAnswer TScriptedPrompts::Confirm(const std::string& Text, TButtons Buttons) {
    Questions.push_back(Text);
    QuestionButtons.push_back(Buttons);
    if (Answers.empty()) return TAnswer::Cancel;
    const TAnswer Answer = Answers.front();
    Answers.pop_front();
    return Answer;
}

// Open and save dialogs draw from the same queue, so paths must be pushed in the order the dialogs
// will appear.
std::optional<std::string> TScriptedPrompts::NextFile() {
    if (Files.empty()) return std::nullopt;
    auto File = Files.front();
    Files.pop_front();
    return File;
}

std::optional<std::string> TScriptedPrompts::OpenFile(const TFileDialogRequest& Request) {
    OpenRequests.push_back(Request);
    return NextFile();
}

std::optional<std::string> TScriptedPrompts::SaveFile(const TFileDialogRequest& Request) {
    SaveRequests.push_back(Request);
    return NextFile();
}

void GuiTest::SetUp() {
    ASSERT_TRUE(Folder.isValid());
    FOldPrompts = SetPrompts(&Prompts);
    TheSim.ClearModel();
    TheSim.FixedSeed = 7;
    TheSim.EndTime = 0;
    TheSim.UnitSeconds = 1;
    Form = std::make_unique<TForm1>();
    Form->SetRowDialogs(&Dialogs);
    Form->SetAnimation(&Animation);
    Form->FormActivate();
}

void GuiTest::TearDown() {
    // The window must not ask anything while the test tears it down.
    Form->Modified = false;
    // The window goes while the prompts and TheSim are still in place for its destructor.
    Form.reset();
    TheSim.OnEvent = nullptr;
    TheSim.ClearModel();
    TheSim.FixedSeed.reset();
    SetPrompts(FOldPrompts);
}

void GuiTest::EnterClass(int Row, std::vector<std::string> Cells) {
    while (Form->CustTable.RowCount() <= Row) Form->CustTable.SetRowCount(Row + 1);
    Form->CustTable.SetRow(Row, std::move(Cells));
}

void GuiTest::EnterServerLine(int Row, std::vector<std::string> Cells) {
    while (Form->ServerTable.RowCount() <= Row) Form->ServerTable.SetRowCount(Row + 1);
    Form->ServerTable.SetRow(Row, std::move(Cells));
}

void GuiTest::EnterSmallCase() {
    // Row 2 is the first entry row in both tables. The "A" in the server line must match the class
    // entered here.
    EnterClass(2, {"A", "Walk-in", "Exponential", "2", "", "9999", "1", "0", "0"});
    EnterServerLine(2, {"1", "Desk", "A", "Exponential", "1", "", "0", "Time first"});
}

void RunAndWait(TForm1& Form) {
    Guarded([&] { Form.RunBtnClick(); });
    while (Form.RunInProgress()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
