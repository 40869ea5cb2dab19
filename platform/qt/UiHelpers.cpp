/*
 * Fits fonts and windows to the room the machine gives them, and wraps a few Qt calls for event
 * handling, tooltips, sleeping and the wait cursor. The functions work on the widget passed in and
 * keep nothing between calls. Only the cursor object holds state, a flag that pairs its one
 * override with one restore.
 */
#include "platform/qt/UiHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFontInfo>
#include <QRadioButton>
#include <QScreen>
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
    // The size really in use: a font set in points reports -1 as its own pixel size.
    int Pixels = QFontInfo(Font).pixelSize();
    // From 10 pixels it tries 9, then 8, and stays at 8 even if the contents are still too wide.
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
    // Qt stacks override cursors, so a second restore would take off another holder's.
    if (!FActive) return;
    FActive = false;
    QGuiApplication::restoreOverrideCursor();
}

void FitToScreen(QWidget& Window) {
    const QScreen* Screen = Window.screen() ? Window.screen() : QGuiApplication::primaryScreen();
    if (!Screen) return;
    const QRect Area = Screen->availableGeometry();
    // The window manager's frame is not known before the window is shown; this leaves room for
    // a title bar and borders of the usual sizes.
    const QSize Frame(8, 32);
    const QSize Room = Area.size() - Frame;
    QSize Wanted = Window.size();
    const int Bar = Window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (Wanted.height() > Room.height()) Wanted.rwidth() += Bar;
    // Tests the width already grown by the first bar: with room 1000x700 and a bar of 16, 990x800
    // becomes 1006x816, then is cut to 1000x700.
    if (Wanted.width() > Room.width()) Wanted.rheight() += Bar;
    // The minimum size is applied last, so it wins over the room.
    Window.resize(Wanted.boundedTo(Room).expandedTo(Window.minimumSize()));
    const QPoint Centre =
        Area.center() - QPoint(Window.width() / 2, (Window.height() + Frame.height()) / 2);
    Window.move(std::max(Area.left(), Centre.x()), std::max(Area.top(), Centre.y()));
}
