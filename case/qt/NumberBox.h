// The number boxes of the row dialogs: a one-line text box that lets only a number's characters
// through, typed or pasted (refusing the rest with the warning beep), and never stays empty.
#pragma once

#include <QChar>

class QLineEdit;

// Installs the key rule (for typed keys and for text pasted or dropped in) and the empty-box
// rule on Edit.
void MakeNumberBox(QLineEdit* Edit);

// The key rule for one typed character: true when it passes; otherwise the caller drops it, and
// the beep has been played.
bool EdtKeyPress(QLineEdit* Sender, char32_t Key);

// The empty-box rule: an empty text becomes "0" at once.
void EdtChange(QLineEdit* Sender);
