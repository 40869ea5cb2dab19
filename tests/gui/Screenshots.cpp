// Renders the main window, page by page, to PNG files: how the window looks with the fonts of
// the machine it runs on. Not a test; run it by hand after layout changes:
//   build/tests/gui/waitline_screenshots <folder> [case.sim]
// (SHOT_PALETTE=dark or contrast for a dark or high-contrast palette.)
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include "desktop/MainUnit.h"
#include "desktop/StaffingPage.h"
#include "platform/Prompts.h"
#include "tests/support/ShotPalette.h"

namespace {

// Answers every file dialog with the given case, every question with No.
class TFixedPrompts final : public IPrompts {
public:
    explicit TFixedPrompts(std::string Case) : FCase(std::move(Case)) {}
    void Message(const std::string&) override {}
    void Error(const std::string&) override {}
    TAnswer Confirm(const std::string&, TButtons) override { return TAnswer::No; }
    std::optional<std::string> OpenFile(const TFileDialogRequest&) override {
        if (FCase.empty()) return std::nullopt;
        return FCase;
    }
    std::optional<std::string> SaveFile(const TFileDialogRequest&) override { return {}; }
    void Beep() override {}

private:
    std::string FCase;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    ApplyShotPalette();
    const QString Folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    TFixedPrompts Fixed(argc > 2 ? argv[2] : "");
    SetPrompts(&Fixed);
    TheSim.FixedSeed = 1;

    TForm1 Form;
    Form.show();
    Form.FormActivate();
    QApplication::processEvents();
    const auto Grab = [&](QWidget* Page, const char* Name) {
        Form.ShowPage(Page);
        QApplication::processEvents();
        // A chart drawn anew drops its old axes later: gone before the picture, as on screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        Form.grab().save(QDir(Folder).filePath(QString::fromUtf8(Name)));
    };
    Grab(Form.Widgets().IntroSheet, "main-introduction.png");
    if (argc > 2) Form.Open1Click();
    Grab(Form.Widgets().CaseSheet, "main-case.png");
    if (argc > 2) {
        Form.RunBtnClick();
        while (Form.RunInProgress()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Grab(Form.Widgets().SummarySheet, "main-summary.png");
        Grab(Form.Widgets().DetailSheet, "main-detail.png");
        Grab(Form.Widgets().ChartsSheet, "main-charts.png");
        // The Staffing page after "Staff by hour" (a case without a profile says why not).
        for (int Page = 0; Page < Form.Widgets().PageControl1->count(); ++Page)
            if (auto* Staffing =
                    qobject_cast<TStaffingPage*>(Form.Widgets().PageControl1->widget(Page))) {
                Form.ShowPage(Staffing);
                QApplication::processEvents();
                Staffing->ByHourBtnClick();
                Staffing->WaitForWorker();
                Grab(Staffing, "main-staffing.png");
                Staffing->AbandonCheck->setChecked(true);
                Staffing->SearchBtnClick();
                Staffing->WaitForWorker();
                Grab(Staffing, "main-staffing-search.png");
            }
    }
    Form.Modified = false;
    SetPrompts(nullptr);
    return 0;
}
