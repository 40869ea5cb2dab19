// Placing the rows of the row dialogs: a label at the left and its field at a fixed position,
// both centred on one line, and the shared look of the drop-down lists and OK/Cancel buttons.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "case/RowDialogs.h"

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace DialogLayout {

// Puts Field at (FieldX, Y) with the given width and its label from LabelX up to the field,
// centred on the field's line (the label wraps when its text is longer than that room).
QLabel* PlaceRow(QDialog* Dialog, const QString& Caption, int LabelX, QWidget* Field, int FieldX,
                 int Y, int Width);

// A drop-down list that also accepts typing; what is typed stays out of the list.
QComboBox* NewEditableCombo(QWidget* Parent);

void LoadCombo(QComboBox* Box, const TComboText& From);
void StoreCombo(const QComboBox* Box, TComboText& To);

// The OK (default) and Cancel buttons, 75 x 25 each (wider where a translated caption needs it).
void PlaceOkCancel(QDialog* Dialog, QPushButton*& Ok, QPushButton*& Cancel, int OkX, int CancelX,
                   int Y);

// Places a dialog in the middle of the screen its parent stands on (not over the parent).
void CentreOnScreen(QWidget* Window);

QString Q(const std::string& Text);
std::string S(const QString& Text);

}  // namespace DialogLayout
