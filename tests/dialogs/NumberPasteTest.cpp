// Text that reaches a number box without a key press (Paste in the context menu, Shift+Insert)
// follows the key rule as typed text does: a refused paste leaves the box as it was and beeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"
#include "platform/Prompts.h"
#include "tests/dialogs/DialogTestHelpers.h"

namespace {

class NumberPasteTest : public ::testing::Test {
protected:
    void SetUp() override { Old = SetPrompts(&Recorder); }
    void TearDown() override { SetPrompts(Old); }
    TRecordingPrompts Recorder;
    IPrompts* Old = nullptr;
    TDefClassForm ClassForm;
    TDefServerForm ServerForm;
};

TEST_F(NumberPasteTest, PastedTextFollowsTheKeyRule) {
    const struct {
        const char* Text;
        int Cursor;
        const char* Pasted;
        const char* After;
    } Cases[] = {
        {"2", 1, "Private customer", "2"},  // the text that used to lock the case
        {"2", 1, "5", "25"},
        {"5", 0, "-2.", "-2.5"},
        {"1.5", 3, ".5", "1.5"},  // a second point
        {"1.5", 1, "-", "1.5"},   // a minus that is not in front
        {"7", 0, "1e3", "7"},     // an exponent cannot be typed either
        {"7", 1, " 8", "7"},      // nor a blank
    };
    for (QLineEdit* Edit : {ClassForm.ATimeEdt, ClassForm.MaxWaitEdt, ServerForm.ServerNbrEdt,
                            ServerForm.CostTimeEdt}) {
        for (const auto& Case : Cases) {
            Edit->setText(Case.Text);
            Edit->setCursorPosition(Case.Cursor);
            QApplication::clipboard()->setText(Case.Pasted);
            Recorder.Beeps = 0;
            Edit->paste();  // what the context menu's Paste does
            EXPECT_EQ(Edit->text().toStdString(), Case.After) << Case.Pasted;
            // A refused paste beeps; one that goes through does not.
            EXPECT_EQ(Recorder.Beeps, std::string(Case.After) == Case.Text ? 1 : 0) << Case.Pasted;
        }
    }
}

TEST_F(NumberPasteTest, ShiftInsertIsAPasteToo) {
    QLineEdit* Edit = ClassForm.ATimeEdt;
    Edit->setText("2");
    Edit->setFocus();
    Edit->setCursorPosition(1);
    QApplication::clipboard()->setText("abc");
    QTest::keyClick(Edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Edit->text(), "2");
    EXPECT_EQ(Recorder.Beeps, 1);
    // After the refusal the box goes on as before.
    QTest::keyClick(Edit, Qt::Key_5);
    EXPECT_EQ(Edit->text(), "25");
}

}  // namespace
