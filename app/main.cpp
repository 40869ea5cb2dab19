// Program start-up: the engine object exists before any window (it is a global of the engine);
// then the main window, the class dialog, the server dialog and the animation window are made,
// in that order, and the message loop runs until the main window closes.
#include <QApplication>
#include <QLocale>

#include "animation/UAnimate.h"
#include "case/qt/MainUnit.h"
#include "case/qt/RunAnimation.h"
#include "platform/FormatSettings.h"
#include "platform/qt/LocaleSettings.h"
#include "platform/qt/QtPrompts.h"

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Waitline"));
    FormatSettings = FormatSettingsOf(QLocale());

    TQtPrompts QtPrompts;
    SetPrompts(&QtPrompts);

    TForm1 MainWindow;
    QtPrompts.SetParent(&MainWindow);
    std::unique_ptr<TAniForm> Animation = CreateAniForm();
    Animation->TimeUnitIndex = [&MainWindow] { return MainWindow.UnitsIndex(); };
    TAniRunAnimation RunAnimation(*Animation);
    MainWindow.SetAnimation(&RunAnimation);

    MainWindow.show();
    const int Result = App.exec();
    MainWindow.SetAnimation(nullptr);
    SetPrompts(nullptr);
    return Result;
}
