// Program start-up: the engine object exists before any window (it is a global of the engine);
// then the main window, the class dialog, the server dialog and the animation window are made,
// in that order, and the message loop runs until the main window closes.
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "animation/UAnimate.h"
#include "app/CommandLine.h"
#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"
#include "case/qt/RowDialogsQt.h"
#include "desktop/MainUnit.h"
#include "desktop/RunAnimation.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/qt/LocaleSettings.h"
#include "platform/qt/QtPrompts.h"
#include "platform/qt/Translations.h"
#include "platform/qt/UiHelpers.h"

namespace {

// Where no display can be opened, the toolkit reports a platform plugin failure and aborts. That
// failure is taken here and told as one sentence with the way out; the toolkit's own messages
// of the start-up are held back meanwhile and passed on once the start has worked.
std::vector<std::string> HeldMessages;

void StartUpMessage(QtMsgType Type, const QMessageLogContext&, const QString& Text) {
    if (Type == QtFatalMsg && Text.contains(QStringLiteral("platform plugin"))) {
        std::fputs(
            "waitline: no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?); to run a "
            "case without a window, use waitline-run CASE.sim instead.\n",
            stderr);
        std::_Exit(1);
    }
    HeldMessages.push_back(Text.toStdString());
    if (Type == QtFatalMsg) {
        for (const std::string& Held : HeldMessages) std::fprintf(stderr, "%s\n", Held.c_str());
        std::abort();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit the system would kill the program in the middle of a save, with the
    // unsaved work; ignored, the write fails with "File too large" and the save says so.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const auto Answered = AnswerWithoutWindow(argc, argv, std::cout)) return *Answered;
    qInstallMessageHandler(StartUpMessage);
    QApplication App(argc, argv);
    qInstallMessageHandler(nullptr);
    for (const std::string& Held : HeldMessages) std::fprintf(stderr, "%s\n", Held.c_str());
    HeldMessages.clear();
    // The toolkit sets the C library's locale from the environment; numbers printed through it
    // must keep the point, since the regional separators come from FormatSettings alone.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Waitline"));
    // The installed desktop entry and icon: window managers match the window to them.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.waitline.Waitline"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.waitline.Waitline")));
    FormatSettings = FormatSettingsOf(QLocale());
    // The texts in the system's language (LANG, LANGUAGE), the core's too; English has none to
    // put up. Before any window, which takes its texts as it is made.
    if (!InstallLanguage(QLocale::system()).isEmpty()) SetTranslator(&TranslateFromQt);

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

    // A screen too small for a window's designed size (large text, a high scale factor) gets
    // the window as large as fits.
    FitToScreen(*Animation);
    MainWindow.RestorePlace();
    MainWindow.show();
    // "waitline CASE.sim" opens that case (the file manager starts the program so).
    QStringList Arguments = QApplication::arguments().mid(1);
    if (!Arguments.isEmpty() && Arguments.front() == QStringLiteral("--")) Arguments.removeFirst();
    MainWindow.OpenFromCommandLine(Arguments);
    const int Result = App.exec();
    MainWindow.SetRowDialogs(nullptr);
    MainWindow.SetAnimation(nullptr);
    SetPrompts(nullptr);
    SetTranslator(nullptr);
    return Result;
}
