#include "case/qt/CaseHistory.h"

#include <utility>

// One step: the case before and after it. The change has already been made when the step is
// pushed, so its first redo does nothing.
class TCaseStep final : public QUndoCommand {
public:
    TCaseStep(TCaseHistory& History, const QString& Text, TCaseState Before, TCaseState After,
              int MergeId)
        : QUndoCommand(Text),
          FHistory(History),
          FBefore(std::move(Before)),
          FAfter(std::move(After)),
          FMergeId(MergeId) {}

    void undo() override { FHistory.Apply(FBefore); }
    void redo() override {
        if (FDone) FHistory.Apply(FAfter);
        FDone = true;
    }
    int id() const override { return FMergeId; }
    bool mergeWith(const QUndoCommand* Other) override {
        const auto* Next = static_cast<const TCaseStep*>(Other);
        FAfter = Next->FAfter;
        // Typed back to where it began: no step at all.
        setObsolete(FBefore.SameCase(FAfter));
        return true;
    }

private:
    TCaseHistory& FHistory;
    TCaseState FBefore;
    TCaseState FAfter;
    int FMergeId;
    bool FDone = false;
};

TCaseHistory::TCaseHistory(ICaseStateHolder& Holder) : FHolder(Holder) {}

void TCaseHistory::Restart(bool Saved) {
    FStack.clear();
    if (!Saved) FStack.resetClean();
    FLast = FHolder.CaseState();
}

void TCaseHistory::Begin() { FLast = FHolder.CaseState(); }

void TCaseHistory::RecordEdit(const QString& Text, bool Marked) {
    TCaseState After = FHolder.CaseState();
    After.ShareTables(FLast);
    if (!Marked && After.SameCase(FLast)) {
        FLast = std::move(After);
        return;
    }
    Push(Text, std::move(FLast), std::move(After), -1);
}

void TCaseHistory::RecordBox(TCaseState::TBox Box, const QString& Text) {
    if (FRestoring) return;
    TCaseState After = FHolder.CaseState();
    After.ShareTables(FLast);
    // Only this box has changed since the last record (the tables change through the commands,
    // which record their own steps); the rest of the state is taken as it is now, so that a
    // change made without a record is never undone by this step.
    TCaseState Before = After;
    Before.Boxes[Box] = FLast.Boxes[Box];
    if (Before.SameCase(After)) return;
    Push(Text, std::move(Before), std::move(After), static_cast<int>(Box));
}

void TCaseHistory::Push(const QString& Text, TCaseState Before, TCaseState After, int MergeId) {
    FLast = After;
    FStack.push(new TCaseStep(*this, Text, std::move(Before), std::move(After), MergeId));
}

void TCaseHistory::Apply(const TCaseState& State) {
    // Called from within the undo stack, which must not see an exception: RestoreCase raises
    // none.
    FRestoring = true;
    FHolder.RestoreCase(State);
    FRestoring = false;
    FLast = State;
}
