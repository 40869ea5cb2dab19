// The case's edit history for Undo and Redo. Every change to the case is one step on a
// QUndoStack that holds the case as it stood before and after the change: the tables are a few
// dozen rows, so whole states are cheap, and restoring a whole state gives back exactly what was
// there (the file saved after an undo is the file saved before the change, byte for byte).
//
// The edits themselves stay where they are (the table commands, the text boxes); the history
// only records what they did. Typing in one box is one step until another change comes between,
// and typing a box back to its text at the step's start drops the step.
#pragma once

#include <QString>
#include <QUndoStack>
#include <array>
#include <memory>
#include <string>
#include <vector>

// The parts of the case the user edits. The time unit is left out: choosing one is no change
// of the case to be saved or undone.
struct TCaseState {
    enum TBox { Description, RunTime, Seed, Replications, WarmUp, BoxCount };
    using TRows = std::vector<std::vector<std::string>>;
    // Shared between the states of consecutive steps where a step leaves a table as it was, so
    // that typing in a box on a case of many lines keeps no copies of its tables.
    std::shared_ptr<const TRows> Classes = std::make_shared<const TRows>();
    std::shared_ptr<const TRows> Servers = std::make_shared<const TRows>();
    std::array<std::string, BoxCount> Boxes;
    // Where the selection stood, so that an undone edit is shown where it was made. Not part of
    // the case: two states that differ only here are the same case.
    int ClassRow = -1;
    int ServerRow = -1;

    bool SameCase(const TCaseState& Other) const {
        return SameRows(Classes, Other.Classes) && SameRows(Servers, Other.Servers) &&
               Boxes == Other.Boxes;
    }
    // Takes the tables of Other where they hold the same rows.
    void ShareTables(const TCaseState& Other) {
        if (SameRows(Classes, Other.Classes)) Classes = Other.Classes;
        if (SameRows(Servers, Other.Servers)) Servers = Other.Servers;
    }

private:
    static bool SameRows(const std::shared_ptr<const TRows>& A,
                         const std::shared_ptr<const TRows>& B) {
        return A == B || *A == *B;
    }
};

// What the history needs from the window that holds the case.
class ICaseStateHolder {
public:
    virtual ~ICaseStateHolder() = default;
    virtual TCaseState CaseState() const = 0;
    // Raises nothing: it is called from within the undo stack.
    virtual void RestoreCase(const TCaseState& State) = 0;
};

class TCaseHistory {
public:
    explicit TCaseHistory(ICaseStateHolder& Holder);

    QUndoStack& Stack() { return FStack; }

    // The case as it stands now begins a new history with nothing to undo: a case just read
    // (Saved: it equals its file) or a new one (never saved, so it is never in the clean state
    // until it is).
    void Restart(bool Saved);
    // Before a table command: the state it starts from.
    void Begin();
    // After a table command: its change becomes one step. Marked: the command counts as a change
    // even where it left every cell as it was (the row dialogs' OK, a line moved past its twin).
    void RecordEdit(const QString& Text, bool Marked);
    // After the text of a box changed; consecutive changes of one box make one step.
    void RecordBox(TCaseState::TBox Box, const QString& Text);
    // The case is written to its file as it now stands.
    void MarkSaved() { FStack.setClean(); }
    // True while a step is undone or redone: the changes that makes are no new steps.
    bool Restoring() const { return FRestoring; }

private:
    friend class TCaseStep;
    void Apply(const TCaseState& State);
    void Push(const QString& Text, TCaseState Before, TCaseState After, int MergeId);

    ICaseStateHolder& FHolder;
    QUndoStack FStack;
    TCaseState FLast;  // the case as the last step (or the start) left it
    bool FRestoring = false;
};
