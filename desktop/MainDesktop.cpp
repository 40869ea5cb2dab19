// What makes the main window behave like the other applications of a Linux desktop: the
// standard keys of the File menu and F5 for Run, the modified marker in the title, "Saved" in
// the status bar, the recent-cases menu, a case file dropped on the window or named on the
// command line.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QUrl>

#include "case/CaseFile.h"
#include "case/RecentCases.h"
#include "desktop/CopyStatus.h"
#include "desktop/MainDocument.h"
#include "desktop/MainUnit.h"
#include "desktop/RunStatus.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/TsvCopy.h"
#include "platform/qt/UiHelpers.h"
#include "results/qt/ResultPages.h"

namespace {

const char* const RecentKey = "RecentCases";
const char* const PlaceKey = "MainWindow/Geometry";

QSettings Settings() { return QSettings(QStringLiteral("Waitline"), QStringLiteral("Waitline")); }

// The platform's own keys for a standard command; where the platform's scheme has none, the key
// that GNOME and KDE both use.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey Key, const char* Fallback) {
    QList<QKeySequence> Keys = QKeySequence::keyBindings(Key);
    if (Keys.isEmpty()) Keys << QKeySequence(QString::fromLatin1(Fallback));
    return Keys;
}

// The one local case file that a drag carries, or empty.
QString DraggedCaseFile(const QMimeData* Data) {
    if (!Data || !Data->hasUrls()) return {};
    const QList<QUrl> Urls = Data->urls();
    if (Urls.size() != 1 || !Urls.front().isLocalFile()) return {};
    const QString Path = Urls.front().toLocalFile();
    if (QFileInfo(Path).suffix().compare(QStringLiteral("sim"), Qt::CaseInsensitive) != 0)
        return {};
    return Path;
}

std::string FileNamePart(const std::string& Path) {
    return QFileInfo(QString::fromStdString(Path)).fileName().toStdString();
}

}  // namespace

std::string InstalledExamplesFolder() {
    const QFileInfo Folder(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/waitline/examples"));
    return Folder.isDir() ? Folder.canonicalFilePath().toStdString() : std::string();
}

QString TForm1::IdleStatusText() {
    return tr("Double-click a row to define it; right-click a table for more");
}

QString TForm1::StatusText() const { return StatusPanel ? StatusPanel->text() : QString(); }

void TForm1::CreateStatusBar() {
    // The window's own status bar rather than one of a page: a run goes on whichever page is in
    // front, and the Introduction page comes to the front when the animation window is closed
    // during a run, which goes on without it.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel = new QLabel(IdleStatusText(), StatusBar1);
    StatusPanel->setAlignment(Qt::AlignCenter);
    StatusPanel->setTextFormat(Qt::PlainText);  // it names files as typed
    // A long text (a file's path) is cut rather than the window made wider.
    StatusPanel->setMinimumWidth(1);
    StatusBar1->addWidget(StatusPanel, 1);
    FRunStatus = new TRunStatus(*StatusBar1, *FController, [this] { StopBtnClick(); });
    // A long copy of the detail list shows there too; Esc stops it unless a run has it.
    FCopyStatus = new TCopyStatus(*StatusBar1);
    FResults->SetCopyStarted([this](TTableCopy& Copy) { FCopyStatus->Follow(Copy); });
    connect(this, &TForm1::RunActiveChanged, FCopyStatus,
            [this](bool Active) { FCopyStatus->SetEscapeFree(!Active); });
    setStatusBar(StatusBar1);
}

void TForm1::SetUpDesktop() {
    New1->setShortcuts(StandardKeys(QKeySequence::New, "Ctrl+N"));
    Open1->setShortcuts(StandardKeys(QKeySequence::Open, "Ctrl+O"));
    Save1->setShortcuts(StandardKeys(QKeySequence::Save, "Ctrl+S"));
    SaveAs1->setShortcuts(StandardKeys(QKeySequence::SaveAs, "Ctrl+Shift+S"));
    Exit1->setShortcuts(StandardKeys(QKeySequence::Quit, "Ctrl+Q"));

    // F5 presses the Run button wherever the window's focus is, and only when the button could
    // be pressed.
    RunKey = new QAction(tr("Run"), this);
    RunKey->setShortcut(QKeySequence(Qt::Key_F5));
    RunKey->setShortcutContext(Qt::WindowShortcut);
    addAction(RunKey);
    connect(RunKey, &QAction::triggered, this, [this] {
        if (RunBtn->isEnabled()) RunBtn->click();
    });

    // "Open recent" stands under "Open...", which it is a quicker form of.
    OpenRecent1 = new QMenu(tr("Open recent"), this);
    OpenRecent1->setToolTipsVisible(true);
    if (QMenu* File = menuBar()->actions().front()->menu()) File->insertMenu(Save1, OpenRecent1);
    connect(OpenRecent1, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    // It follows Open: whatever holds Open off (a run) holds it off too.
    connect(Open1, &QAction::changed, this, [this] { FillRecentMenu(); });
    FillRecentMenu();

    setAcceptDrops(true);

    // The status bar says that a run is going on while the commands are held off.
    connect(this, &TForm1::RunActiveChanged, this, [this](bool Active) {
        if (StatusPanel) StatusPanel->setText(Active ? tr("Running\u2026") : IdleStatusText());
    });
}

void TForm1::FillRecentMenu() {
    OpenRecent1->clear();
    const std::vector<std::string> Paths = RecentCases();
    int Number = 0;
    for (const std::string& Path : Paths) {
        const QFileInfo Info(QString::fromStdString(Path));
        ++Number;
        QAction* Item = OpenRecent1->addAction(
            QStringLiteral("&%1 %2 (%3)").arg(Number).arg(Info.fileName(), Info.path()));
        Item->setToolTip(PlainTip(Info.filePath()));
        connect(Item, &QAction::triggered, this,
                [this, Path] { Guarded([&] { OpenCase(Path); }); });
    }
    OpenRecent1->menuAction()->setEnabled(Open1->isEnabled() && !Paths.empty());
}

std::vector<std::string> TForm1::RecentCases() const {
    std::vector<std::string> List;
    for (const QString& Path : Settings().value(RecentKey).toStringList())
        List.push_back(Path.toStdString());
    return WithoutRecentCase(std::move(List), std::string());
}

namespace {

void StoreRecentCases(const std::vector<std::string>& List) {
    QStringList Paths;
    for (const std::string& Path : List) Paths << QString::fromStdString(Path);
    Settings().setValue(RecentKey, Paths);
}

}  // namespace

void TForm1::RememberCase(const std::string& Path) {
    const std::string Full =
        QFileInfo(QString::fromStdString(Path)).absoluteFilePath().toStdString();
    StoreRecentCases(WithRecentCase(RecentCases(), Full));
    FillRecentMenu();
}

void TForm1::ForgetCase(const std::string& Path) {
    StoreRecentCases(WithoutRecentCase(RecentCases(), Path));
    FillRecentMenu();
}

void TForm1::CaseRead(const std::string& Path) { RememberCase(Path); }

void TForm1::CaseWritten(const std::string& Path) {
    RememberCase(Path);
    if (StatusPanel) StatusPanel->setText(tr("Saved %1").arg(QString::fromStdString(Path)));
}

void TForm1::ModifiedChanged(bool Value) {
    setWindowModified(Value);
    // "Saved" holds only until the next change.
    if (Value && StatusPanel &&
        StatusPanel->text().startsWith(tr("Saved %1").section(QStringLiteral("%1"), 0, 0)))
        StatusPanel->setText(IdleStatusText());
}

bool TForm1::OpenCase(const std::string& Path) {
    if (!Idle()) return false;
    // Reading takes a missing file for an empty case; a remembered or named file that has gone
    // is an error here.
    if (!QFileInfo::exists(QString::fromStdString(Path))) {
        Prompts().Error(tr("The case file \"%1\" does not exist.")
                            .arg(QString::fromStdString(Path))
                            .toStdString());
        ForgetCase(Path);
        return false;
    }
    if (!MaySetCaseAside(*this)) return false;
    // The name and the title change only once the file has been read.
    try {
        ReadCase(Path);
    } catch (const ECaseFileError& Error) {
        Prompts().Error(Error.what());
        return false;
    }
    CaseFileName = Path;
    SetTitle(FileNamePart(Path));
    return true;
}

void TForm1::OpenFromCommandLine(const QStringList& Arguments) {
    if (Arguments.isEmpty()) return;
    // A case named on the command line has a folder of its own, so that Save writes it back
    // where it was read from.
    const std::string Path = QFileInfo(Arguments.front()).absoluteFilePath().toStdString();
    if (OpenCase(Path)) ShowPage(CaseSheet);
}

void TForm1::dragEnterEvent(QDragEnterEvent* Event) {
    if (!DraggedCaseFile(Event->mimeData()).isEmpty() && Idle()) Event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* Event) {
    const QString Path = DraggedCaseFile(Event->mimeData());
    if (Path.isEmpty()) return;
    Event->acceptProposedAction();
    // The questions and messages of opening come after the drop has ended, so the program the
    // file came from is not held up by them.
    QMetaObject::invokeMethod(
        this, [this, File = Path.toStdString()] { Guarded([&] { OpenCase(File); }); },
        Qt::QueuedConnection);
}

void TForm1::SavePlace() { Settings().setValue(PlaceKey, saveGeometry()); }

void TForm1::RestorePlace() {
    const QByteArray Saved = Settings().value(PlaceKey).toByteArray();
    // Restoring moves a window whose screen has gone back onto one that is there.
    if (!Saved.isEmpty() && restoreGeometry(Saved)) return;
    FitToScreen();
}

void TForm1::FitToScreen() { ::FitToScreen(*this); }
