// GoogleTest main for the widget tests: one QApplication for the whole run. The tests run
// headless unless told otherwise and never touch the user's settings; test discovery runs the
// programs at build time without the test environment, so the offscreen platform is also the
// default here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    // The program keeps a list of recent cases in the user's settings; the tests keep theirs in
    // a folder of their own.
    QTemporaryDir Settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
