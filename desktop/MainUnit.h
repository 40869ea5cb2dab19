// The main window: the four pages, the File menu, the case page with its two tables and
// controls, the Run command and the case as a document (file name, unsaved changes, the
// questions before changes are lost).
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "case/CaseFile.h"
#include "case/StudySettings.h"
#include "case/TableCommands.h"
#include "case/qt/CaseHistory.h"
#include "desktop/CasePopupMenu.h"
#include "engine/SimUnit.h"
#include "platform/StringTable.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/UiHelpers.h"

class TResultPages;
class TRunSession;
class TRunController;
class TRunStatus;
class TCopyStatus;
struct TReplicationsEnd;
class QShortcut;
class QDialog;

// The animation window as the Run command sees it.
class IRunAnimation {
public:
    virtual ~IRunAnimation() = default;
    // The window's event method, for the engine's observer.
    virtual TEventObserver Observer() = 0;
    virtual void ShowWindow() = 0;  // as an ordinary window, not modal
    virtual void HideWindow() = 0;
    // Whether Window is the animation window (the main window's activation rule needs it).
    virtual bool IsWindow(const QWindow* Window) const = 0;
};

// The case's unsaved-changes flag. It reads and assigns like a bool and tells the window of every
// assignment, so the title's modified marker can never disagree with it.
class TModifiedFlag {
public:
    explicit TModifiedFlag(std::function<void(bool)> Changed) : FChanged(std::move(Changed)) {}
    TModifiedFlag(const TModifiedFlag&) = delete;
    TModifiedFlag& operator=(const TModifiedFlag&) = delete;
    TModifiedFlag& operator=(bool Value) {
        FValue = Value;
        if (FChanged) FChanged(Value);
        return *this;
    }
    operator bool() const { return FValue; }

private:
    bool FValue = false;
    std::function<void(bool)> FChanged;
};

// The examples folder of an installed program (share/waitline/examples beside its bin folder);
// empty when there is none.
std::string InstalledExamplesFolder();
// The folder of the user guide (share/doc/waitline beside the bin folder); empty when there is
// none.
std::string InstalledGuideFolder();

// The main window's widgets and menu commands, made once with the window and owned by it. The
// window reads and changes them; everyone else (the tests) reaches them through
// TForm1::Widgets(), which lets them use a widget but not put another one in its place.
struct TMainWidgets {
    // Pages.
    QTabWidget* PageControl1 = nullptr;
    QWidget* IntroSheet = nullptr;
    QWidget* CaseSheet = nullptr;
    QWidget* SummarySheet = nullptr;
    QWidget* DetailSheet = nullptr;
    QWidget* ChartsSheet = nullptr;

    // The case page.
    TStringGrid* Custgrid = nullptr;
    TStringGrid* Servergrid = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLineEdit* RunTimeEdt = nullptr;
    // The study settings beside the run length: empty Seed for the clock (the seed used shows
    // in the empty box after a run), Replications (a number or "until ±2%"), Warm-up.
    QLineEdit* SeedEdt = nullptr;
    QComboBox* ReplicationsBox = nullptr;
    QLineEdit* WarmUpEdt = nullptr;
    QGroupBox* UnitsGrp = nullptr;
    QButtonGroup* UnitsButtons = nullptr;
    QCheckBox* AnimateBox = nullptr;
    QPushButton* RunBtn = nullptr;
    QPushButton* ServerUpBtn = nullptr;
    QPushButton* ServerDownBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel = nullptr;  // the status bar's one text panel
    TCasePopupMenu* PopupMenu1 = nullptr;

    // The introduction page's text box.
    QTextBrowser* IntroText = nullptr;

    // Menu commands.
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* ExportResults1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* OpenRecent1 = nullptr;  // the last cases opened or saved, newest first
    QAction* RunKey = nullptr;     // F5: the Run button from anywhere in the window
    // The Run menu holds Run and Stop so that their keys can be found; the Help menu the guide
    // and the About box.
    QAction* Stop1 = nullptr;         // Esc while a run goes on
    QAction* CompareWith1 = nullptr;  // the case beside other case files
    QAction* UserGuide1 = nullptr;    // F1
    QAction* About1 = nullptr;
    // The guide's window once it has been opened.
    QDialog* GuideWindow = nullptr;
    // The Edit menu.
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* Copy1 = nullptr;
};

class TForm1 : public QMainWindow,
               private ICaseEditContext,
               private ICaseStateHolder,
               private TMainWidgets {
    Q_OBJECT
public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    // Services from other windows, handed in at start-up (tests hand in their own).
    void SetRowDialogs(IRowDialogs* Dialogs) { FRowDialogs = Dialogs; }
    void SetAnimation(IRunAnimation* Animation) { FAnimation = Animation; }

    // The example cases that come with the program, where the Open dialog starts before any
    // case has been opened; empty when there are none.
    std::string ExamplesFolder = InstalledExamplesFolder();
    // Where Help > User guide finds guide.md and its pictures.
    std::string GuideFolder = InstalledGuideFolder();

    // Document state.
    std::string CaseFileName;
    TModifiedFlag Modified{[this](bool Value) { ModifiedChanged(Value); }};

    // The case tables: the only store of the case. The grids are views on them.
    TStringTable CustTable;
    TStringTable ServerTable;

    // The pages, the case page's controls and the menu commands, for the tests.
    const TMainWidgets& Widgets() const { return *this; }

    TResultPages& Results() const { return *FResults; }
    // The run session of the Run command; callers may add their own monitors to it.
    TRunSession& Session() const { return *FSession; }
    TTableCommands& Commands() { return *FCommands; }
    // The case's edit history (Undo and Redo).
    QUndoStack& UndoStack() const;

    // The selected item of "Time units", -1 for none.
    int UnitsIndex() const;
    void SetUnitsIndex(int Index);

    // Handlers.
    void FormActivate();
    void SetModified() override;
    void UnitsGrpClick() {}
    void Exit1Click();
    void RunBtnClick();
    void New1Click();
    void Open1Click();
    // Writes the results as CSV (the batch runner's cells), and the detail list when asked.
    void ExportResults1Click();
    // Asks for other case files and compares the window's case with them (see CompareWindow).
    void CompareWith1Click();
    class TCompareWindow* CompareWindow() const {
        return FCompare;
    }
    // Save and Save As report whether the case was written.
    bool Save1Click();
    bool SaveAs1Click();
    void PageControl1Change();
    void CustgridClick();
    void ServergridClick();
    void CustgridKeyUp(int QtKey);
    void ServergridKeyUp(int QtKey);
    void Modifyselectedentry1Click();
    void Insertnewentry1Click();
    void Delete1Click();
    void ServerUpBtnClick();
    void ServerDownBtnClick();

    // Rebuilds TheSim's model from the tables; raises EConvertError on a bad cell.
    void BuildModel() override;

    // The path a save writes to: CaseFileName, or for a bare name such as "New problem", which
    // has no folder of its own, that name in the user's documents folder.
    std::string SavePath() const;
    // The page in front, set by the program (not a page change by the user).
    void ShowPage(QWidget* Page);

    // Opens the case file at Path as Open does once a file is chosen, after the same question
    // about unsaved changes (the recent-cases menu, a dropped file, the command line). False
    // when nothing was opened.
    bool OpenCase(const std::string& Path);
    // The program's arguments after Qt has taken its own: a case file to open at start.
    void OpenFromCommandLine(const QStringList& Arguments);
    // The recent-cases list, newest first, as kept in the settings.
    std::vector<std::string> RecentCases() const;
    // The window's size and place as the user left them at the last close; at the first start,
    // the designed size, made smaller where the screen is too small for it.
    void RestorePlace();
    // The window's size and place made to fit the available area of its screen.
    void FitToScreen();
    // The status bar's text.
    QString StatusText() const;
    // The status bar's text while nothing else is to be said.
    static QString IdleStatusText();

    // The status bar's run widgets (progress, jobs, Stop).
    TRunStatus* RunStatus() const { return FRunStatus; }
    // The status bar's widgets of a long copy (progress, Stop).
    TCopyStatus* CopyStatus() const { return FCopyStatus; }
    // The controller of the Run command's runs; a run has ended once it is no longer active.
    TRunController& RunController() const { return *FController; }
    // A run, or a study's replications, is in progress: the commands that change the case wait.
    bool RunInProgress() const { return !Idle(); }
    // Ends the run in progress after its current event (the Stop button, Esc).
    void StopBtnClick();
    // Help > User guide: the guide in a window of its own, or the message that it is missing.
    void UserGuide1Click();
    // Help > About Waitline: the version, the licence and the Qt version, as a message.
    void About1Click();
    static std::string AboutText();

signals:
    // A run began (true) or ended (false); the commands that must wait for it are disabled
    // in between.
    void RunActiveChanged(bool Active);

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreatePages();
    // The Edit menu and the edit history; the text boxes of the case report to it.
    void CreateEditMenu();
    void WatchCaseBoxes();
    void UpdateUndoActions();
    void BoxChanged(TCaseState::TBox Box, const QString& Text);
    // Runs a table command and records what it changed as one step named Text.
    void RecordedEdit(const QString& Text, const std::function<void()>& Command);
    // The name of the step a row command makes (Key: the key that gave it, 0 for none).
    QString RowEditText(TCaseGrid Which, int Key) const;
    QWidget* CreateIntroPage();
    QWidget* CreateCasePage();
    // The status bar along the window's bottom edge, under every page: its text panel, and the
    // progress and Stop of a run.
    void CreateStatusBar();
    // The boxes and their labels, for the page's placement.
    std::vector<QWidget*> CreateStudyControls(QWidget* Page);
    // The seed a clock-seeded run used, shown grey in the empty Seed box (none: nothing shown).
    void ShowUsedSeed(const std::optional<std::uint64_t>& Used);
    // The study boxes to and from the case document.
    void SetStudyTexts(const std::string& Seed, const std::string& Replications,
                       const std::string& WarmUp);
    void SetTitle(const std::string& Title);
    // False when a run is active: the command must not touch the model then.
    bool Idle() const;
    // Disables (and enables again) what must not reach the engine during a run.
    void SetRunActive(bool Active);
    // Makes the run controller and follows what it reports.
    void ConnectRunController();
    // The run controller's reports: the run has ended (its results are shown and a study goes
    // on with its other replications), the replications have ended (their means are shown).
    void RunEnded();
    void StartMoreReplications();
    void ReplicationsEnded(const TReplicationsEnd& End);
    // Whether the animation window still paces the run in progress.
    bool AnimationAttached() const { return static_cast<bool>(TheSim.OnEvent); }
    // The question at close; true when the window may close.
    bool CloseQuestion();
    bool WriteCase(const std::string& Path);
    void ReadCase(const std::string& Path);
    void OnFocusWindowChanged(QWindow* Window);
    // Window conventions of the desktop: resizing, keys, recent cases, dropped files.
    void SetUpDesktop();
    // The Run and Help menus, after the File menu.
    void SetUpRunAndHelpMenus();
    // How far the page control stands beyond its designed size.
    QSize ClientGrowth() const;
    void ModifiedChanged(bool Value);
    // After a successful read or write of the case file at Path.
    void CaseRead(const std::string& Path);
    void CaseWritten(const std::string& Path);
    void RememberCase(const std::string& Path);
    void SavePlace();
    void ForgetCase(const std::string& Path);
    void FillRecentMenu();

    // ICaseEditContext
    TStringTable& Grid(TCaseGrid Which) override;
    int CurrentRow(TCaseGrid Which) const override;
    void SetCurrentRow(TCaseGrid Which, int Row) override;
    std::optional<double> LastServerCostRate() const override;
    bool RunActive() const override { return !Idle(); }
    IRowDialogs& RowDialogs() override;

    // ICaseStateHolder
    TCaseState CaseState() const override;
    void RestoreCase(const TCaseState& State) override;

    std::unique_ptr<TResultPages> FResults;
    TCompareWindow* FCompare = nullptr;  // made at the first comparison
    std::unique_ptr<TRunSession> FSession;
    std::unique_ptr<TTableCommands> FCommands;
    std::unique_ptr<TCaseHistory> FHistory;
    bool FEditMarked = false;  // the table command in progress counts as a change
    bool FUndoHeld = false;    // a run holds Undo and Redo off
    IRowDialogs* FRowDialogs = nullptr;
    IRunAnimation* FAnimation = nullptr;
    bool FProgramPage = false;  // the program is changing the page in front
    bool FActivatedOnce = false;
    bool FAnimationWasActive = false;  // the animation window was the last active one
    bool FCloseAfterRun = false;       // a close was asked for during a run
    TRunStatus* FRunStatus = nullptr;
    TCopyStatus* FCopyStatus = nullptr;
    TRunController* FController = nullptr;
    // The run in progress: its study settings and length as accepted, whether the animation
    // paces it, and the hourglass shown meanwhile (over an animated run only).
    TStudySettings FRunStudy;
    double FRunLength = 0;
    bool FAnimated = false;
    std::optional<TWaitCursor> FHourglass;
    QShortcut* FStopKey = nullptr;
    // What SetRunActive(true) disabled, to be enabled again after the run.
    std::vector<QObject*> FDisabledForRun;
    bool FSeedFromBox = false;  // the engine's fixed seed came from the Seed box
    // Rows of the opened file whose value was too large for a number; Run refuses them.
    std::vector<TTooLargeValue> FTooLarge;
};

// The one main window of the program.
extern TForm1* Form1;
