#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <stdexcept>

#include "platform/FormatSettings.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/QtPrompts.h"

namespace {

TEST(QtFileFilter, PairsBecomeQtFilters) {
    struct Case {
        const char* In;
        const char* Out;
    } Cases[] = {
        {"Simulation Case(*.sim)|*.sim|All Cases(*.*)|*.*",
         "Simulation Case(*.sim);;All Cases(*.*)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"", ""},
    };
    for (const auto& C : Cases) EXPECT_EQ(QtFileFilter(C.In).toStdString(), C.Out) << C.In;
}

class TRecordingPrompts final : public IPrompts {
public:
    std::vector<std::string> Errors;
    void Message(const std::string&) override {}
    void Error(const std::string& Text) override { Errors.push_back(Text); }
    TAnswer Confirm(const std::string&, TButtons) override { return TAnswer::Cancel; }
    std::optional<std::string> OpenFile(const TFileDialogRequest&) override { return {}; }
    std::optional<std::string> SaveFile(const TFileDialogRequest&) override { return {}; }
    void Beep() override {}
};

TEST(Guarded, ShowsTheMessageOfARaisedErrorAndStops) {
    TRecordingPrompts Recorder;
    IPrompts* Old = SetPrompts(&Recorder);
    bool After = false;
    EXPECT_FALSE(Guarded([&] {
        StrToFloat("abc");
        After = true;
    }));
    EXPECT_FALSE(Guarded([] { throw std::out_of_range("Grid index out of range: row 9"); }));
    EXPECT_TRUE(Guarded([] {}));
    SetPrompts(Old);
    EXPECT_FALSE(After);
    ASSERT_EQ(Recorder.Errors.size(), 2u);
    EXPECT_EQ(Recorder.Errors[0], "'abc' is not a valid floating point value");
    EXPECT_EQ(Recorder.Errors[1], "Grid index out of range: row 9");
}

// Acts on the modal dialogs as they come up, one step per dialog, in order.
class TModalScript {
public:
    explicit TModalScript(std::deque<std::function<void(QWidget*)>> Steps)
        : FSteps(std::move(Steps)) {
        QObject::connect(&FPoll, &QTimer::timeout, [this] { Poll(); });
        FPoll.start(10);
    }
    bool Done() const { return FSteps.empty(); }

private:
    void Poll() {
        QWidget* Modal = QApplication::activeModalWidget();
        if (FSteps.empty() && Modal != FLast) return FPoll.stop();  // all done
        // A dialog that stays up long after its step did not take the step: fail, not hang.
        if (Modal && Modal == FLast && ++FStuck > 300) {
            ADD_FAILURE() << Modal->metaObject()->className() << " did not close";
            if (auto* Dialog = qobject_cast<QDialog*>(Modal)) Dialog->reject();
            FStuck = 0;
        }
        if (Modal != FLast) FStuck = 0;
        if (!Modal || Modal == FLast || !Modal->isVisible() || FSteps.empty()) {
            // The same dialog shown again (after a question in between) is a new step.
            if (!Modal) FLast = nullptr;
            return;
        }
        FLast = Modal;
        auto Step = std::move(FSteps.front());
        FSteps.pop_front();
        Step(Modal);
    }
    std::deque<std::function<void(QWidget*)>> FSteps;
    QTimer FPoll;
    QWidget* FLast = nullptr;
    int FStuck = 0;
};

void ChooseFile(QWidget* Modal, const QString& Name) {
    auto* Dialog = qobject_cast<QFileDialog*>(Modal);
    ASSERT_NE(Dialog, nullptr);
    // As typed: selectFile leaves the name box alone while it has the focus.
    auto* NameBox = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(NameBox, nullptr);
    NameBox->setText(Name);
    static_cast<QDialog*>(Dialog)->accept();  // the file dialog checks the name, as OK does
}

void Answer(QWidget* Modal, QMessageBox::StandardButton Button, std::string* Text) {
    auto* Box = qobject_cast<QMessageBox*>(Modal);
    ASSERT_NE(Box, nullptr);
    *Text = Box->text().toStdString();
    Box->button(Button)->click();
}

// The save dialog asks before it makes a new file, and No goes back to the dialog. (Replacing a
// file that exists is the dialog's own question.)
TEST(QtPrompts, TheSaveDialogAsksBeforeCreatingANewFile) {
    QTemporaryDir Folder;
    TQtPrompts Prompts;
    const TFileDialogRequest Request{"Save it", "Simulation Case(*.sim)|*.sim", "sim",
                                     Folder.path().toStdString()};
    const std::string NewPath = Folder.filePath("new.sim").toStdString();
    std::string Question;

    TModalScript NoThenCancel({[](QWidget* M) { ChooseFile(M, "new"); },
                               [&](QWidget* M) { Answer(M, QMessageBox::No, &Question); },
                               [](QWidget* M) { static_cast<QDialog*>(M)->reject(); }});
    EXPECT_FALSE(Prompts.SaveFile(Request));
    EXPECT_TRUE(NoThenCancel.Done());
    EXPECT_EQ(Question, CreateQuestion(NewPath));

    TModalScript Yes({[](QWidget* M) { ChooseFile(M, "new"); },
                      [&](QWidget* M) { Answer(M, QMessageBox::Yes, &Question); }});
    EXPECT_EQ(Prompts.SaveFile(Request), NewPath);
    EXPECT_TRUE(Yes.Done());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(NewPath)));  // saving is the caller's
}

// An export's save dialog writes where it is told: a new name is taken without a question.
TEST(QtPrompts, AnExportsSaveDialogTakesANewFileWithoutAsking) {
    QTemporaryDir Folder;
    TQtPrompts Prompts;
    TFileDialogRequest Request{"Export", "CSV files (*.csv)|*.csv", "csv",
                               Folder.path().toStdString()};
    Request.AskBeforeCreating = false;
    TModalScript NameOnly({[](QWidget* M) { ChooseFile(M, "new"); }});
    EXPECT_EQ(Prompts.SaveFile(Request), Folder.filePath("new.csv").toStdString());
    EXPECT_TRUE(NameOnly.Done());
}

// A name typed without an extension takes that of the filter chosen in the dialog.
TEST(QtPrompts, ANameWithoutExtensionTakesTheChosenFiltersExtension) {
    QTemporaryDir Folder;
    TQtPrompts Prompts;
    TFileDialogRequest Request{"Save picture",
                               "PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg", "png",
                               Folder.path().toStdString()};
    Request.AskBeforeCreating = false;
    const struct {
        int Filter;
        const char* Typed;
        const char* Saved;
    } Cases[] = {
        {1, "chart", "chart.svg"}, {0, "chart", "chart.png"}, {1, "chart.png", "chart.png"}};
    for (const auto& C : Cases) {
        TModalScript Choose({[&](QWidget* M) {
            auto* Types = M->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(Types, nullptr);
            // As the user picks it from the list.
            Types->setCurrentIndex(C.Filter);
            emit Types->activated(C.Filter);
            emit Types->textActivated(Types->currentText());
            ChooseFile(M, QString::fromUtf8(C.Typed));
        }});
        EXPECT_EQ(Prompts.SaveFile(Request),
                  Folder.filePath(QString::fromUtf8(C.Saved)).toStdString())
            << C.Typed << " under filter " << C.Filter;
        EXPECT_TRUE(Choose.Done());
    }
}

}  // namespace
