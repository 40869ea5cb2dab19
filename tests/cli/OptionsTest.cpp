// The command line: what each option sets, and that every mistake ends the program with one
// sentence on stderr and a non-zero exit code before anything runs.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <sstream>

#include "cli/LocaleSeparators.h"
#include "cli/ReplicationFarm.h"
#include "cli/RunOptions.h"
#include "tests/cli/CliFixtures.h"

namespace {

// Calls the parser in-process, without running a case. An empty result means the arguments were
// accepted and the run may go on; a value is the exit code to end with. What the parser prints to
// its output stream is dropped, and Err is overwritten rather than appended to, so one string can
// serve several calls.
std::optional<int> Parse(std::vector<std::string> Args, TRunOptions& Options,
                         std::string* Err = nullptr) {
    // The program's name takes the place of argv[0], as main would receive it.
    std::vector<const char*> Argv = {"waitline-run"};
    // The pointers borrow from Args, which is the function's own copy and stays unchanged until
    // the parse is over.
    for (const std::string& Arg : Args) Argv.push_back(Arg.c_str());
    std::ostringstream Out;
    std::ostringstream ErrStream;
    auto Code =
        ParseRunOptions(static_cast<int>(Argv.size()), Argv.data(), Options, Out, ErrStream);
    if (Err) *Err = ErrStream.str();
    return Code;
}

}  // namespace

// The values are picked at the edges of what is accepted: the seed is 2^64 - 1, the largest a
// 64-bit unsigned number holds, the run length has a fraction, and the format is in capitals to
// show that case does not matter.
TEST(RunOptions, EveryOptionReachesTheOptions) {
    TRunOptions Options;
    std::string Err;
    const auto Code = Parse({"case.sim", "--seed", "18446744073709551615", "--runtime", "960.5",
                             "--units", "8 hour days", "--replications", "12", "--threads", "3",
                             "--format", "JSON", "--details", "jobs.csv", "--locale", "de_DE"},
                            Options, &Err);
    EXPECT_FALSE(Code.has_value()) << Err;
    EXPECT_EQ(Options.CasePath, "case.sim");
    EXPECT_EQ(Options.Seed, 18446744073709551615ull);
    EXPECT_EQ(Options.RunLength, 960.5);
    // "8 hour days" is stored as an index, not as text; UnitNamesLongAndShort below pins the same
    // index for "8h-days".
    EXPECT_EQ(Options.UnitsIndex, 1);
    EXPECT_EQ(Options.Replications, 12);
    EXPECT_EQ(Options.Threads, 3);
    EXPECT_EQ(Options.Format, TOutputFormat::Json);
    EXPECT_EQ(Options.DetailsPath, "jobs.csv");
    EXPECT_EQ(Options.Locale, "de_DE");
}

// The limit is inclusive, and it is the same for a fixed count (-r) and for the cap of a precision
// study (--max-replications). Each parse gets fresh options, so no value carries over from the one
// before.
TEST(RunOptions, AMillionReplicationsIsTheMost) {
    std::string Err;
    TRunOptions Fixed;
    EXPECT_FALSE(Parse({"case.sim", "-r", "1000000"}, Fixed, &Err).has_value()) << Err;
    EXPECT_EQ(Fixed.Replications, 1000000);
    TRunOptions Study;
    EXPECT_FALSE(
        Parse({"case.sim", "--precision", "0.1", "--max-replications", "1000000"}, Study, &Err)
            .has_value())
        << Err;
    EXPECT_EQ(Study.MaxReplications, 1000000);
    // Refused by the parse alone, before anything runs.
    TRunOptions TooMany, TooManyStudy;
    // One above the limit must give an exit code and a message of one line.
    EXPECT_TRUE(Parse({"case.sim", "-r", "1000001"}, TooMany, &Err).has_value());
    EXPECT_EQ(LinesOf(Err).size(), 1u) << Err;
    EXPECT_TRUE(
        Parse({"case.sim", "--precision", "0.1", "--max-replications", "1000001"}, TooManyStudy)
            .has_value());
}

// An empty optional means the command line said nothing, so the caller can tell that apart from a
// value the user typed. Threads uses 0 for this instead, which cannot be mistaken for a request
// because "--threads 0" is refused.
TEST(RunOptions, DefaultsLeaveTheCaseInCharge) {
    TRunOptions Options;
    EXPECT_FALSE(Parse({"case.sim"}, Options).has_value());
    EXPECT_FALSE(Options.Seed.has_value());
    EXPECT_FALSE(Options.RunLength.has_value());
    EXPECT_FALSE(Options.UnitsIndex.has_value());
    EXPECT_EQ(Options.Replications, 1);
    EXPECT_EQ(Options.Threads, 0);
    EXPECT_EQ(Options.Format, TOutputFormat::Text);
    EXPECT_EQ(Options.Locale, "C");
}

// Names match whatever their capitals, in a long or a short form. An unknown or empty name gives
// -1, so a caller has to check for that before using the index.
TEST(RunOptions, UnitNamesLongAndShort) {
    const std::vector<std::pair<std::string, int>> Cases = {
        {"24 hour days", 0}, {"days", 0},    {"8h-days", 1},     {"HOURS", 2},
        {"Minutes", 3},      {"seconds", 4}, {"fortnights", -1}, {"", -1}};
    for (const auto& [Name, Index] : Cases) EXPECT_EQ(UnitsIndexOf(Name), Index) << Name;
}

TEST_F(CliTest, OptionMistakesGiveOneSentenceAndExitCodeOne) {
    // The case file exists, so that each failure comes from the option itself.
    const std::string Case = Proposed();
    // Each row is a whole command line without the program's name; the empty row is a call with no
    // arguments. 18446744073709551616 is 2^64, one more than the largest seed, and must be refused
    // rather than wrap round to 0.
    std::vector<std::vector<std::string>> Cases = {
        {},
        {"case.sim", "--bogus"},
        {"case.sim", "extra.sim"},
        {"case.sim", "--seed", "abc"},
        {"case.sim", "--seed", "-1"},
        {"case.sim", "--seed", "18446744073709551616"},
        {"case.sim", "--seed", "12x"},
        {"case.sim", "--seed"},
        {"case.sim", "--runtime", "abc"},
        {"case.sim", "--runtime", "0"},
        {"case.sim", "--runtime", "-5"},
        {"case.sim", "--runtime", "12abc"},
        {"case.sim", "--units", "weeks"},
        {"case.sim", "--replications", "0"},
        {"case.sim", "--threads", "0"},
        {"case.sim", "--format", "xml"},
        {"case.sim", "--locale", "xx_YY"},
        {"case.sim", "--details"},
        {"case.sim", "--target", "soon"},
        {"case.sim", "--target", "-1"},
        {"case.sim", "--precision", "nan"},
        {"case.sim", "--precision", "0"},
        {"-x.sim"},
        {"case\nname.sim"},
        {"case.sim", "--seed", "1\n2"},
    };
    for (auto& Args : Cases) {
        // Swaps the placeholder for the path of the real file. The match is exact, so "extra.sim",
        // "-x.sim" and the name with a line break stay as typed.
        for (auto& Arg : Args)
            if (Arg == "case.sim") Arg = Case;
        std::string Joined;
        for (const auto& Arg : Args) Joined += Arg + " ";
        const TCliResult Result = RunCli(Args);
        EXPECT_EQ(Result.Code, ExitCode::Usage) << Joined;
        EXPECT_EQ(Result.Out, "") << Joined;
        // The rows with "\n" in an argument depend on this count: a message that repeated the line
        // break as it is would take two lines.
        ASSERT_EQ(LinesOf(Result.Err).size(), 1u) << Joined << "\n" << Result.Err;
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for the prefix.
        EXPECT_EQ(Result.Err.rfind("waitline-run: ", 0), 0u) << Result.Err;
    }
}

// The messages that say more than that the option is wrong: how to name a case that begins with
// '-', the range of --precision as --help gives it, and a line break in a path shown as "\n".
TEST_F(CliTest, OptionMistakesSayWhatToDo) {
    // The loop over the table below has a variable of the same name that hides this path; the
    // --precision loop after it uses this one again.
    const std::string Case = Proposed();
    const std::string Folder = Dir.string();
    const struct {
        std::vector<std::string> Args;
        std::string Says;
    } Cases[] = {
        {{"-x.sim"},
         "waitline-run: no case file was given: '-x.sim' begins with '-', so it was taken as an "
         "option, and there is no such option; -- ends the options, so a case file whose name "
         "begins with '-' is given after it (waitline-run -- -x.sim).\n"},
        {{"--", "-x.sim"}, "waitline-run: the case file '-x.sim' does not exist.\n"},
        {{Folder + "/missing\n.sim"},
         "waitline-run: the case file '" + Folder + "/missing\\n.sim' does not exist.\n"},
    };
    for (const auto& Case : Cases) {
        const TCliResult Result = RunCli(Case.Args);
        EXPECT_EQ(Result.Code, ExitCode::Usage) << Case.Args[0];
        EXPECT_EQ(Result.Err, Case.Says);
    }
    // These are numbers the parser can read but must not take: 1 is just past the upper bound,
    // 1e-10 is below 1e-09, and nan fails any comparison, so a check written as "below the minimum
    // or above the maximum" would let it through. "-inf" begins with '-' and must still be read as
    // the option's value.
    for (const char* Precision : {"nan", "0", "1", "-inf", "1e-10"}) {
        const TCliResult Result = RunCli({Case, "--precision", Precision});
        EXPECT_EQ(Result.Code, ExitCode::Usage) << Precision;
        EXPECT_EQ(Result.Err, std::string("waitline-run: --precision: '") + Precision +
                                  "' is not a fraction from 1e-09 to 0.999999, such as 0.02 for "
                                  "2%. Run waitline-run --help for the options.\n");
    }
    std::ostringstream Help;
    std::ostringstream Err;
    TRunOptions Options;
    const char* const Argv[] = {"waitline-run", "--help"};
    ParseRunOptions(2, Argv, Options, Help, Err);
    // The help must state the same bounds as the refusals above, so a change to the range has to
    // reach both texts.
    EXPECT_NE(Help.str().find("--precision F:FLOAT in [1e-09 - 0.999999]"), std::string::npos);
}

// A precision target is shown as it was asked for, never rounded to another one.
TEST_F(CliTest, APrecisionTargetShowsAsGiven) {
    const std::string Case = Proposed();
    // Rounding to whole percents would show 0.999999 as 100% and 0.12345 as 12%.
    for (const auto& [Precision, Text] : std::vector<std::pair<std::string, std::string>>{
             {"0.999999", "99.9999%"}, {"0.02", "2%"}, {"0.12345", "12.345%"}}) {
        const TCliResult Result =
            RunCli({Case, "--seed", "1", "--precision", Precision, "--max-replications", "2"});
        ASSERT_EQ(Result.Code, 0) << Result.Err;
        // Two replications may or may not reach the target, so either wording passes; what counts
        // is the percentage in it.
        EXPECT_TRUE(Result.Out.find("\" within " + Text + " of") != std::string::npos ||
                    Result.Out.find("\" NOT within " + Text + " of") != std::string::npos)
            << Result.Out.substr(0, 300);
    }
}

// Help that was asked for is a success: it goes to standard output with exit code Ok, while a
// mistake goes to stderr.
TEST(RunOptions, HelpNamesEveryOptionAndGivesAnExample) {
    const TCliResult Result = RunCli({"--help"});
    EXPECT_EQ(Result.Code, ExitCode::Ok);
    EXPECT_EQ(Result.Err, "");
    for (const char* Option :
         {"CASE.sim", "--seed", "--runtime", "--units", "--replications", "--threads", "--format",
          "--details", "--locale", "--target", "--help"})
        EXPECT_NE(Result.Out.find(Option), std::string::npos) << Option;
    EXPECT_NE(Result.Out.find("waitline-run examples/bank.sim --seed 42"), std::string::npos);
    EXPECT_NE(Result.Out.find("Exit codes"), std::string::npos);
}

TEST(LocaleSeparators, KnownNamesAndTheCLocale) {
    struct TCase {
        const char* Name;
        const char* Decimal;
        const char* Thousand;
    };
    // An encoding or modifier after the name, as in "de_DE.UTF-8@euro", does not change the
    // result. The separators for de_CH and fr_FR are single characters of three bytes each in
    // UTF-8, so a separator has to be held as a string, not as a char.
    const TCase Cases[] = {{"C", ".", ""},           {"POSIX", ".", ""},
                           {"en_US", ".", ","},      {"en_GB.UTF-8", ".", ","},
                           {"de_DE", ",", "."},      {"de_DE.UTF-8@euro", ",", "."},
                           {"de_CH", ".", "\u2019"}, {"fr_FR", ",", "\u202f"},
                           {"nl_NL", ",", "."}};
    for (const TCase& Case : Cases) {
        const auto Settings = SeparatorsForLocale(Case.Name);
        // Stops the test here for an unknown name, as the lines below read through the optional.
        ASSERT_TRUE(Settings.has_value()) << Case.Name;
        EXPECT_EQ(Settings->DecimalSeparator, Case.Decimal) << Case.Name;
        EXPECT_EQ(Settings->ThousandSeparator, Case.Thousand) << Case.Name;
        EXPECT_EQ(Settings->TimeSeparator, ":") << Case.Name;
    }
    // An unknown or empty name gives no value instead of falling back to "C", which lets a caller
    // refuse it.
    EXPECT_FALSE(SeparatorsForLocale("xx_YY").has_value());
    EXPECT_FALSE(SeparatorsForLocale("").has_value());
}

// The default number of threads follows the processors the process may run on: a process
// bound to one core (as mpirun binds its ranks) runs one, and Slurm's count of the task's
// processors caps it.
TEST(UsableProcessors, FollowTheAffinityAndSlurmsCount) {
    // Keeps the starting affinity, both to work out what to expect and to put it back at the end.
    cpu_set_t Before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof Before, &Before), 0);
    // Counts the processors this process may use, which can be fewer than the machine has when the
    // tests themselves run bound.
    const int All = CPU_COUNT(&Before);
    ::unsetenv("SLURM_CPUS_PER_TASK");
    EXPECT_EQ(UsableProcessors(), All);
    EXPECT_EQ(ReplicationFarm().DefaultThreads(), All);
    ::setenv("SLURM_CPUS_PER_TASK", "1", 1);
    // Slurm's count can lower the result but not raise it: 1 gives 1, while 100000 below leaves it
    // at All. A value that is no number is ignored.
    EXPECT_EQ(UsableProcessors(), 1);
    ::setenv("SLURM_CPUS_PER_TASK", "100000", 1);
    EXPECT_EQ(UsableProcessors(), All);
    ::setenv("SLURM_CPUS_PER_TASK", "none", 1);
    EXPECT_EQ(UsableProcessors(), All);
    ::unsetenv("SLURM_CPUS_PER_TASK");

    // Looks for the lowest processor in the allowed set instead of assuming processor 0: with 4 to
    // 7 allowed, First ends at 4. The loop ends because a running process has at least one.
    int First = 0;
    while (!CPU_ISSET(First, &Before)) ++First;
    cpu_set_t One;
    // The set is an uninitialised local, so it must be cleared before one bit is set, or stray
    // bits could allow more processors.
    CPU_ZERO(&One);
    CPU_SET(First, &One);
    ASSERT_EQ(::sched_setaffinity(0, sizeof One, &One), 0);
    // An EXPECT that fails does not leave the test, so the affinity is still put back on the next
    // line for the tests that follow in this process.
    EXPECT_EQ(UsableProcessors(), 1);
    ::sched_setaffinity(0, sizeof Before, &Before);
    EXPECT_LE(UsableProcessors(), MachineProcessors());
}
