#include "case/qt/DialogLayout.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace DialogLayout {

QString Q(const std::string& Text) { return QString::fromStdString(Text); }
std::string S(const QString& Text) { return Text.toStdString(); }

namespace {

// Breaks a caption into lines of at most Room pixels, at blanks only (a word such as "give-up"
// stays whole).
QString WrapAtBlanks(const QString& Caption, const QFontMetrics& Metrics, int Room) {
    QStringList Lines;
    for (const QString& Word : Caption.split(' ', Qt::SkipEmptyParts)) {
        if (!Lines.isEmpty() && Metrics.horizontalAdvance(Lines.back() + ' ' + Word) <= Room)
            Lines.back() += ' ' + Word;
        else
            Lines.push_back(Word);
    }
    return Lines.join('\n');
}

}  // namespace

QLabel* PlaceRow(QDialog* Dialog, const QString& Caption, int LabelX, QWidget* Field, int FieldX,
                 int Y, int Width) {
    const int Height = Field->sizeHint().height();
    Field->setGeometry(FieldX, Y, Width, Height);
    auto* Label = new QLabel(Dialog);
    const int Room = FieldX - LabelX - 6;
    const QFontMetrics Metrics = Label->fontMetrics();
    Label->setText(Metrics.horizontalAdvance(Caption) <= Room
                       ? Caption
                       : WrapAtBlanks(Caption, Metrics, Room));
    Label->setBuddy(Field);
    const QSize Needed = Label->sizeHint();
    const int LabelHeight = std::max(Height, Needed.height());
    Label->setGeometry(LabelX, Y + (Height - LabelHeight) / 2, std::max(Room, Needed.width()),
                       LabelHeight);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return Label;
}

namespace {

// An editable drop-down keeps Enter and Escape for itself even with its list closed; in a
// dialog they belong to the dialog (OK and Cancel), as they do in every other field.
class TDialogKeysFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        auto* Box = qobject_cast<QComboBox*>(parent());
        if (Event->type() != QEvent::KeyPress || !Box || Box->view()->isVisible()) return false;
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key != Qt::Key_Return && Key != Qt::Key_Enter && Key != Qt::Key_Escape) return false;
        QCoreApplication::sendEvent(Box->window(), Event);
        return true;
    }
};

}  // namespace

QComboBox* NewEditableCombo(QWidget* Parent) {
    auto* Box = new QComboBox(Parent);
    Box->setEditable(true);
    Box->setInsertPolicy(QComboBox::NoInsert);
    // The keys reach the drop-down's own edit field first, then the drop-down.
    auto* Filter = new TDialogKeysFilter(Box);
    Box->installEventFilter(Filter);
    Box->lineEdit()->installEventFilter(Filter);
    return Box;
}

void LoadCombo(QComboBox* Box, const TComboText& From) {
    Box->clear();
    for (const auto& Item : From.Items) Box->addItem(Q(Item));
    const int Index = Box->findText(Q(From.Text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    Box->setCurrentIndex(Index);
    if (Index < 0) Box->setEditText(Q(From.Text));
}

void StoreCombo(const QComboBox* Box, TComboText& To) {
    To.Items.clear();
    for (int I = 0; I < Box->count(); ++I) To.Items.push_back(S(Box->itemText(I)));
    To.Text = S(Box->currentText());
}

void PlaceOkCancel(QDialog* Dialog, QPushButton*& Ok, QPushButton*& Cancel, int OkX, int CancelX,
                   int Y) {
    Ok = new QPushButton(Dialog->style()->standardIcon(QStyle::SP_DialogOkButton),
                         QCoreApplication::translate("DialogLayout", "OK"), Dialog);
    Cancel = new QPushButton(Dialog->style()->standardIcon(QStyle::SP_DialogCancelButton),
                             QCoreApplication::translate("DialogLayout", "Cancel"), Dialog);
    // Wider where a translated caption needs it ("Abbrechen" with its icon). Measured from the
    // caption itself: the style's size hint has a least width of its own, above the design's.
    for (auto [Button, X] : {std::pair{Ok, OkX}, std::pair{Cancel, CancelX}}) {
        const QStyle& Style = *Button->style();
        const int Needed = Button->fontMetrics().horizontalAdvance(Button->text()) +
                           Button->iconSize().width() + 4 +
                           2 * Style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, Button) +
                           2 * Style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Button);
        Button->setGeometry(X, Y, std::max(75, Needed), 25);
    }
    // OK is the default; Enter on a focused Cancel still presses Cancel, as with any button.
    Ok->setDefault(true);
    QObject::connect(Ok, &QPushButton::clicked, Dialog, &QDialog::accept);
    QObject::connect(Cancel, &QPushButton::clicked, Dialog, &QDialog::reject);
}

void CentreOnScreen(QWidget* Window) {
    const QWidget* Parent = Window->parentWidget();
    QScreen* Screen = Parent ? Parent->screen() : QGuiApplication::primaryScreen();
    if (!Screen) return;
    // Once moved by the program, the dialog is no longer placed over its parent by Qt.
    Window->move(Screen->availableGeometry().center() - Window->rect().center());
}

}  // namespace DialogLayout
