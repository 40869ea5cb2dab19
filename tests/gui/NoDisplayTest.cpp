// The desktop program started where no display can be opened: one sentence with the way out,
// instead of the toolkit's plugin report and an abort.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

TEST(NoDisplay, TheProgramSaysSoInOneSentenceAndPointsToTheBatchRunner) {
    for (const char* Display : {"", ":97"}) {
        QProcess Program;
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.remove("WAYLAND_DISPLAY");
        Env.insert("QT_QPA_PLATFORM", "xcb");
        if (*Display)
            Env.insert("DISPLAY", Display);  // a display that nothing serves
        else
            Env.remove("DISPLAY");
        Program.setProcessEnvironment(Env);
        Program.start(QStringLiteral(WAITLINE_PROGRAM), {});
        ASSERT_TRUE(Program.waitForFinished(30000));
        EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit) << "display " << Display;
        EXPECT_EQ(Program.exitCode(), 1);
        const QString Said = QString::fromLocal8Bit(Program.readAllStandardError());
        EXPECT_EQ(Said,
                  "waitline: no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?); to "
                  "run a case without a window, use waitline-run CASE.sim instead.\n");
    }
}

}  // namespace
