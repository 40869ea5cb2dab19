// The installed program itself: exit codes and streams as a shell sees them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "tests/cli/CliFixtures.h"

namespace {

struct TProcessResult {
    int Code = -1;
    std::string Out;
};

// Runs the program through the shell; stderr is sent to the file ErrPath.
TProcessResult Shell(const std::string& Args, const std::string& ErrPath) {
    const std::string Command =
        std::string("'") + WAITLINE_RUN + "' " + Args + " 2>'" + ErrPath + "'";
    TProcessResult Result;
    FILE* Pipe = popen(Command.c_str(), "r");
    if (!Pipe) return Result;
    char Buffer[4096];
    for (std::size_t N; (N = fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
        Result.Out.append(Buffer, N);
    const int Status = pclose(Pipe);
    Result.Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    return Result;
}

}  // namespace

TEST_F(CliTest, ProgramExitCodes) {
    const std::string Err = (Dir / "err.txt").string();
    const std::string Bank = std::string("'") + WAITLINE_EXAMPLES_DIR + "/bank.sim'";

    TProcessResult Result = Shell(Bank + " --seed 42", Err);
    EXPECT_EQ(Result.Code, 0);
    EXPECT_EQ(Result.Out.rfind("Case: ", 0), 0u);
    EXPECT_NE(Result.Out.find("Seed: 42\n"), std::string::npos);
    EXPECT_EQ(Read(Err), "");  // no progress line when stderr is not a terminal

    Result = Shell("--help", Err);
    EXPECT_EQ(Result.Code, 0);
    EXPECT_NE(Result.Out.find("--replications"), std::string::npos);

    Result = Shell("'" + (Dir / "missing.sim").string() + "'", Err);
    EXPECT_EQ(Result.Code, 1);
    EXPECT_EQ(Result.Out, "");
    EXPECT_NE(Read(Err).find("does not exist"), std::string::npos);

    const std::string Refused = Write("refused.sim",
                                      "[Class A]\r\nClass=A\r\nQDist=Weibull\r\n"
                                      "[Server  1A]\r\nServerNbr=1\r\nClass=A\r\n");
    Result = Shell("'" + Refused + "'", Err);
    EXPECT_EQ(Result.Code, 2);
    EXPECT_EQ(Result.Out, "");
    EXPECT_EQ(LinesOf(Read(Err)).size(), 1u);

    Result = Shell(Bank + " --format yaml", Err);
    EXPECT_EQ(Result.Code, 1);
}
