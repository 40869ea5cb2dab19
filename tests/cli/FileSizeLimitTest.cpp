// The runner under a file-size limit: the write fails and the runner says so, instead of the
// system killing it half-way through.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "tests/cli/CliFixtures.h"

TEST_F(CliTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheRun) {
    const std::string Err = (Dir / "err.txt").string();
    const std::string Details = (Dir / "jobs.csv").string();
    // A few kilobytes at most, while the detail list of a day of the bank runs to far more.
    const std::string Command = "ulimit -f 8; exec '" + std::string(WAITLINE_RUN) + "' '" +
                                WAITLINE_EXAMPLES_DIR + "/bank.sim' --seed 3 --details '" +
                                Details + "' 2>'" + Err + "' >/dev/null";
    const int Status = std::system(Command.c_str());
    ASSERT_TRUE(WIFEXITED(Status)) << "ended by signal " << WTERMSIG(Status);
    EXPECT_EQ(WEXITSTATUS(Status), 1);
    EXPECT_NE(Read(Err).find("detail list"), std::string::npos) << Read(Err);
}
