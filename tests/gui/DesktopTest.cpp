// The main window as a desktop user expects it: it grows and shrinks back, the standard keys,
// Tab through the case page, the modified marker, "Saved", recent cases, a file dropped on the
// window or named on the command line.
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <functional>

#include "GuiFixture.h"
#include "case/CaseFolder.h"
#include "case/CaseTables.h"
#include "cli/LocaleSeparators.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/LocaleSettings.h"
#include "results/qt/ResultPages.h"

namespace {

class DesktopTest : public GuiTest {
protected:
    void SetUp() override {
        QSettings(QStringLiteral("Waitline"), QStringLiteral("Waitline")).remove("RecentCases");
        GuiTest::SetUp();
    }
    std::string PathOf(const QString& Name) const { return Folder.filePath(Name).toStdString(); }
    // A small case saved under Name in the test's folder; the window is left without changes.
    std::string SavedCase(const QString& Name) {
        EnterSmallCase();
        const std::string Path = PathOf(Name);
        Prompts.Files.push_back(Path);
        Guarded([&] { Form->SaveAs1Click(); });
        return Path;
    }
    // The places of a page's controls, by control.
    static std::vector<std::pair<QWidget*, QRect>> Places(QWidget* Page) {
        std::vector<std::pair<QWidget*, QRect>> List;
        for (QWidget* Child : Page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (Child->isVisibleTo(Page)) List.emplace_back(Child, Child->geometry());
        return List;
    }
    // Controls apart at the designed size stay apart.
    static void ExpectNoNewOverlap(const std::vector<std::pair<QWidget*, QRect>>& Designed) {
        for (std::size_t I = 0; I < Designed.size(); ++I)
            for (std::size_t J = I + 1; J < Designed.size(); ++J) {
                const auto& [A, PlaceA] = Designed[I];
                const auto& [B, PlaceB] = Designed[J];
                if (PlaceA.intersects(PlaceB)) continue;
                EXPECT_FALSE(A->geometry().intersects(B->geometry()))
                    << A->metaObject()->className() << " " << A->objectName().toStdString()
                    << " at " << A->x() << "," << A->y() << " meets "
                    << B->metaObject()->className() << " at " << B->x() << "," << B->y();
            }
    }
    QMenu* FileMenu() const { return Form->menuBar()->actions().front()->menu(); }
    // Every control of a page lies inside the page.
    static void ExpectAllInside(QWidget* Page) {
        for (QWidget* Child : Page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (Child->isVisibleTo(Page)) {
                EXPECT_TRUE(Page->rect().contains(Child->geometry()))
                    << Child->metaObject()->className() << " " << Child->x() << "," << Child->y()
                    << " " << Child->width() << "x" << Child->height() << " in " << Page->width()
                    << "x" << Page->height();
            }
    }
};

// The Run menu shows the keys of Run and Stop, and the Help menu opens the guide and the About
// box.
TEST_F(DesktopTest, TheRunAndHelpMenusHoldTheirCommandsWithTheirKeys) {
    std::vector<QString> Menus;
    for (QAction* Menu : Form->menuBar()->actions()) Menus.push_back(Menu->text());
    EXPECT_EQ(Menus, (std::vector<QString>{"&File", "&Edit", "&Run", "&Help"}));
    EXPECT_EQ(Form->Widgets().RunKey->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(Form->Widgets().Stop1->text().endsWith(QStringLiteral("\tEsc")));
    EXPECT_EQ(Form->Widgets().UserGuide1->shortcut(), QKeySequence(Qt::Key_F1));
    // Stop only while a run goes on, Run only while none does.
    EXPECT_FALSE(Form->Widgets().Stop1->isEnabled());
    EXPECT_TRUE(Form->Widgets().RunKey->isEnabled());
    emit Form->RunActiveChanged(true);
    EXPECT_TRUE(Form->Widgets().Stop1->isEnabled());
    EXPECT_FALSE(Form->Widgets().RunKey->isEnabled());
    emit Form->RunActiveChanged(false);
    EXPECT_FALSE(Form->Widgets().Stop1->isEnabled());

    // About: the version, the licence and the toolkit.
    Form->Widgets().About1->trigger();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_NE(Prompts.Messages[0].find("Waitline 0."), std::string::npos) << Prompts.Messages[0];
    EXPECT_NE(Prompts.Messages[0].find("GPL-3.0-or-later"), std::string::npos);
    EXPECT_NE(Prompts.Messages[0].find(std::string("Qt ") + qVersion()), std::string::npos);

    // F1: the guide, with its pictures found beside it.
    Form->GuideFolder = std::string(WAITLINE_EXAMPLES_DIR) + "/../docs";
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_F1);
    ASSERT_NE(Form->Widgets().GuideWindow, nullptr);
    EXPECT_TRUE(Form->Widgets().GuideWindow->isVisible());
    const auto* Text = Form->Widgets().GuideWindow->findChild<QTextBrowser*>("GuideText");
    ASSERT_NE(Text, nullptr);
    EXPECT_TRUE(Text->toPlainText().contains(QStringLiteral("Reading the results")));
    const QVariant Picture =
        Text->document()->resource(QTextDocument::ImageResource, QUrl("main-summary.png"));
    EXPECT_FALSE(Picture.isNull());
    Form->Widgets().GuideWindow->close();

    // Without the guide, the message says where it belongs.
    Form->GuideFolder.clear();
    Form->Widgets().UserGuide1->trigger();
    ASSERT_EQ(Prompts.Messages.size(), 2u);
    EXPECT_NE(Prompts.Messages[1].find("/usr/share/doc/waitline/guide.md"), std::string::npos);
}

// A report of the batch runner under --locale NAME groups and points its numbers as the window
// does in that locale.
TEST(LocaleAgreement, TheBatchRunnersSeparatorsAreTheWindows) {
    for (const char* Name :
         {"en_US", "en_GB", "de_DE", "de_AT", "de_CH", "fr_FR", "fr_CH", "fr_CA", "it_IT",
          "it_CH", "sv_SE", "en_ZA", "nl_NL", "es_ES", "es_MX", "pt_BR", "pt_PT", "da_DK",
          "nb_NO", "fi_FI", "pl_PL", "ru_RU", "cs_CZ", "ja_JP", "zh_CN", "tr_TR", "uk_UA"}) {
        const auto Batch = SeparatorsForLocale(Name);
        ASSERT_TRUE(Batch.has_value()) << Name;
        const TFormatSettings Window = FormatSettingsOf(QLocale(QString::fromLatin1(Name)));
        EXPECT_EQ(Batch->DecimalSeparator, Window.DecimalSeparator) << Name;
        EXPECT_EQ(Batch->ThousandSeparator, Window.ThousandSeparator) << Name;
    }
}

TEST_F(DesktopTest, TheDesignedSizeIsTheFirstSizeAndASmallerWindowScrollsThePages) {
    Form->show();
    // The client area: the pages, and under them the status bar along the window's bottom edge.
    const QWidget& Pages = *Form->Widgets().PageControl1;
    const QStatusBar& Bar = *Form->Widgets().StatusBar1;
    auto Client = [&] { return Pages.size() + QSize(0, Bar.height()); };
    EXPECT_EQ(Client(), QSize(803, 562));
    const QSize Designed = Form->size();
    auto* Scroller = qobject_cast<QScrollArea*>(Form->centralWidget());
    ASSERT_TRUE(Scroller);
    auto ExpectBarAlongTheBottom = [&] {
        EXPECT_EQ(Bar.y(), Scroller->geometry().bottom() + 1);
        EXPECT_EQ(Bar.geometry().bottom(), Form->rect().bottom());
        EXPECT_EQ(Bar.width(), Form->width());
    };
    ExpectBarAlongTheBottom();
    EXPECT_EQ(Scroller->size(), Pages.size());
    QCoreApplication::processEvents();
    EXPECT_FALSE(Scroller->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Scroller->horizontalScrollBar()->isVisible());
    // A small screen, large text or a high scale factor: the window gets smaller than designed,
    // the pages keep their designed arrangement and scroll, and every control can be reached.
    Form->resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->size(), QSize(400, 300));
    EXPECT_EQ(Client(), QSize(803, 562));
    ExpectBarAlongTheBottom();
    Form->ShowPage(Form->Widgets().CaseSheet);
    EXPECT_EQ(Form->Widgets().Custgrid->geometry(), QRect(16, 40, 495, 137));
    EXPECT_TRUE(Form->Widgets().RunBtn->visibleRegion().isEmpty());
    Scroller->ensureWidgetVisible(Form->Widgets().RunBtn);
    EXPECT_EQ(Form->Widgets().RunBtn->visibleRegion().boundingRect(),
              Form->Widgets().RunBtn->rect());
    // Another page comes to the front at its top, with the tabs in view.
    Form->ShowPage(Form->Widgets().SummarySheet);
    EXPECT_EQ(Scroller->verticalScrollBar()->value(), 0);
    Form->ShowPage(Form->Widgets().CaseSheet);
    Form->resize(Designed);
    QCoreApplication::processEvents();
    EXPECT_EQ(Client(), QSize(803, 562));
    ExpectBarAlongTheBottom();
    EXPECT_EQ(Form->Widgets().RunBtn->visibleRegion().boundingRect(),
              Form->Widgets().RunBtn->rect());
}

TEST_F(DesktopTest, TheWindowStartsWhereItWasLeftAndFitsAScreenTooSmallForIt) {
    QSettings(QStringLiteral("Waitline"), QStringLiteral("Waitline")).remove("MainWindow");
    // No place kept: the designed size where it fits, else the available area of the screen.
    Form->RestorePlace();
    const QRect Area = Form->screen()->availableGeometry();
    EXPECT_LE(Form->width(), Area.width());
    EXPECT_LE(Form->height(), Area.height());
    EXPECT_TRUE(Area.contains(Form->geometry().topLeft()));
    Form->show();
    Form->setGeometry(30, 40, 700, 450);
    ASSERT_TRUE(Form->close());
    TForm1 Next;
    Next.RestorePlace();
    EXPECT_EQ(Next.geometry(), QRect(30, 40, 700, 450));
    QSettings(QStringLiteral("Waitline"), QStringLiteral("Waitline")).remove("MainWindow");
}

TEST_F(DesktopTest, GrowingGivesTheRoomToTablesDescriptionAndResultGridsAndShrinkingRestores) {
    Form->show();
    const QRect Cust = Form->Widgets().Custgrid->geometry();
    const QRect Server = Form->Widgets().Servergrid->geometry();
    const QRect Memo = Form->Widgets().Memo1->geometry();
    const QRect Run = Form->Widgets().RunBtn->geometry();
    const QRect Up = Form->Widgets().ServerUpBtn->geometry();
    TResultPages& Results = Form->Results();
    const QRect General = Results.GeneralSumryGrid()->geometry();
    const QRect Jobs = Results.JobSumryGrid()->geometry();
    const QRect Servers = Results.ServerSumryGrid()->geometry();
    const QRect Detail = Results.DetailGrid()->geometry();
    const QSize Start = Form->size();
    std::vector<std::vector<std::pair<QWidget*, QRect>>> DesignedPlaces;
    for (QWidget* Page :
         {Form->Widgets().CaseSheet, Form->Widgets().SummarySheet, Form->Widgets().DetailSheet}) {
        Form->ShowPage(Page);
        DesignedPlaces.push_back(Places(Page));
    }

    for (const QSize Growth : {QSize(90, 60), QSize(477, 400), QSize(1100, 700)}) {
        Form->resize(Start + Growth);
        for (QWidget* Page : {Form->Widgets().CaseSheet, Form->Widgets().SummarySheet,
                              Form->Widgets().DetailSheet}) {
            Form->ShowPage(Page);
            ExpectAllInside(Page);
        }
        for (const auto& Designed : DesignedPlaces) ExpectNoNewOverlap(Designed);
        const int Dx = Growth.width();
        const int Dy = Growth.height();
        // The server table takes the most height, the class table the rest.
        EXPECT_NEAR(Form->Widgets().Custgrid->height() - Cust.height(), Dy / 3.0, 1);
        EXPECT_NEAR(Form->Widgets().Servergrid->height() - Server.height(), 2 * Dy / 3.0, 1);
        EXPECT_NEAR(Form->Widgets().Servergrid->width() - Server.width(), 2 * Dx / 3.0, 1);
        EXPECT_GE(Form->Widgets().Servergrid->y(), Form->Widgets().Custgrid->geometry().bottom());
        // The tables' extra width is shared out among the columns whose texts are cut, and no
        // column gets narrower than designed.
        auto ExpectShared = [](const TStringGrid& Grid, const auto& Designed, int Growth) {
            int Total = 0, DesignedTotal = 0;
            for (std::size_t Col = 0; Col < Designed.size(); ++Col) {
                const int Width = Grid.ColWidth(static_cast<int>(Col));
                EXPECT_GE(Width, Designed[Col]) << Col;
                Total += Width;
                DesignedTotal += Designed[Col];
            }
            EXPECT_LE(Total, DesignedTotal + Growth);
        };
        ExpectShared(*Form->Widgets().Custgrid, CustColWidths,
                     Form->Widgets().Custgrid->width() - Cust.width());
        ExpectShared(*Form->Widgets().Servergrid, ServerColWidths,
                     Form->Widgets().Servergrid->width() - Server.width());
        // Grown as far as a maximised window, the class table shows all its columns unscrolled.
        if (Dx >= 477) {
            EXPECT_EQ(Form->Widgets().Custgrid->horizontalScrollBar()->maximum(), 0) << Dx;
        }
        // The arrow buttons stay beside the server table's last column.
        EXPECT_EQ(Form->Widgets().ServerUpBtn->x() - Form->Widgets().Servergrid->x(),
                  Up.x() - Server.x() + Form->Widgets().Servergrid->width() - Server.width());
        // The description grows; the run controls move along and stay below it.
        EXPECT_GT(Form->Widgets().Memo1->width(), Memo.width());
        EXPECT_NEAR(Form->Widgets().Memo1->height() - Memo.height(), Dy / 3.0, 1);
        EXPECT_GT(Form->Widgets().RunBtn->y(), Form->Widgets().Memo1->geometry().bottom());
        EXPECT_LT(Form->Widgets().Memo1->geometry().bottom(), Form->Widgets().Servergrid->y());
        EXPECT_EQ(Form->Widgets().RunBtn->geometry().bottom(), Run.bottom() + Dy);
        EXPECT_EQ(Form->Widgets().RunBtn->size(), Run.size());
        // The result grids grow too.
        EXPECT_EQ(Results.GeneralSumryGrid()->height() - General.height(), Dy);
        EXPECT_GT(Results.JobSumryGrid()->width(), Jobs.width());
        EXPECT_GE(Results.ServerSumryGrid()->y(), Results.JobSumryGrid()->geometry().bottom());
        EXPECT_EQ(Results.DetailGrid()->size(), Detail.size() + Growth);
    }

    Form->resize(Start);
    // A page learns its new size when it comes to the front.
    for (QWidget* Page :
         {Form->Widgets().CaseSheet, Form->Widgets().SummarySheet, Form->Widgets().DetailSheet}) {
        Form->ShowPage(Page);
        ExpectAllInside(Page);
    }
    EXPECT_EQ(Form->Widgets().Custgrid->geometry(), Cust);
    EXPECT_EQ(Form->Widgets().Servergrid->geometry(), Server);
    EXPECT_EQ(Form->Widgets().Memo1->geometry(), Memo);
    EXPECT_EQ(Form->Widgets().RunBtn->geometry(), Run);
    EXPECT_EQ(Form->Widgets().Custgrid->ColWidth(1), CustColWidths[1]);
    EXPECT_EQ(Form->Widgets().Servergrid->ColWidth(1), ServerColWidths[1]);
    EXPECT_EQ(Results.GeneralSumryGrid()->geometry(), General);
    EXPECT_EQ(Results.JobSumryGrid()->geometry(), Jobs);
    EXPECT_EQ(Results.ServerSumryGrid()->geometry(), Servers);
    EXPECT_EQ(Results.DetailGrid()->geometry(), Detail);
}

TEST_F(DesktopTest, ControlsOfTheCasePageThatStandApartStayApartWhenTheWindowGrows) {
    Form->show();
    Form->ShowPage(Form->Widgets().CaseSheet);
    QWidget* Page = Form->Widgets().CaseSheet;
    std::vector<QWidget*> Controls;
    for (QWidget* Child : Page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (Child->isVisibleTo(Page) && Child != Form->Widgets().StatusBar1)
            Controls.push_back(Child);
    auto Name = [](const QWidget* W) {
        const auto* Label = qobject_cast<const QLabel*>(W);
        return QStringLiteral("%1 '%2'")
            .arg(QString::fromLatin1(W->metaObject()->className()),
                 Label ? Label->text() : W->objectName())
            .toStdString();
    };
    std::vector<std::pair<QWidget*, QWidget*>> Apart;
    for (std::size_t I = 0; I < Controls.size(); ++I)
        for (std::size_t J = I + 1; J < Controls.size(); ++J)
            if (!Controls[I]->geometry().intersects(Controls[J]->geometry()))
                Apart.emplace_back(Controls[I], Controls[J]);
    ASSERT_GT(Apart.size(), 100u);
    const QSize Start = Form->size();
    // Wider than high, higher than wide, and both.
    for (const QSize Growth : {QSize(470, 120), QSize(60, 500), QSize(477, 400)}) {
        Form->resize(Start + Growth);
        for (const auto& [A, B] : Apart)
            EXPECT_FALSE(A->geometry().intersects(B->geometry()))
                << Name(A) << " meets " << Name(B) << " grown by " << Growth.width() << "x"
                << Growth.height();
    }
    Form->resize(Start);
}

// Controls that stand over a case table (the server table's arrow buttons) never cover a
// column or its header: at the designed size and grown, with few lines and with enough for a
// vertical scroll bar; and scrolled to the end, the last column shows whole.
TEST_F(DesktopTest, NoColumnOfACaseTableLiesUnderTheControlsOverIt) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->ShowPage(Form->Widgets().CaseSheet);
    const QSize Start = Form->size();
    for (const int Lines : {1, 8}) {
        for (int Line = 0; Line < Lines; ++Line)
            EnterServerLine(2 + Line, {std::to_string(1 + Line), "Desk", "A", "Exponential", "1",
                                       "", "0", "Time first", "8-12;13-17"});
        for (const QSize Growth : {QSize(0, 0), QSize(477, 400), QSize(1100, 700)}) {
            Form->resize(Start + Growth);
            QCoreApplication::processEvents();
            for (TStringGrid* Grid : {Form->Widgets().Custgrid, Form->Widgets().Servergrid}) {
                const std::string Which = Grid == Form->Widgets().Custgrid ? "class" : "server";
                const auto OnPage = [Grid](const QWidget& Part) {
                    return QRect(Part.mapTo(Grid->parentWidget(), QPoint(0, 0)), Part.size());
                };
                const QRect Cells = OnPage(*Grid->viewport());
                const QRect Header = OnPage(*Grid->horizontalHeader());
                int Over = 0;
                for (QWidget* Other : Form->Widgets().CaseSheet->findChildren<QWidget*>(
                         Qt::FindDirectChildrenOnly)) {
                    if (Other == Grid || !Other->isVisible() ||
                        !Other->geometry().intersects(Grid->geometry()))
                        continue;
                    ++Over;
                    EXPECT_FALSE(Other->geometry().intersects(Cells))
                        << Which << " " << Lines << " lines, grown " << Growth.width();
                    EXPECT_FALSE(Other->geometry().intersects(Header)) << Which;
                    if (Grid->verticalScrollBar()->isVisible()) {
                        EXPECT_FALSE(
                            Other->geometry().intersects(OnPage(*Grid->verticalScrollBar())));
                    }
                }
                EXPECT_EQ(Over, Grid == Form->Widgets().Servergrid ? 2 : 0) << Which;
                QScrollBar* Bar = Grid->horizontalScrollBar();
                Bar->setValue(Bar->maximum());
                QCoreApplication::processEvents();
                QHeaderView* Columns = Grid->horizontalHeader();
                const int Last = Grid->ColCount() - 1;
                EXPECT_LE(Columns->sectionViewportPosition(Last) + Columns->sectionSize(Last),
                          Grid->viewport()->width())
                    << Which << " " << Lines << " lines, grown " << Growth.width();
                Bar->setValue(0);
            }
        }
        Form->resize(Start);
    }
}

TEST_F(DesktopTest, FileCommandsHaveTheStandardKeysAndF5Runs) {
    struct {
        QAction* Item;
        QKeySequence Key;
    } const Cases[] = {
        {Form->Widgets().New1, QKeySequence("Ctrl+N")},
        {Form->Widgets().Open1, QKeySequence("Ctrl+O")},
        {Form->Widgets().Save1, QKeySequence("Ctrl+S")},
        {Form->Widgets().SaveAs1, QKeySequence("Ctrl+Shift+S")},
        {Form->Widgets().Exit1, QKeySequence("Ctrl+Q")},
    };
    for (const auto& Case : Cases)
        EXPECT_TRUE(Case.Item->shortcuts().contains(Case.Key))
            << Case.Item->text().toStdString() << " lacks " << Case.Key.toString().toStdString();
    EXPECT_EQ(FileMenu()->title(), "&File");

    Form->show();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // Ctrl+S on a case without a name asks for one, as Save does.
    QTest::keySequence(Form.get(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(Prompts.SaveRequests.size(), 1u);
    // F5 is the Run button, from any page; with nothing defined, Run says so.
    Form->ShowPage(Form->Widgets().SummarySheet);
    QTest::keyClick(Form.get(), Qt::Key_F5);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0], "At least one Customer Class and one Server must be defined");
    // Where the button is held off, so is F5.
    Form->Widgets().RunBtn->setEnabled(false);
    QTest::keyClick(Form.get(), Qt::Key_F5);
    EXPECT_EQ(Prompts.Messages.size(), 1u);
}

TEST_F(DesktopTest, TabLeavesTheTablesAndTheDescriptionForTheNextControl) {
    Form->show();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->ShowPage(Form->Widgets().CaseSheet);
    EXPECT_FALSE(Form->Widgets().Custgrid->tabKeyNavigation());
    Form->Widgets().Custgrid->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(),
              Form->Widgets().Servergrid);  // the note above it is passed by
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->Widgets().Custgrid);
    Form->Widgets().Memo1->setFocus();
    QTest::keyClick(Form->Widgets().Memo1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form->Widgets().RunTimeEdt);
    EXPECT_FALSE(Form->Widgets().Memo1->toPlainText().contains('\t'));
}

TEST_F(DesktopTest, TheTitleMarksUnsavedChangesAndASaveSaysWhereItWent) {
    EXPECT_FALSE(Form->isWindowModified());
    QTest::keyClicks(Form->Widgets().RunTimeEdt, "480");
    EXPECT_TRUE(Form->isWindowModified());
    EXPECT_TRUE(Form->windowTitle().endsWith("[*]"));
    EXPECT_EQ(Form->StatusText(), TForm1::IdleStatusText());

    const std::string Path = SavedCase("bank.sim");
    EXPECT_FALSE(Form->isWindowModified());
    EXPECT_EQ(Form->windowTitle(), "bank.sim[*]");
    EXPECT_EQ(Form->StatusText(), QString::fromStdString("Saved " + Path));
    // The next change makes the note untrue; it goes.
    QTest::keyClicks(Form->Widgets().RunTimeEdt, "0");
    EXPECT_TRUE(Form->isWindowModified());
    EXPECT_EQ(Form->StatusText(), TForm1::IdleStatusText());
    // A failed save says nothing of the kind.
    Prompts.Files.push_back(PathOf("no-such-folder/x.sim"));
    Guarded([&] { Form->SaveAs1Click(); });
    EXPECT_EQ(Form->StatusText(), TForm1::IdleStatusText());
    EXPECT_TRUE(Form->isWindowModified());
}

// Cancel on "Save current case first?" ends New and every kind of Open with nothing changed.
TEST_F(DesktopTest, CancelOnSaveCurrentCaseFirstChangesNothing) {
    const std::string Other = SavedCase(QStringLiteral("other.sim"));
    const struct {
        const char* Command;
        std::function<void(TForm1&)> Run;
    } Commands[] = {
        {"New", [](TForm1& F) { F.New1Click(); }},
        {"Open", [](TForm1& F) { F.Open1Click(); }},
        {"Open recent, a dropped file", [&](TForm1& F) { F.OpenCase(Other); }},
    };
    const std::string Mine = SavedCase(QStringLiteral("mine.sim"));
    for (const auto& C : Commands) {
        SCOPED_TRACE(C.Command);
        Form->Widgets().RunTimeEdt->setText("77");
        ASSERT_TRUE(Form->Modified);
        const QString Title = Form->windowTitle();
        Prompts.Questions.clear();
        Prompts.QuestionButtons.clear();
        Prompts.OpenRequests.clear();
        Prompts.SaveRequests.clear();
        Prompts.Answers = {TAnswer::Cancel};
        Prompts.Files = {Other};
        Guarded([&] { C.Run(*Form); });
        EXPECT_EQ(Prompts.Questions, std::vector<std::string>{"Save current case first?"});
        EXPECT_EQ(Prompts.QuestionButtons, std::vector<TButtons>{TButtons::YesNoCancel});
        EXPECT_TRUE(Prompts.OpenRequests.empty());
        EXPECT_TRUE(Prompts.SaveRequests.empty());
        EXPECT_EQ(Form->CaseFileName, Mine);
        EXPECT_EQ(Form->windowTitle(), Title);
        EXPECT_TRUE(Form->Modified);
        EXPECT_EQ(Form->Widgets().RunTimeEdt->text(), "77");
        EXPECT_TRUE(Form->CustTable.IsEntry(2));
    }
}

// A name typed in the Open dialog that does not exist opens an empty case under that name, says
// so, and becomes a recent case only once it is saved.
TEST_F(DesktopTest, OpeningANameThatDoesNotExistSaysSoAndIsRecentOnceSaved) {
    const std::string Typo = PathOf(QStringLiteral("bnak.sim"));
    Prompts.Files = {Typo};
    Guarded([&] { Form->Open1Click(); });
    EXPECT_EQ(Form->CaseFileName, Typo);
    EXPECT_FALSE(Form->CustTable.IsEntry(2));
    EXPECT_EQ(Form->StatusText().toStdString(), "New case: " + Typo + " does not exist yet");
    EXPECT_TRUE(Form->RecentCases().empty());

    EnterSmallCase();
    ASSERT_TRUE(Form->Save1Click());
    EXPECT_EQ(Form->RecentCases(), std::vector<std::string>{Typo});
    // A case that exists opens without the word.
    Prompts.Files = {Typo};
    Guarded([&] { Form->Open1Click(); });
    EXPECT_EQ(Form->StatusText(), TForm1::IdleStatusText());
}

TEST_F(DesktopTest, TheStatusBarSaysRunningDuringARunAndOpenRecentIsHeldOffWithOpen) {
    SavedCase("bank.sim");
    Form->Widgets().RunTimeEdt->setText("20");
    Form->Widgets().AnimateBox->setChecked(true);
    QString During;
    bool RecentDuring = true;
    Animation.OnEvent = [&](TCustQueueObj&) {
        During = Form->StatusText();
        RecentDuring = Form->Widgets().OpenRecent1->menuAction()->isEnabled();
    };
    RunAndWait(*Form);
    EXPECT_EQ(During, QString::fromUtf8("Running\u2026"));
    EXPECT_FALSE(RecentDuring);
    EXPECT_EQ(Form->StatusText(), TForm1::IdleStatusText());
    EXPECT_TRUE(Form->Widgets().OpenRecent1->menuAction()->isEnabled());
}

TEST_F(DesktopTest, RecentCasesKeepTheLastEightNewestFirstAndOpenFromTheMenu) {
    QAction* Recent = Form->Widgets().OpenRecent1->menuAction();
    EXPECT_EQ(Recent->text(), "Open recent");
    EXPECT_FALSE(Recent->isEnabled());  // nothing yet
    std::vector<std::string> Paths;
    for (int I = 1; I <= 9; ++I) Paths.push_back(SavedCase(QStringLiteral("case%1.sim").arg(I)));
    const std::vector<std::string> Recent8(Paths.rbegin(), Paths.rbegin() + 8);
    EXPECT_EQ(Form->RecentCases(), Recent8);
    EXPECT_TRUE(Recent->isEnabled());
    emit Form->Widgets().OpenRecent1->aboutToShow();
    const QList<QAction*> Items = Form->Widgets().OpenRecent1->actions();
    ASSERT_EQ(Items.size(), 8);
    EXPECT_TRUE(Items[0]->text().startsWith("&1 case9.sim"));
    EXPECT_TRUE(Items[7]->text().startsWith("&8 case2.sim"));

    // Choosing one opens it after the usual question, and it moves to the front.
    QTest::keyClicks(Form->Widgets().RunTimeEdt, "5");
    Prompts.Answers.push_back(TAnswer::No);
    Items[3]->trigger();
    EXPECT_EQ(Prompts.Questions, std::vector<std::string>{"Save current case first?"});
    EXPECT_EQ(Form->CaseFileName, Paths[5]);
    EXPECT_EQ(Form->windowTitle(), "case6.sim[*]");
    EXPECT_FALSE(Form->Modified);
    EXPECT_EQ(Form->RecentCases().front(), Paths[5]);

    // The list outlives the window: it is kept in the settings.
    Form->Modified = false;
    Form = std::make_unique<TForm1>();
    EXPECT_EQ(Form->RecentCases().front(), Paths[5]);
    EXPECT_EQ(Form->RecentCases().size(), 8u);

    // A file that has gone says so and leaves the list.
    QFile::remove(QString::fromStdString(Paths[8]));
    EXPECT_FALSE(Form->OpenCase(Paths[8]));
    ASSERT_FALSE(Prompts.Messages.empty());
    EXPECT_EQ(Prompts.Messages.back(), "The case file \"" + Paths[8] + "\" does not exist.");
    EXPECT_EQ(Form->RecentCases().size(), 7u);
}

TEST_F(DesktopTest, TheOpenDialogOffersTheExamplesUntilACaseHasBeenOpened) {
    // Without examples, the documents folder (the rule for every file dialog).
    Form->ExamplesFolder.clear();
    Guarded([&] { Form->Open1Click(); });
    QTemporaryDir Examples;
    Form->ExamplesFolder = Examples.path().toStdString();
    Guarded([&] { Form->Open1Click(); });
    // Once there is a case, its own folder.
    SavedCase("bank.sim");
    Guarded([&] { Form->Open1Click(); });
    ASSERT_EQ(Prompts.OpenRequests.size(), 3u);
    EXPECT_EQ(Prompts.OpenRequests[0].InitialPath, DocumentsFolder());
    EXPECT_EQ(Prompts.OpenRequests[1].InitialPath, Examples.path().toStdString());
    EXPECT_EQ(Prompts.OpenRequests[2].InitialPath, Folder.path().toStdString());
}

TEST_F(DesktopTest, ACaseNamedOnTheCommandLineOpensOnItsPage) {
    const std::string Path = SavedCase("bank.sim");
    Form->Modified = false;
    Form = std::make_unique<TForm1>();
    Form->show();
    const QString Relative = QDir::current().relativeFilePath(QString::fromStdString(Path));
    Form->OpenFromCommandLine({Relative});
    EXPECT_EQ(Form->CaseFileName, Path);  // the whole path, so Save writes it back there
    EXPECT_EQ(Form->windowTitle(), "bank.sim[*]");
    EXPECT_EQ(Form->CustTable.Cell(1, 2), "Walk-in");
    EXPECT_EQ(Form->Widgets().PageControl1->currentWidget(), Form->Widgets().CaseSheet);
    EXPECT_TRUE(Prompts.Questions.empty());

    Form->OpenFromCommandLine({});  // no argument: nothing happens
    EXPECT_EQ(Form->CaseFileName, Path);
}

TEST_F(DesktopTest, ADroppedCaseFileOpensAfterTheQuestion) {
    const std::string Path = SavedCase("clinic.sim");
    Guarded([&] { Form->New1Click(); });
    Form->show();
    struct {
        QString File;
        bool Accepted;
    } const Cases[] = {{QString::fromStdString(Path), true}, {Folder.filePath("notes.txt"), false}};
    for (const auto& Case : Cases) {
        QMimeData Data;
        Data.setUrls({QUrl::fromLocalFile(Case.File)});
        QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(Form.get(), &Enter);
        EXPECT_EQ(Enter.isAccepted(), Case.Accepted) << Case.File.toStdString();
    }

    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Path))});
    QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    Prompts.Answers.push_back(TAnswer::No);
    QCoreApplication::sendEvent(Form.get(), &Drop);
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.Questions, std::vector<std::string>{"Save current case first?"});
    EXPECT_EQ(Form->CaseFileName, Path);
    EXPECT_EQ(Form->windowTitle(), "clinic.sim[*]");
}

}  // namespace
