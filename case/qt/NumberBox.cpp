#include "case/qt/NumberBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "case/RowDialogs.h"
#include "platform/Prompts.h"

namespace {

// The character a key press types, as the key rule sees it; false for keys that type none
// (moving the cursor, Delete) and for the keys the dialog itself answers (Enter presses OK,
// Escape cancels, Tab moves on).
bool TypedCharacter(const QKeyEvent& Event, char32_t& Key) {
    switch (Event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return false;
        case Qt::Key_Backspace:
            Key = U'\b';
            return true;
        default:
            break;
    }
    const auto Mods = Event.modifiers();
    // Control with a letter types a control character (cut, copy, paste, select all...);
    // with Alt as well it is AltGr, which types ordinary characters.
    if ((Mods & Qt::ControlModifier) && !(Mods & Qt::AltModifier) && Event.key() >= Qt::Key_At &&
        Event.key() <= Qt::Key_Underscore) {
        Key = static_cast<char32_t>(Event.key() - Qt::Key_At);
        return true;
    }
    const auto Code = Event.text().toUcs4();
    if (Code.isEmpty()) return false;
    Key = Code.front();
    return true;
}

class TNumberKeyFilter final : public QObject {
public:
    explicit TNumberKeyFilter(QLineEdit* Edit) : QObject(Edit), FLast(Edit->text()) {
        // Text that arrives without a key press (Paste in the context menu, Shift+Insert, the
        // middle mouse button, a drop) goes through the same rule as typed characters.
        // A text the program sets (filling the dialog) clears the box's modified flag; only
        // the user's edits are checked.
        QObject::connect(Edit, &QLineEdit::textChanged, this, [this, Edit] {
            if (Edit->isModified()) Check(Edit);
            FLast = Edit->text();
        });
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* Edit = qobject_cast<QLineEdit*>(Watched);
        if (!Edit || Event->type() != QEvent::KeyPress) return false;
        char32_t Key = 0;
        if (!TypedCharacter(*static_cast<QKeyEvent*>(Event), Key)) return false;
        return !EdtKeyPress(Edit, Key);
    }

private:
    // The user's edit turned FLast into the box's text: the part put in is let through only
    // when the key rule would let each of its characters through, typed one after the other at
    // that place. Otherwise the box gets its text back, with the warning beep.
    void Check(QLineEdit* Edit) {
        const QString Now = Edit->text();
        const qsizetype Shorter = std::min(Now.size(), FLast.size());
        qsizetype Front = 0;
        while (Front < Shorter && Now[Front] == FLast[Front]) ++Front;
        qsizetype Back = 0;
        while (Back < Shorter - Front &&
               Now[Now.size() - 1 - Back] == FLast[FLast.size() - 1 - Back])
            ++Back;
        const QString Inserted = Now.mid(Front, Now.size() - Front - Back);
        if (Inserted.isEmpty()) return;  // only deleted
        QString Text = FLast.left(Front) + FLast.right(Back);
        qsizetype At = Front;
        for (const char32_t Key : Inserted.toUcs4()) {
            if (!NumberKeyPasses(Text.toStdString(), At == 0, Key)) {
                Prompts().Beep();
                const QString Kept = FLast;
                Edit->setText(Kept);
                Edit->setCursorPosition(static_cast<int>(Front));
                return;
            }
            const QString Typed = QString::fromUcs4(&Key, 1);
            Text.insert(At, Typed);
            At += Typed.size();
        }
    }

    QString FLast;  // the box's text before the user's latest edit
};

}  // namespace

bool EdtKeyPress(QLineEdit* Sender, char32_t Key) {
    // A typed character replaces the selection, so the selection's start is where it goes.
    const int Start =
        Sender->hasSelectedText() ? Sender->selectionStart() : Sender->cursorPosition();
    if (NumberKeyPasses(Sender->text().toStdString(), Start == 0, Key)) return true;
    Prompts().Beep();
    return false;
}

void EdtChange(QLineEdit* Sender) {
    if (Sender->text().isEmpty()) Sender->setText(QStringLiteral("0"));
}

void MakeNumberBox(QLineEdit* Edit) {
    Edit->installEventFilter(new TNumberKeyFilter(Edit));
    QObject::connect(Edit, &QLineEdit::textChanged, Edit, [Edit] { EdtChange(Edit); });
}
