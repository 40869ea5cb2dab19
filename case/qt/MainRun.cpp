// The Run command: build the model from the tables, check it, run it (with or without the
// animation window) and show the results.
#include "case/RunCheck.h"
#include "case/StudySettings.h"
#include "case/qt/MainUnit.h"
#include "platform/Prompts.h"
#include "platform/qt/UiHelpers.h"
#include "results/qt/ResultPages.h"
#include "session/RunSession.h"

void TForm1::RunBtnClick() {
    // The engine is not re-entrant: during an animated run the button can be pressed again.
    if (!Idle()) return;
    if (const std::string Refusal = FSession->Prepare(CustTable, ServerTable, UnitsIndex());
        !Refusal.empty()) {
        Prompts().Message(Refusal);
        return;
    }
    // "8 hours" or "abc" would run for 8 or for nothing, and look like a run that went well.
    // The case page, with the run length box, is where it is put right.
    if (const std::string Refusal = RunLengthRefusal(RunTimeEdt->text().toStdString());
        !Refusal.empty()) {
        ShowPage(CaseSheet);
        return Prompts().Message(Refusal);
    }
    // The detail list is always shown.
    FSession->KeepDetails = true;
    const double RunLength = ReadRunLength(RunTimeEdt->text().toStdString());
    if (const std::string Refusal = FSession->CheckRunLength(CustTable, RunLength);
        !Refusal.empty())
        return Prompts().Message(Refusal);
    TStudySettings Study;
    if (const std::string Refusal = ReadStudySettings(SeedEdt->text().toStdString(),
                                                      ReplicationsBox->currentText().toStdString(),
                                                      WarmUpEdt->text().toStdString(), Study);
        !Refusal.empty())
        return Prompts().Message(Refusal);
    if (const std::string Refusal = WarmUpRefusal(Study.WarmUp, RunLength, "the Warm-up box");
        !Refusal.empty())
        return Prompts().Message(Refusal);
    FSession->WarmUp = Study.WarmUp;

    TWaitCursor Hourglass;
    // A seed typed in the box holds for this run only; an empty box goes back to the clock (or
    // to a seed that a test fixed for the engine).
    if (Study.Seed) {
        TheSim.FixedSeed = Study.Seed;
        FSeedFromBox = true;
    } else if (FSeedFromBox) {
        TheSim.FixedSeed.reset();
        FSeedFromBox = false;
    }
    const bool Animate = AnimateBox->isChecked() && FAnimation;
    if (Animate) {
        TheSim.OnEvent = FAnimation->Observer();
        FAnimation->ShowWindow();
    } else {
        TheSim.OnEvent = nullptr;
    }

    try {
        FSession->Run(RunLength);
    } catch (...) {
        Hourglass.Restore();
        if (FAnimation) FAnimation->HideWindow();
        throw;
    }

    Hourglass.Restore();
    if (FAnimation) FAnimation->HideWindow();
    // The seed used stands in the empty box, so that the run can be repeated.
    SeedEdt->setPlaceholderText(Study.Seed ? QString() : QString::number(TheSim.LastSeed));
    // Hiding the animation window gives the activation back to this window; do its work now,
    // so that the page chosen below is the one that stays in front.
    if (Animate && FAnimationWasActive) {
        FAnimationWasActive = false;
        FormActivate();
    }

    if (TheSim.EndTime > 0) {
        FResults->ShowResults(FSession->Statistics());
        ShowPage(SummarySheet);
    } else {
        ShowPage(CaseSheet);
    }

    // The user closed the window during the run; now that the model is free, close for real
    // (with the question about unsaved changes).
    if (FCloseAfterRun) {
        FCloseAfterRun = false;
        close();
    }
}
