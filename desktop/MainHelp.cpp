// The Run and Help menus: Run (F5) and Stop (Esc) where the keys can be found, the user guide
// (F1) in a window of its own, and the About box with the version, the licence and the toolkit.
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "desktop/MainUnit.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"

std::string InstalledGuideFolder() {
    const QFileInfo Folder(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/doc/waitline"));
    return Folder.isDir() ? Folder.canonicalFilePath().toStdString() : std::string();
}

void TForm1::SetUpRunAndHelpMenus() {
    QMenu* Run = menuBar()->addMenu(tr("&Run", "the menu"));
    // RunKey already presses the Run button on F5 wherever the focus is.
    RunKey->setText(tr("&Run"));
    Run->addAction(RunKey);
    // Esc stops a run through a shortcut of the whole program (it must reach the animation
    // window too) and closes dialogs otherwise; the menu names the key without taking it.
    Stop1 = new QAction(tr("&Stop\tEsc"), this);
    Stop1->setEnabled(false);
    Run->addAction(Stop1);
    connect(Stop1, &QAction::triggered, this, [this] { StopBtnClick(); });
    Run->addSeparator();
    CompareWith1 = new QAction(tr("&Compare with…"), this);
    CompareWith1->setToolTip(
        tr("Runs this case and other case files with the same replication seeds and shows their "
           "figures side by side"));
    Run->addAction(CompareWith1);
    connect(CompareWith1, &QAction::triggered, this,
            [this] { Guarded([this] { CompareWith1Click(); }); });
    connect(this, &TForm1::RunActiveChanged, this, [this](bool Active) {
        Stop1->setEnabled(Active);
        RunKey->setEnabled(!Active);
        CompareWith1->setEnabled(!Active);
    });

    QMenu* Help = menuBar()->addMenu(tr("&Help"));
    UserGuide1 = new QAction(tr("&User guide"), this);
    UserGuide1->setShortcut(QKeySequence(Qt::Key_F1));
    UserGuide1->setShortcutContext(Qt::WindowShortcut);
    Help->addAction(UserGuide1);
    connect(UserGuide1, &QAction::triggered, this,
            [this] { Guarded([this] { UserGuide1Click(); }); });
    About1 = new QAction(tr("&About Waitline"), this);
    Help->addAction(About1);
    connect(About1, &QAction::triggered, this, [this] { Guarded([this] { About1Click(); }); });
}

void TForm1::UserGuide1Click() {
    const QString Path = QString::fromStdString(GuideFolder) + QStringLiteral("/guide.md");
    if (GuideFolder.empty() || !QFileInfo(Path).isFile()) {
        Prompts().Error(
            tr("The user guide was not found beside the program (share/doc/waitline/guide.md); "
               "an installed Waitline has it as /usr/share/doc/waitline/guide.md.")
                .toStdString());
        return;
    }
    if (!GuideWindow) {
        GuideWindow = new QDialog(this);
        GuideWindow->setWindowTitle(tr("Waitline user guide"));
        auto* Layout = new QVBoxLayout(GuideWindow);
        auto* Text = new QTextBrowser(GuideWindow);
        Text->setObjectName(QStringLiteral("GuideText"));
        // Links to the web open in the browser; the guide's own pages open here.
        Text->setOpenExternalLinks(true);
        Layout->addWidget(Text);
        GuideWindow->resize(820, 640);
    }
    auto* Text = GuideWindow->findChild<QTextBrowser*>(QStringLiteral("GuideText"));
    Text->setSearchPaths({QString::fromStdString(GuideFolder)});
    Text->setSource(QUrl::fromLocalFile(Path), QTextDocument::MarkdownResource);
    GuideWindow->show();
    GuideWindow->raise();
    GuideWindow->activateWindow();
}

std::string TForm1::AboutText() {
    return tr("Waitline %1\n\nSimulates queuing systems by discrete events: jobs of several "
              "classes arrive, wait, are served and leave or give up.\n\n"
              "Licensed under the GNU General Public License, version 3 or later "
              "(GPL-3.0-or-later). It comes with no warranty; you may pass it on and change it "
              "under the terms of that licence.\n\n"
              "Built with Qt %2, running with Qt %3.")
        .arg(QStringLiteral(WAITLINE_VERSION), QStringLiteral(QT_VERSION_STR),
             QString::fromLatin1(qVersion()))
        .toStdString();
}

void TForm1::About1Click() { Prompts().Message(AboutText()); }
