// The window in German: its own texts, the toolkit's buttons and the core's seam follow the
// language, each menu's keyboard letters stay unique, and an exported result file is the same
// bytes as in English.
#include <QCoreApplication>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <map>

#include "GuiFixture.h"
#include "platform/Messages.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Translations.h"

namespace {

class TranslationTest : public GuiTest {
protected:
    void TearDown() override {
        English();
        GuiTest::TearDown();
    }
    // The window made anew, as at a start in that language: a window takes its texts as it is
    // made.
    void StartIn(const char* Locale) {
        ASSERT_EQ(InstallLanguage(QLocale(QString::fromLatin1(Locale))), QStringLiteral("de"));
        SetTranslator(&TranslateFromQt);
        Remake();
    }
    void English() {
        InstallLanguage(QLocale(QLocale::English));
        SetTranslator(nullptr);
    }
    void Remake() {
        Form->Modified = false;
        Form = std::make_unique<TForm1>();
        Form->SetRowDialogs(&Dialogs);
        Form->SetAnimation(&Animation);
        Form->FormActivate();
    }
    std::string Path(const char* Name) const {
        return Folder.filePath(QString::fromUtf8(Name)).toStdString();
    }
    static std::string Read(const std::string& Path) {
        QFile File(QString::fromStdString(Path));
        return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string();
    }
    // Runs the small case with a fixed seed and exports the results and the detail list.
    std::pair<std::string, std::string> RunAndExport(const char* Name) {
        EnterSmallCase();
        Form->SetUnitsIndex(3);
        Form->Widgets().RunTimeEdt->setText("600");
        RunAndWait(*Form);
        const std::string Results = Path((std::string(Name) + "-results.csv").c_str());
        const std::string Details = Path((std::string(Name) + "-details.csv").c_str());
        Prompts.Files = {Results, Details};
        Prompts.Answers = {TAnswer::Yes};
        Guarded([&] { Form->ExportResults1Click(); });
        EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Messages.front();
        return {Read(Results), Read(Details)};
    }
};

TEST_F(TranslationTest, GermanMenusButtonsAndTheToolkitsOwnButtons) {
    StartIn("de_DE");
    const QList<QAction*> Menus = Form->menuBar()->actions();
    ASSERT_EQ(Menus.size(), 4);
    EXPECT_EQ(Menus[0]->text(), "&Datei");
    EXPECT_EQ(Menus[1]->text(), "&Bearbeiten");
    EXPECT_EQ(Menus[2]->text(), "&Simulation");
    EXPECT_EQ(Menus[3]->text(), "&Hilfe");
    EXPECT_EQ(Menus[0]->menu()->actions().front()->text(), "Neu");
    EXPECT_EQ(Form->Widgets().RunBtn->text(), "Starten");
    EXPECT_EQ(Form->Widgets().PageControl1->tabText(0), "Einführung");
    // Qt's own translation is up: the standard buttons of a question box.
    QMessageBox Box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::Cancel);
    EXPECT_EQ(Box.button(QMessageBox::Cancel)->text(), "Abbrechen");
    // The core's texts reach the translations through the seam.
    EXPECT_EQ(Tr("TForm1", "Run"), "Starten");
    EXPECT_EQ(Tr("NoSuchContext", "Not translated"), "Not translated");

    // Back in English the described texts are there again.
    English();
    Remake();
    EXPECT_EQ(Form->menuBar()->actions().front()->text(), "&File");
    EXPECT_EQ(Tr("TForm1", "Run"), "Run");
}

TEST_F(TranslationTest, EveryMenuKeepsItsKeyboardLettersUniqueInGerman) {
    StartIn("de_DE");
    const auto LetterOf = [](const QString& Text) -> QChar {
        for (qsizetype I = 0; I + 1 < Text.size(); ++I) {
            if (Text[I] != '&') continue;
            if (Text[I + 1] != '&') return Text[I + 1].toLower();
            ++I;  // "&&" is a plain ampersand
        }
        return {};
    };
    const auto ExpectUnique = [&](const QList<QAction*>& Items, const QString& Where) {
        std::map<QChar, QString> Seen;
        for (QAction* Item : Items) {
            const QChar Letter = LetterOf(Item->text());
            if (Letter.isNull()) continue;
            const auto [At, New] = Seen.emplace(Letter, Item->text());
            EXPECT_TRUE(New) << Where.toStdString() << ": " << Item->text().toStdString() << " and "
                             << At->second.toStdString();
        }
    };
    const QList<QAction*> Menus = Form->menuBar()->actions();
    ExpectUnique(Menus, "menu bar");
    for (QAction* Menu : Menus) ExpectUnique(Menu->menu()->actions(), Menu->text());
}

// The core's labels come translated and may be longer than the English ones the grids were
// fitted to: the General grid's label column widens to show them whole.
TEST_F(TranslationTest, ALongerLabelWidensTheGeneralGrid) {
    auto* Grid = Form->findChild<TStringGrid*>("GeneralSumryGrid");
    ASSERT_NE(Grid, nullptr);
    const int Before = Grid->ColWidth(0);
    const std::string Label = "Mittlere Anzahl der Aufträge in Bedienung und im Wartebereich";
    Grid->SetCell(0, 1, Label);
    QCoreApplication::processEvents();
    EXPECT_GT(Grid->ColWidth(0), Before);
    EXPECT_GE(Grid->ColWidth(0),
              Grid->fontMetrics().horizontalAdvance(QString::fromStdString(Label)));
}

TEST_F(TranslationTest, AnExportInGermanIsTheSameBytesAsInEnglish) {
    const auto [EnglishResults, EnglishDetails] = RunAndExport("english");
    ASSERT_FALSE(EnglishResults.empty());
    ASSERT_FALSE(EnglishDetails.empty());
    StartIn("de_DE");
    const auto [GermanResults, GermanDetails] = RunAndExport("german");
    EXPECT_EQ(GermanResults, EnglishResults);
    EXPECT_EQ(GermanDetails, EnglishDetails);
}

}  // namespace
