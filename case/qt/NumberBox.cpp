#include "case/qt/NumberBox.h"

#include <QKeyEvent>
#include <QLineEdit>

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
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* Edit = qobject_cast<QLineEdit*>(Watched);
        if (!Edit || Event->type() != QEvent::KeyPress) return false;
        char32_t Key = 0;
        if (!TypedCharacter(*static_cast<QKeyEvent*>(Event), Key)) return false;
        return !EdtKeyPress(Edit, Key);
    }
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
