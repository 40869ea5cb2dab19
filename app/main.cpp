// Program start-up: the engine object exists before any window (it is a global of the engine);
// then the main window, the class dialog, the server dialog and the animation window are made,
// in that order, and the message loop runs until the main window closes.
#include <QApplication>
#include <QLocale>
#include <clocale>
#include <csignal>

#include "animation/UAnimate.h"
#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"
#include "case/qt/MainUnit.h"
#include "case/qt/RowDialogsQt.h"
#include "case/qt/RunAnimation.h"
#include "platform/FormatSettings.h"
#include "platform/qt/LocaleSettings.h"
#include "platform/qt/QtPrompts.h"

int main(int argc, char** argv) {
    // Past a file-size limit the system would kill the program in the middle of a save, with the
    // unsaved work; ignored, the write fails with "File too large" and the save says so.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication App(argc, argv);
    // The toolkit sets the C library's locale from the environment; numbers printed through it
    // must keep the point, since the regional separators come from FormatSettings alone.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Waitline"));
    FormatSettings = FormatSettingsOf(QLocale());

    TQtPrompts QtPrompts;
    SetPrompts(&QtPrompts);

    TForm1 MainWindow;
    QtPrompts.SetParent(&MainWindow);
    TDefClassForm ClassForm(&MainWindow);
    TDefServerForm ServerForm(&MainWindow);
    std::unique_ptr<TAniForm> Animation = CreateAniForm();
    Animation->TimeUnitIndex = [&MainWindow] { return MainWindow.UnitsIndex(); };

    TQtRowDialogs RowDialogs(ClassForm, ServerForm);
    TAniRunAnimation RunAnimation(*Animation);
    MainWindow.SetRowDialogs(&RowDialogs);
    MainWindow.SetAnimation(&RunAnimation);

    MainWindow.show();
    const int Result = App.exec();
    MainWindow.SetRowDialogs(nullptr);
    MainWindow.SetAnimation(nullptr);
    SetPrompts(nullptr);
    return Result;
}
