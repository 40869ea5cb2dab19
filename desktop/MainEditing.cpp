// The Edit menu and the case's edit history: every change to the case (a row dialog's OK, an
// entry added or deleted, a server line moved, typing in the description, run length and study
// boxes) is one step that Undo takes back and Redo makes again. The title's modified marker
// follows the history: undone back to the state last saved, the case has no unsaved changes.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "case/BuildModel.h"
#include "desktop/MainUnit.h"
#include "platform/qt/Guarded.h"

namespace {

QList<QKeySequence> UndoKeys() {
    QList<QKeySequence> Keys = QKeySequence::keyBindings(QKeySequence::Undo);
    if (!Keys.contains(QKeySequence(QStringLiteral("Ctrl+Z"))))
        Keys << QKeySequence(QStringLiteral("Ctrl+Z"));
    return Keys;
}

// Both keys that the desktops use for Redo, whichever the platform's scheme names.
QList<QKeySequence> RedoKeys() {
    QList<QKeySequence> Keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const char* Key : {"Ctrl+Shift+Z", "Ctrl+Y"})
        if (!Keys.contains(QKeySequence(QString::fromLatin1(Key))))
            Keys << QKeySequence(QString::fromLatin1(Key));
    return Keys;
}

bool IsUndoOrRedoKey(const QKeyEvent& Key) {
    const QKeySequence Pressed(Key.keyCombination());
    return UndoKeys().contains(Pressed) || RedoKeys().contains(Pressed);
}

// The text boxes keep an undo history of their own, which would take Ctrl+Z while they have
// the focus and leave the case's history out of reach; the case's history is the one history,
// so the keys go past them to the window's Undo and Redo.
class TUndoKeysToWindow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::ShortcutOverride &&
            IsUndoOrRedoKey(*static_cast<QKeyEvent*>(Event))) {
            Event->ignore();
            return true;
        }
        return QObject::eventFilter(Watched, Event);
    }
};

}  // namespace

void TForm1::CreateEditMenu() {
    FHistory = std::make_unique<TCaseHistory>(static_cast<ICaseStateHolder&>(*this));
    QUndoStack& Stack = FHistory->Stack();

    Undo1 = new QAction(tr("&Undo"), this);
    Undo1->setShortcuts(UndoKeys());
    Redo1 = new QAction(tr("&Redo"), this);
    Redo1->setShortcuts(RedoKeys());
    connect(Undo1, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (Idle()) FHistory->Stack().undo();
        });
    });
    connect(Redo1, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (Idle()) FHistory->Stack().redo();
        });
    });
    // Copy acts on the control with the focus, as its own Ctrl+C does (a table copies its
    // selected rows); the menu item only shows the key, which stays the control's.
    Copy1 = new QAction(tr("&Copy"), this);
    Copy1->setShortcut(QKeySequence::Copy);
    Copy1->setShortcutContext(Qt::WidgetShortcut);
    connect(Copy1, &QAction::triggered, this, [] {
        QWidget* Focus = QApplication::focusWidget();
        if (!Focus) return;
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QCoreApplication::sendEvent(Focus, &Press);
        QKeyEvent Release(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier);
        QCoreApplication::sendEvent(Focus, &Release);
    });

    QMenu* Edit = menuBar()->addMenu(tr("&Edit"));
    Edit->addAction(Undo1);
    Edit->addAction(Redo1);
    Edit->addSeparator();
    Edit->addAction(Copy1);

    connect(&Stack, &QUndoStack::canUndoChanged, this, [this] { UpdateUndoActions(); });
    connect(&Stack, &QUndoStack::canRedoChanged, this, [this] { UpdateUndoActions(); });
    connect(&Stack, &QUndoStack::undoTextChanged, this, [this] { UpdateUndoActions(); });
    connect(&Stack, &QUndoStack::redoTextChanged, this, [this] { UpdateUndoActions(); });
    connect(this, &TForm1::RunActiveChanged, this, [this](bool Active) {
        FUndoHeld = Active;
        UpdateUndoActions();
    });
    // The marker in the title is the history's clean state: set by every step away from the
    // state last saved or opened, cleared by coming back to it.
    connect(&Stack, &QUndoStack::indexChanged, this,
            [this] { Modified = !FHistory->Stack().isClean(); });
    connect(&Stack, &QUndoStack::cleanChanged, this, [this](bool Clean) { Modified = !Clean; });
    UpdateUndoActions();
}

void TForm1::UpdateUndoActions() {
    const QUndoStack& Stack = FHistory->Stack();
    const bool MayEdit = !FUndoHeld;
    Undo1->setEnabled(MayEdit && Stack.canUndo());
    Redo1->setEnabled(MayEdit && Stack.canRedo());
    Undo1->setText(Stack.canUndo() ? tr("&Undo %1").arg(Stack.undoText()) : tr("&Undo"));
    Redo1->setText(Stack.canRedo() ? tr("&Redo %1").arg(Stack.redoText()) : tr("&Redo"));
}

QUndoStack& TForm1::UndoStack() const { return FHistory->Stack(); }

void TForm1::WatchCaseBoxes() {
    auto* Filter = new TUndoKeysToWindow(this);
    Memo1->setUndoRedoEnabled(false);
    for (QObject* Box : std::initializer_list<QObject*>{Memo1, RunTimeEdt, SeedEdt, ReplicationsBox,
                                                        ReplicationsBox->lineEdit(), WarmUpEdt})
        Box->installEventFilter(Filter);
    connect(Memo1, &QPlainTextEdit::textChanged, this,
            [this] { BoxChanged(TCaseState::Description, tr("Edit description")); });
    connect(RunTimeEdt, &QLineEdit::textChanged, this,
            [this] { BoxChanged(TCaseState::RunTime, tr("Edit run length")); });
    connect(SeedEdt, &QLineEdit::textChanged, this,
            [this] { BoxChanged(TCaseState::Seed, tr("Edit seed")); });
    connect(ReplicationsBox, &QComboBox::currentTextChanged, this,
            [this] { BoxChanged(TCaseState::Replications, tr("Edit replications")); });
    connect(WarmUpEdt, &QLineEdit::textChanged, this,
            [this] { BoxChanged(TCaseState::WarmUp, tr("Edit warm-up")); });
}

void TForm1::BoxChanged(TCaseState::TBox Box, const QString& Text) {
    if (FHistory->Restoring()) return;
    // A change of the text, typed or set by the program, is a change of the case.
    Modified = true;
    FHistory->RecordBox(Box, Text);
}

void TForm1::SetModified() {
    FEditMarked = true;
    Modified = true;
}

void TForm1::RecordedEdit(const QString& Text, const std::function<void()>& Command) {
    FEditMarked = false;
    FHistory->Begin();
    try {
        Command();
    } catch (...) {
        // A failed rebuild after the change leaves the change made: it is a step like any.
        FHistory->RecordEdit(Text, FEditMarked);
        throw;
    }
    FHistory->RecordEdit(Text, FEditMarked);
}

QString TForm1::RowEditText(TCaseGrid Which, int Key) const {
    const TStringTable& Table = Which == TCaseGrid::Cust ? CustTable : ServerTable;
    const int Row = CurrentRow(Which);
    // Whole phrases: other languages put the verb elsewhere.
    const bool Cust = Which == TCaseGrid::Cust;
    switch (Key) {
        case VK_INSERT:
            return Cust ? tr("Add class") : tr("Add server line");
        case VK_DELETE:
            return Cust ? tr("Delete class") : tr("Delete server line");
        default:
            if (Row >= Table.FixedRows() && Table.IsEntry(Row))
                return Cust ? tr("Edit class") : tr("Edit server line");
            return Cust ? tr("Add class") : tr("Add server line");
    }
}

namespace {

std::shared_ptr<const TCaseState::TRows> RowsOf(const TStringTable& Table) {
    TCaseState::TRows Rows;
    Rows.reserve(static_cast<std::size_t>(Table.RowCount()));
    for (int Row = 0; Row < Table.RowCount(); ++Row) Rows.push_back(Table.Row(Row));
    return std::make_shared<const TCaseState::TRows>(std::move(Rows));
}

void RestoreRows(TStringTable& Table, const std::vector<std::vector<std::string>>& Rows) {
    Table.SetRowCount(static_cast<int>(Rows.size()));
    for (int Row = 0; Row < Table.RowCount(); ++Row)
        if (Table.Row(Row) != Rows[static_cast<std::size_t>(Row)])
            Table.SetRow(Row, Rows[static_cast<std::size_t>(Row)]);
}

void SetBoxText(QLineEdit& Box, const std::string& Text) {
    const QString New = QString::fromStdString(Text);
    if (Box.text() != New) Box.setText(New);
}

}  // namespace

TCaseState TForm1::CaseState() const {
    TCaseState State;
    State.Classes = RowsOf(CustTable);
    State.Servers = RowsOf(ServerTable);
    State.Boxes[TCaseState::Description] = Memo1->toPlainText().toStdString();
    State.Boxes[TCaseState::RunTime] = RunTimeEdt->text().toStdString();
    State.Boxes[TCaseState::Seed] = SeedEdt->text().toStdString();
    State.Boxes[TCaseState::Replications] = ReplicationsBox->currentText().toStdString();
    State.Boxes[TCaseState::WarmUp] = WarmUpEdt->text().toStdString();
    State.ClassRow = Custgrid->Row();
    State.ServerRow = Servergrid->Row();
    return State;
}

void TForm1::RestoreCase(const TCaseState& State) {
    RestoreRows(CustTable, *State.Classes);
    RestoreRows(ServerTable, *State.Servers);
    const QString Description = QString::fromStdString(State.Boxes[TCaseState::Description]);
    if (const QString Now = Memo1->toPlainText(); Now != Description) {
        // The cursor goes to where the texts part, which is where the undone typing was.
        qsizetype Common = 0;
        while (Common < Now.size() && Common < Description.size() &&
               Now[Common] == Description[Common])
            ++Common;
        Memo1->setPlainText(Description);
        QTextCursor Cursor = Memo1->textCursor();
        Cursor.setPosition(static_cast<int>(Common));
        Memo1->setTextCursor(Cursor);
    }
    SetBoxText(*RunTimeEdt, State.Boxes[TCaseState::RunTime]);
    SetBoxText(*SeedEdt, State.Boxes[TCaseState::Seed]);
    const QString Replications = QString::fromStdString(State.Boxes[TCaseState::Replications]);
    if (ReplicationsBox->currentText() != Replications)
        ReplicationsBox->setCurrentText(Replications);
    SetBoxText(*WarmUpEdt, State.Boxes[TCaseState::WarmUp]);
    // The selection goes back to where the step was made; a table whose row is already there
    // is left alone, so that no row gets selected that was not.
    for (auto [Grid, Row] :
         {std::pair{Custgrid, State.ClassRow}, std::pair{Servergrid, State.ServerRow}})
        if (Row >= Grid->FixedRows() && Row < Grid->RowCount() && Grid->Row() != Row)
            Grid->SetRow(Row);
    // The dialogs read the model (the last server's cost rate); a cell that does not convert is
    // reported by the next command that needs the model, as after any edit.
    try {
        BuildModel();
    } catch (const std::exception&) {
    }
}
