#include "platform/qt/UiHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFontInfo>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QThread>

void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

QString PlainTip(const QString& Text) {
    // A text Qt would show as it stands keeps its exact form.
    return Qt::mightBeRichText(Text) ? Qt::convertFromPlainText(Text, Qt::WhiteSpaceNormal) : Text;
}

void SleepMs(int Milliseconds) {
    if (Milliseconds > 0) QThread::msleep(static_cast<unsigned long>(Milliseconds));
}

bool FitFontToWidth(QWidget& Widget, int Width, const std::function<int(const QWidget&)>& Needed) {
    constexpr int MinPixels = 8;
    const auto Measure = [&] { return Needed ? Needed(Widget) : Widget.sizeHint().width(); };
    QFont Font = Widget.font();
    int Pixels = QFontInfo(Font).pixelSize();
    while (Measure() > Width && Pixels > MinPixels) {
        Font.setPixelSize(--Pixels);
        Widget.setFont(Font);
    }
    return Measure() <= Width;
}

int ButtonTextRight(const QWidget& Button) {
    const auto* Check = qobject_cast<const QAbstractButton*>(&Button);
    if (!Check) return Button.sizeHint().width();
    const bool Radio = qobject_cast<const QRadioButton*>(&Button) != nullptr;
    QStyleOptionButton Option;
    Option.initFrom(&Button);
    Option.text = Check->text();
    Option.rect = QRect(QPoint(), Button.sizeHint());
    const QRect Contents = Button.style()->subElementRect(
        Radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &Option, &Button);
    return Contents.left() + Button.fontMetrics().horizontalAdvance(Check->text());
}

TWaitCursor::TWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TWaitCursor::~TWaitCursor() { Restore(); }

void TWaitCursor::Restore() {
    if (!FActive) return;
    FActive = false;
    QGuiApplication::restoreOverrideCursor();
}
