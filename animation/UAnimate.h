// The animation window: one lane per customer class, one box per server, one face token per job,
// and the simulated clock with its time compression. It is the engine's observer during an
// animated run: the Run command binds ShowEvent into TheSim.OnEvent (see Observer()), shows the
// window, runs, and hides it again.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animation/AniClock.h"
#include "animation/AniJob.h"
#include "animation/AniShapes.h"
#include "engine/SimUnit.h"

class TAniForm : public QWidget {
    Q_OBJECT
public:
    // FormCreate: no lanes, boxes or tokens yet; hidden, 809 x 567, centred on the desktop.
    explicit TAniForm(QWidget* Parent = nullptr);
    ~TAniForm() override;

    // The engine's event method: paces the event against the display clock, then moves the job's
    // token. Called by the engine only, on the user-interface thread.
    void ShowEvent(TCustQueueObj& Record);
    // ShowEvent bound to this window, ready for TheSim.OnEvent.
    TEventObserver Observer();

    // Layout build on activation: when the window is shown, and whenever the user comes back to
    // it from another of the program's windows. Asked for while a token is being moved, the build
    // waits until the event in hand has been shown, so no event goes on with freed tokens or
    // shapes.
    void FormActivate();
    // Detaches the window from the engine; the close goes on.
    void FormCloseQuery();
    void CloseBtnClick() {}
    void TimebarChange();
    void ShowClock(double Seconds);
    // Pause holds the run before its next event (the display clock stands still) until Resume;
    // Step, while paused, lets exactly one event be shown at once.
    void PauseBtnClick();
    void StepBtnClick();
    bool Paused() const { return FPaused; }
    // Whether the run is being held before an event right now.
    bool Holding() const { return FHolding; }

    void MoveJob(TJob* Job, QPoint Target);
    void CloseUpQueue(std::size_t K, QPoint P0, const TLetter& Letter);
    int ClassIndex(const TLetter& Letter) const;
    int ServerIndex(const TServer* Server) const;

    // The engine shown; TheSim unless a test gives its own.
    void SetSim(TSim& Sim) { FSim = &Sim; }
    TSim& Sim() const { return *FSim; }
    // Replaces the clock, sleep and message processing (tests).
    void SetSeams(TAniSeams Seams) { FSeams = std::move(Seams); }
    // The selected item of the main window's "Time units" group, -1 for none. Until the main
    // window sets this, the item is taken from the engine's UnitSeconds.
    std::function<int()> TimeUnitIndex;

    // Fixed controls.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* SimTimeTxt = nullptr;
    QLabel* Label3 = nullptr;
    QSlider* Timebar = nullptr;
    QLabel* CompressTxt = nullptr;
    QPushButton* CloseBtn = nullptr;
    // Above Close: holding the run and letting it on by one event.
    QPushButton* PauseBtn = nullptr;  // "Pause", "Resume" while paused
    QPushButton* StepBtn = nullptr;   // "Step": one event while paused

    std::vector<TClassShape*> ClassShapes;  // children of the window
    std::vector<TServershape*> ServerShapes;
    std::int32_t NbrClasses = 0;
    std::int32_t NbrServers = 0;
    std::int32_t MoveStep = 1;  // pixels per drawn frame of a move, 1 to 10
    // The tokens on display, in arrival order, by job name.
    std::vector<std::pair<std::string, TJob*>> JobTokens;

    // Display clock. 64-bit throughout: a 32-bit clock stops advancing after a few simulated
    // days, when one 10 ms step falls below its resolution.
    double LastNow = 0;       // wall time in ms of the last advance
    double ShownSeconds = 0;  // the display clock in simulated seconds
    std::string TimeFormat;
    double Compression = 1;

    // The slots a lane has room for at its present size, and how many of its waiting jobs it
    // shows as faces: all while they fit, else one slot fewer, the last slot then holding the
    // "+k" of the others.
    std::int32_t LaneSlots(const TClassShape& Lane) const;
    std::int32_t FacesShown(const TClassShape& Lane) const;

    // The index in JobTokens of the first entry with that name; -1 if none.
    int FindToken(std::string_view JobName) const;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // The lanes and boxes scale to the new size and the tokens go back to their places.
    void resizeEvent(QResizeEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void CreateControls();
    void BuildLayout();
    // Places the lanes, boxes and their labels for the window's size, and the tokens in them.
    void PlaceLayout();
    void PlaceTokens();
    void PlaceFixedControls();
    void ShowQueueLen(TClassShape& Lane);
    // Shows the lane's first waiting tokens as faces and puts the others out of sight under its
    // "+k" marker, which it shows or hides.
    void ShowOverflow(TClassShape& Lane);
    void FreeLayout();
    void FreeTokens();
    void SetUpClock();
    void AdvanceClock();
    void Pace();
    // Waits while paused; true when the wait ended by Step.
    bool HoldWhilePaused();
    void ProcessMessages();
    void Frame(TJob* Job, const QRect& Before);
    void ShowArrival(TCustQueueObj& Record);
    void ShowStartProcess(TCustQueueObj& Record);
    void ShowDeparture(TCustQueueObj& Record);
    void ShowGiveUp(TCustQueueObj& Record);
    void LeaveRight(TJob* Job);
    // Brings a token out of sight under a lane's marker back into view where it stands.
    void StepOut(TJob* Job);

    TSim* FSim;
    TAniSeams FSeams;
    int FHandling = 0;             // > 0 while an event moves tokens
    bool FRebuildPending = false;  // a build was asked for during the handling
    bool FPlacePending = false;    // the window was resized during the handling
    bool FPaused = false;
    bool FStepAsked = false;
    bool FHolding = false;
    // The fixed controls at their designed places, and whether each goes with the server column
    // (to the right) and with the bottom edge when the window is resized.
    struct TFixedPlace {
        QWidget* Control;
        QPoint Designed;
        bool WithServers;
        bool WithBottom;
    };
    std::vector<TFixedPlace> FFixedPlaces;
    bool FShowActivation = false;   // the activation that follows a showing is still to come
    bool FActiveInProgram = false;  // the last of the program's windows to be active
};

// The program's one animation window; made at start-up after the main window and the dialogs.
extern TAniForm* AniForm;

// Makes AniForm. The caller keeps the window alive for the program's life and destroys it before
// the application object; AniForm is cleared when the window goes.
std::unique_ptr<TAniForm> CreateAniForm();
