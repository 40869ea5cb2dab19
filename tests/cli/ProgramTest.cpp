// The installed program itself: exit codes and streams as a shell sees them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "tests/cli/CliFixtures.h"

namespace {

struct TProcessResult {
    int Code = -1;
    std::string Out;
};

// Runs the program through the shell; stderr is sent to the file ErrPath.
// Setup is shell text run first (a trap, a ulimit).
TProcessResult Shell(const std::string& Args, const std::string& ErrPath,
                     const std::string& Setup = "") {
    const std::string Command = Setup + "'" + WAITLINE_RUN + "' " + Args + " 2>'" + ErrPath + "'";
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

// As a Unix filter: the case from standard input, the version, and a case whose keys and values
// are written with blanks around "=" as Python's configparser writes them.
TEST_F(CliTest, TheCaseComesFromStandardInputAndBlanksAroundTheEqualsSignSeparate) {
    const std::string Err = (Dir / "err.txt").string();
    const std::string Case = Proposed();
    const TProcessResult FromFile = Shell("'" + Case + "' --seed 5", Err);
    ASSERT_EQ(FromFile.Code, 0) << Read(Err);

    const TProcessResult Piped = Shell("- --seed 5 < '" + Case + "'", Err);
    EXPECT_EQ(Piped.Code, 0) << Read(Err);
    // Only the name of the case differs.
    EXPECT_EQ(Piped.Out.substr(Piped.Out.find('\n')), FromFile.Out.substr(FromFile.Out.find('\n')));
    EXPECT_EQ(Piped.Out.rfind("Case: -\n", 0), 0u) << Piped.Out.substr(0, 80);
    // Standard input holds one case.
    const TProcessResult Twice = Shell("- - --compare -r 2 --seed 5 < '" + Case + "'", Err);
    EXPECT_EQ(Twice.Code, 1);
    EXPECT_EQ(Read(Err),
              "waitline-run: standard input holds one case, so - can be given only once.\n");

    // "Key = Value" throughout; the server names keep the blank they are written with.
    std::string Spaced;
    for (const std::string& Line : LinesOf(ProposedCaseText)) {
        std::string Text = Line;
        if (!Text.empty() && Text.back() == '\r') Text.pop_back();
        const std::size_t Equals = Text.find('=');
        if (Equals != std::string::npos && Text.compare(0, 10, "ServerName") != 0)
            Text.replace(Equals, 1, " = ");
        Spaced += Text + "\n";
    }
    const TProcessResult Written = Shell("'" + Write("spaced.sim", Spaced) + "' --seed 5", Err);
    EXPECT_EQ(Written.Code, 0) << Read(Err);
    EXPECT_EQ(Written.Out.substr(Written.Out.find('\n')),
              FromFile.Out.substr(FromFile.Out.find('\n')));

    const TProcessResult Version = Shell("--version", Err);
    EXPECT_EQ(Version.Code, 0);
    EXPECT_EQ(Version.Out.rfind("waitline-run ", 0), 0u) << Version.Out;
    EXPECT_EQ(LinesOf(Version.Out).size(), 1u);
}

TEST_F(CliTest, ADetailFileThatCannotBeWrittenKeepsItsOldContentAndPrintsNoReport) {
    // A file-size limit far below the detail list makes the write fail after the run, whoever
    // runs the test (root writes into read-only folders). The limit's signal is ignored, as an
    // ignored signal stays ignored in the program the shell starts, so the write reports "File
    // too large" instead of killing the program.
    const std::string Err = (Dir / "err.txt").string();
    const std::string Details = Write("jobs.csv", "old list\n");
    const std::string Case = Proposed();
    const TProcessResult Result = Shell("--seed 4 '" + Case + "' --details '" + Details + "'", Err,
                                        "trap '' XFSZ; ulimit -f 4; ");
    EXPECT_EQ(Result.Code, 1);
    EXPECT_EQ(Result.Out, "");
    EXPECT_EQ(Read(Err), "waitline-run: the detail list could not be written to '" + Details +
                             "': File too large.\n");
    EXPECT_EQ(Read(Details), "old list\n");
    std::vector<std::string> Left;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir))
        Left.push_back(Entry.path().filename().string());
    std::sort(Left.begin(), Left.end());
    EXPECT_EQ(Left, (std::vector<std::string>{"err.txt", "jobs.csv", "proposed.sim"}));

    // Without the limit the list is replaced whole and the report printed; the old list is kept
    // as the backup, as a saved case's is.
    const TProcessResult Written =
        Shell("--seed 4 '" + Case + "' --details '" + Details + "'", Err);
    EXPECT_EQ(Written.Code, 0);
    EXPECT_NE(Written.Out.find("Seed: 4\n"), std::string::npos);
    EXPECT_EQ(Read(Details).rfind("job,class,", 0), 0u) << Read(Details).substr(0, 40);
    EXPECT_EQ(Read((Dir / "jobs.bak").string()), "old list\n");
}

// SIGINT and SIGTERM stop a run cleanly: the report of the time simulated so far, marked as
// stopped, exit 130 or 143, and a detail file that is complete.
TEST_F(CliTest, AStopSignalPrintsTheReportSoFarAndExits128PlusTheSignal) {
    const std::string Bank = std::string("'") + WAITLINE_EXAMPLES_DIR + "/bank.sim'";
    const std::string Out = (Dir / "out.txt").string();
    const std::string Err = (Dir / "err.txt").string();
    const std::string Details = (Dir / "jobs.csv").string();
    auto RunAndSignal = [&](const std::string& Args, const char* Signal) {
        // The signal comes once the program catches it (a busy machine may take a while to
        // start it), and a little later, while the run goes on.
        const std::string Script =
            "'" + std::string(WAITLINE_RUN) + "' " + Args + " >'" + Out + "' 2>'" + Err +
            "' & P=$!; for i in $(seq 200); do m=$(awk '/SigCgt/{print $2}' /proc/$P/status "
            "2>/dev/null); "
            "[ $(( 0x${m:-0} & 2 )) -ne 0 ] && break; sleep 0.05; done; sleep 0.6; kill -" +
            Signal + " $P; wait $P; echo $?";
        FILE* Pipe = popen(Script.c_str(), "r");
        char Buffer[64] = {};
        const std::size_t N = Pipe ? fread(Buffer, 1, sizeof Buffer - 1, Pipe) : 0;
        if (Pipe) pclose(Pipe);
        return std::atoi(std::string(Buffer, N).c_str());
    };

    EXPECT_EQ(RunAndSignal(Bank + " --seed 3 --runtime 3e7 --details '" + Details + "'", "INT"),
              130);
    const std::string Report = Read(Out);
    EXPECT_NE(Report.find("\nStopped: at "), std::string::npos) << Report;
    EXPECT_NE(Report.find(" of 3e+07 (SIGINT)\n"), std::string::npos) << Report;
    EXPECT_NE(Report.find("\nServer Summary\n"), std::string::npos) << Read(Err);
    // The detail list of the jobs finished so far, whole: its header, then a row for every job
    // the report counts, the last one complete.
    const std::vector<std::string> Lines = LinesOf(Read(Details));
    ASSERT_GT(Lines.size(), 3u) << Report << Read(Err);
    EXPECT_EQ(Lines.front().rfind("job,class,", 0), 0u);
    EXPECT_TRUE(Lines.back().ends_with(",false")) << Lines.back();
    EXPECT_NE(
        Report.find("Detail Job List: " + std::to_string(Lines.size() - 1) + " finished jobs"),
        std::string::npos)
        << Report;

    EXPECT_EQ(RunAndSignal(Bank + " --seed 3 --runtime 1e9 -r 4 --threads 2 --format json", "TERM"),
              143);
    const std::string Json = Read(Out);
    EXPECT_NE(Json.find("\"stopped\": \"after "), std::string::npos) << Json;
    EXPECT_NE(Json.find(" of 4 replications (SIGTERM)\""), std::string::npos) << Json;

    // A comparison pairs the replications every case finished: each figure of each case and
    // each difference counts as many as the header says, fewer than were asked for.
    EXPECT_EQ(RunAndSignal(Bank + " " + Bank +
                               " --compare --seed 3 --runtime 2e5 -r 400 --threads 2 --format json",
                           "INT"),
              130);
    const std::string Compared = Read(Out);
    const std::size_t At = Compared.find("\"replications\": ");
    ASSERT_NE(At, std::string::npos) << Compared << Read(Err);
    const int Paired = std::atoi(Compared.c_str() + At + 16);
    EXPECT_LT(Paired, 400);
    EXPECT_NE(Compared.find("\"stopped\": \"after " + std::to_string(Paired) +
                            " of 400 replications (SIGINT)\""),
              std::string::npos)
        << Compared;
    std::size_t Counts = 0;
    for (std::size_t From = Compared.find("\"count\": "); From != std::string::npos;
         From = Compared.find("\"count\": ", From + 1)) {
        EXPECT_EQ(std::atoi(Compared.c_str() + From + 9), Paired) << Compared.substr(From, 20);
        ++Counts;
    }
    // Two cases and a difference, per figure; a figure that no paired replication measured is
    // left out (a slow machine may stop the comparison before the first round ends).
    EXPECT_EQ(Counts, Paired > 0 ? 3u * 15u : 0u);
}

// A report that cannot be written is no finished run: the reason, and exit code 1. The output
// is a device that is always full, or a standard output that was closed.
TEST_F(CliTest, AReportThatCannotBeWrittenSaysWhyAndExitsOne) {
    const std::string Err = (Dir / "err.txt").string();
    const std::string Bank = std::string("'") + WAITLINE_EXAMPLES_DIR + "/bank.sim'";
    const struct {
        std::string Args;
        const char* Reason;
    } Cases[] = {
        {Bank + " --seed 1 >/dev/full", "No space left on device"},
        {Bank + " --seed 1 --format json >/dev/full", "No space left on device"},
        {Bank + " --seed 1 -r 3 --format csv >/dev/full", "No space left on device"},
        {Bank + " " + Bank + " --compare --seed 1 -r 2 >/dev/full", "No space left on device"},
        {Bank + " --seed 1 >&-", "Bad file descriptor"},
    };
    for (const auto& Case : Cases) {
        const TProcessResult Result = Shell(Case.Args, Err);
        EXPECT_EQ(Result.Code, 1) << Case.Args;
        EXPECT_EQ(Read(Err), std::string("waitline-run: the report could not be written: ") +
                                 Case.Reason + ".\n")
            << Case.Args;
    }
}
