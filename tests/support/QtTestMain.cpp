// GoogleTest main for the widget tests: one QApplication for the whole run. The tests run
// headless unless told otherwise; test discovery runs the programs at build time without the
// test environment, so the offscreen platform is also the default here.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
