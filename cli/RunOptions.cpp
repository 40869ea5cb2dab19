/*
 * Turns the command line into a filled TRunOptions, or into an exit code with a one-line message.
 * ParseRunOptions is the outer layer: it gives ParseRunOptionsInto a string stream for its
 * messages and then flattens what was collected through OneLineText. The inner function declares
 * the options to CLI11, which writes plain values straight into Options and the more delicate ones
 * into local strings. After the parse come the checks on combinations of options, then the reading
 * of those strings into numbers. Each check returns at its first failure, so after an exit code
 * Options may be only partly filled and is not fit for a run.
 */
#include "cli/RunOptions.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

#include "case/BuildModel.h"
#include "case/RunCheck.h"
#include "cli/LocaleSeparators.h"
#include "engine/SimUnit.h"
#include "results/GeneralSummary.h"

namespace {

// Shown by --help below the option list. The exit codes in it repeat the constants of namespace
// ExitCode as text, so a change there has to be made here as well.
const char* const Example =
    "Examples:\n"
    "  waitline-run examples/bank.sim --seed 42\n"
    "  waitline-run examples/bank.sim --seed 7 --replications 20 --runtime 960 --format json\n"
    "  waitline-run examples/bank.sim --seed 7 --precision 0.02 --warmup 60\n"
    "  waitline-run two-tellers.sim three-tellers.sim --seed 7 --replications 20 --compare\n"
    "  mpirun -np 8 waitline-run-mpi examples/bank.sim --seed 7 --replications 400\n"
    "\n"
    "  waitline-run - --format json < case.sim       (the case from standard input)\n"
    "  waitline-run examples/bank.sim --details - | ...  (the job list on standard output,\n"
    "                                                  the report on standard error)\n"
    "\n"
    "Exit codes: 0 done; 1 bad options or a file that cannot be read or written;\n"
    "2 the case cannot be run (the same refusals as the Run command); 3 stopped as the\n"
    "memory was about to run out, 130 by SIGINT (Ctrl-C) and 143 by SIGTERM, each after\n"
    "printing the results so far.";

// CLI11's messages name the option but do not always end as a sentence.
std::string Sentence(std::string Text) {
    while (!Text.empty() && (Text.back() == '\n' || Text.back() == ' ')) Text.pop_back();
    // The callers append a second sentence pointing to --help, so the first has to end in a full
    // stop. An empty text stays empty.
    if (!Text.empty() && Text.back() != '.') Text += '.';
    return Text;
}

}  // namespace

// A linear search; the result is also the index of the label in GeneralSummaryLabels. An empty
// --precision-of stands for the default row, so the caller skips this lookup for it.
int GeneralSummaryRowOf(const std::string& Label) {
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row)
        if (SameTextAscii(Label, GeneralSummaryLabels[static_cast<std::size_t>(Row)])) return Row;
    return -1;
}

int UnitsIndexOf(const std::string& Name) {
    for (int Index = 0; Index < UnitCount; ++Index) {
        const TTimeUnit& Unit = TimeUnits[static_cast<std::size_t>(Index)];
        // Either spelling of a unit gives the same index into TimeUnits, which is the form
        // Options.UnitsIndex keeps.
        if (SameTextAscii(Name, Unit.Item) || SameTextAscii(Name, Unit.ShortName)) return Index;
    }
    return -1;
}

namespace {

// The least and the most --precision: a half-width of a billionth of the mean is already far
// beyond what any number of replications reaches, and a fraction of 1 or more is no precision.
constexpr double LeastPrecision = 1e-9;
constexpr double MostPrecision = 0.999999;

// Accepts a number within [LeastPrecision, MostPrecision] and nothing else, NaN included (a
// range check by comparison lets NaN through). Its description is the one --help has always
// shown, and its message gives the range in the same figures.
CLI::Validator PrecisionRange() {
    // Written through streams with their default six significant digits, so the limits read 1e-09
    // and 0.999999. A limit with one more nine, 0.9999999, would be rounded to 1 in the help and
    // in the message.
    std::ostringstream Least;
    Least.imbue(std::locale::classic());
    Least << LeastPrecision;
    std::ostringstream Most;
    Most.imbue(std::locale::classic());
    Most << MostPrecision;
    const std::string Range = Least.str() + " to " + Most.str();
    // CLI11 takes an empty string from the function as acceptance and any other text as the error.
    // Range is captured by value because the validator is called during the parse, after this
    // function has returned.
    return CLI::Validator(
        [Range](std::string& Text) -> std::string {
            std::istringstream In(Text);
            In.imbue(std::locale::classic());
            double Value = 0;
            In >> Value;
            // eof() demands that the number use up the whole text: "0.02" passes, while "2%" stops
            // at the percent sign and is refused. The comparisons are written so that they must
            // hold, which is what turns NaN away.
            if (In && In.eof() && Value >= LeastPrecision && Value <= MostPrecision) return {};
            return "'" + Text + "' is not a fraction from " + Range + ", such as 0.02 for 2%";
        },
        "FLOAT in [" + Least.str() + " - " + Most.str() + "]");
}

// The first argument that begins with '-' and names no option: a case file whose name begins
// with '-' is read as an option, and the case then seems to be missing. Empty if none.
std::string UnknownDashArgument(const CLI::App& App, int Argc, const char* const* Argv) {
    // Starts at 1 because Argv[0] is the program's own name.
    for (int I = 1; I < Argc; ++I) {
        const std::string Arg = Argv[I];
        // After "--" CLI11 takes everything as a positional argument, so a leading '-' there is no
        // longer a problem to report.
        if (Arg == "--") return {};
        // A lone "-" means standard input, not an option, so it is passed over with the arguments
        // that have no dash.
        if (Arg.size() < 2 || Arg[0] != '-') continue;
        // Cuts off a value attached with '=': "--seed=5" is looked up as "--seed". Without an '='
        // find gives npos and the whole argument is kept.
        const std::string Name = Arg.substr(0, Arg.find('='));
        // A short option with its value attached ("-r4") names the option by its first letter.
        const std::string Short = Arg[1] != '-' ? Arg.substr(0, 2) : Name;
        // Both forms must be unknown. For "-r4" Name is "-r4", which no option has, but Short is
        // "-r", which exists, so the argument is not blamed.
        if (App.get_option_no_throw(Name) == nullptr && App.get_option_no_throw(Short) == nullptr)
            return Arg;
    }
    return {};
}

// Declared ahead because ParseRunOptions, which has to stand outside the unnamed namespace, calls
// it before its definition further down.
std::optional<int> ParseRunOptionsInto(int Argc, const char* const* Argv, TRunOptions& Options,
                                       std::ostream& Out, std::ostream& Err);

}  // namespace

std::string OneLineText(std::string_view Text) {
    static const char* const Hex = "0123456789abcdef";
    std::string Line;
    Line.reserve(Text.size());
    for (const char C : Text) {
        // The conversion to unsigned matters where char is signed: a byte of 0x80 or more would
        // otherwise be negative, pass as a control character and index Hex out of range. Such
        // bytes are copied unchanged, which keeps UTF-8 names readable. A tab is also kept; byte
        // 0x1b becomes \x1b, from its high half 1 and its low half b.
        const auto Byte = static_cast<unsigned char>(C);
        if (C == '\n')
            Line += "\\n";
        else if (C == '\r')
            Line += "\\r";
        else if ((Byte < 0x20 && C != '\t') || Byte == 0x7f)
            Line += std::string("\\x") + Hex[Byte >> 4] + Hex[Byte & 0xf];
        else
            Line += C;
    }
    return Line;
}

std::optional<int> ParseRunOptions(int Argc, const char* const* Argv, TRunOptions& Options,
                                   std::ostream& Out, std::ostream& Err) {
    // Every message is one line: the values quoted in it come from the command line.
    std::ostringstream Message;
    // Errors go to the buffer but Out is passed through directly, so the help text keeps its line
    // breaks.
    const std::optional<int> Code = ParseRunOptionsInto(Argc, Argv, Options, Out, Message);
    // Line breaks at the end are dropped before the escaping, or the message would end in a
    // visible \n; a single real one is added when it is written. Breaks inside the text remain and
    // are escaped.
    std::string Text = Message.str();
    while (!Text.empty() && Text.back() == '\n') Text.pop_back();
    if (!Text.empty()) Err << OneLineText(Text) << '\n';
    return Code;
}

namespace {

std::optional<int> ParseRunOptionsInto(int Argc, const char* const* Argv, TRunOptions& Options,
                                       std::ostream& Out, std::ostream& Err) {
    CLI::App App{
        "Runs a Waitline case (.sim file) without a window and prints its result tables: job "
        "counts, general summary, server summary and the totals of the detail job list.",
        "waitline-run"};
    App.footer(Example);
    App.set_version_flag("--version", std::string("waitline-run ") + WAITLINE_VERSION);
    App.get_formatter()->column_width(30);

    // Bound to a vector, so CLI11 accepts several files even without --compare; that case is
    // refused after the parse, with a message of its own.
    App.add_option("CASE.sim", Options.ComparedPaths,
                   "The case file to run (- reads it from standard input); with --compare, every "
                   "case to compare, the first one being the base")
        ->required();
    // This string and the others like it are bound by reference and filled by App.parse, so they
    // must live until then. Taking the text rather than a number leaves the reading and the
    // wording of the refusal to the code below.
    std::string Seed;
    CLI::Option* SeedOpt =
        App.add_option(
               "--seed", Seed,
               "Seed of the random source; the same seed gives the same output, byte for byte. "
               "Without it the run is seeded from the clock and the seed used is printed")
            ->type_name("N");
    std::string RunTime;
    CLI::Option* RunTimeOpt =
        App.add_option("--runtime", RunTime,
                       "Run length in time units, instead of the case's (a number > 0)")
            ->type_name("T");
    std::string Units;
    CLI::Option* UnitsOpt =
        App.add_option(
               "--units", Units,
               "Time unit instead of the case's: \"24 hour days\", \"8 hour days\", Hours, "
               "Minutes, "
               "Seconds (or days, 8h-days, hours, minutes, seconds); it sets the clock columns of "
               "the detail list")
            ->type_name("NAME");
    CLI::Option* ReplicationsOpt = nullptr;
    App.add_option("--replications,-r", Options.Replications,
                   "Independent runs with seeds derived from the base seed; prints the mean and "
                   "the 95% confidence half-width (Student t) of each general summary value and "
                   "each server's utilisation")
        ->check(CLI::Range(1, 1000000))
        ->type_name("R");
    ReplicationsOpt = App.get_option("--replications");
    App.add_flag("--compare", Options.Compare,
                 "Run every case given with the same replication seeds (common random numbers) "
                 "and print their general summary values and per-class waits side by side, with "
                 "each case's difference to the first and its paired 95% confidence interval");
    // Declared before --max-replications and --precision-of, which need its pointer to be refused
    // when --precision is absent.
    CLI::Option* PrecisionOpt =
        App.add_option("--precision", Options.Precision,
                       "Run replications in batches until the 95% half-width of the mean waiting "
                       "time is at most this fraction of the mean (0.02 for 2%)")
            ->check(PrecisionRange())
            ->type_name("F");
    App.add_option("--max-replications", Options.MaxReplications,
                   "With --precision: the most replications to run (default 1000)")
        ->check(CLI::Range(2, 1000000))
        ->type_name("N")
        ->needs(PrecisionOpt);
    App.add_option("--precision-of", Options.PrecisionOf,
                   "With --precision: the general summary row whose precision counts, such as "
                   "\"Avg # waiting\" (default \"Avg waiting time\")")
        ->type_name("NAME")
        ->needs(PrecisionOpt);
    // The range starts at 1, so a Threads of 0 can only mean that the option was not given.
    App.add_option("--threads,-j", Options.Threads,
                   "Replications run side by side (default: the machine's hardware threads); "
                   "results do not depend on it")
        ->check(CLI::Range(1, 4096))
        ->type_name("K");
    std::string Format = "text";
    std::string WarmUp;
    CLI::Option* WarmUpOpt =
        App.add_option("--warmup", WarmUp,
                       "Time in time units before which nothing is measured, instead of the "
                       "case's: jobs that arrived earlier count in no figure")
            ->type_name("T");
    App.add_option("--format", Format, "Output: text (aligned columns), csv or json")
        ->check(CLI::IsMember({"text", "csv", "json"}, CLI::ignore_case));
    App.add_option("--details", Options.DetailsPath,
                   "Write the detail job list (every finished job, its times as numbers) to this "
                   "CSV file, or to standard output with -; with replications, that of the "
                   "first one")
        ->type_name("FILE.csv");
    std::string Target;
    CLI::Option* TargetOpt =
        App.add_option("--target", Target,
                       "Target wait in time units: the service levels then show the share of "
                       "served jobs that waited at most this long, and the share that gave up")
            ->type_name("T");
    App.add_option("--locale", Options.Locale,
                   "Separators of the result texts: C or POSIX (the default: point, no digit "
                   "grouping), en_US, de_DE (decimal comma), fr_FR, de_CH, ... or any locale "
                   "installed on the system")
        ->type_name("NAME");

    // These two groups add their options here, before the parse, and are read back after it by
    // ReadWhatIfOptions and ReadRosterOptions.
    AddWhatIfOptions(App, Options.WhatIf);
    AddRosterOptions(App, Options.Roster);

    // The help and version requests also arrive as exceptions derived from ParseError, so their
    // handlers must stand before the general one, as must that of RequiredError.
    try {
        App.parse(Argc, Argv);
    } catch (const CLI::CallForHelp&) {
        // Cleared so that a value read after a failed write does not stem from an earlier call.
        errno = 0;
        Out << App.help();
        // A full disk or closed pipe may show up only when the buffer is emptied, so the stream is
        // flushed before its state is tested.
        Out.flush();
        if (!Out) {
            const int Reason = errno;
            Err << "waitline-run: the help could not be written: "
                << (Reason != 0 ? std::strerror(Reason) : "the output refused it") << ".\n";
            return ExitCode::Usage;
        }
        return ExitCode::Ok;
    } catch (const CLI::CallForVersion& Version) {
        Out << Version.what() << '\n';
        return ExitCode::Ok;
    } catch (const CLI::RequiredError& Error) {
        // CLI11 reports the missing case file here, though the cause may be a file name taken for
        // an option. The hint is given only if no path was read and such an argument exists;
        // otherwise the plain message follows.
        if (const std::string Dash = UnknownDashArgument(App, Argc, Argv);
            !Dash.empty() && Options.ComparedPaths.empty()) {
            Err << "waitline-run: no case file was given: '" << Dash
                << "' begins with '-', so it was taken as an option, and there is no such "
                   "option; -- ends the options, so a case file whose name begins with '-' is "
                   "given after it (waitline-run -- "
                << Dash << ").\n";
            return ExitCode::Usage;
        }
        Err << "waitline-run: " << Sentence(Error.what())
            << " Run waitline-run --help for the options.\n";
        return ExitCode::Usage;
    } catch (const CLI::ParseError& Error) {
        Err << "waitline-run: " << Sentence(Error.what())
            << " Run waitline-run --help for the options.\n";
        return ExitCode::Usage;
    }

    // The positional is required, so a parse that came this far has left at least one path.
    Options.CasePath = Options.ComparedPaths.front();
    // Replications is 1 by default, so its value cannot tell "-r 1" from no option at all; the
    // count can.
    Options.ReplicationsGiven = ReplicationsOpt->count() > 0;
    if (Options.ComparedPaths.size() > 1 && !Options.Compare) {
        Err << "waitline-run: " << Options.ComparedPaths.size()
            << " case files were given; give one, or add --compare to compare them.\n";
        return ExitCode::Usage;
    }
    if (Options.Compare && Options.ComparedPaths.size() < 2) {
        Err << "waitline-run: --compare needs at least two case files, the first being the "
               "base.\n";
        return ExitCode::Usage;
    }
    // Precision above 0 serves as "--precision was given": PrecisionRange refuses anything below
    // 1e-9, so 0 is left only by the default.
    if (Options.Compare && Options.Precision > 0) {
        Err << "waitline-run: --compare runs a fixed number of replications; give "
               "--replications R instead of --precision.\n";
        return ExitCode::Usage;
    }
    if (Options.Precision > 0 && Options.ReplicationsGiven) {
        Err << "waitline-run: --precision chooses the number of replications itself; give "
               "--max-replications N instead of --replications.\n";
        return ExitCode::Usage;
    }
    if (Options.Compare && !Options.DetailsPath.empty()) {
        Err << "waitline-run: --details writes the jobs of one case; it cannot be used with "
               "--compare.\n";
        return ExitCode::Usage;
    }
    // Checked here so that a mistyped label ends the program before any run; the message lists
    // every valid label, quoted and separated by commas.
    if (!Options.PrecisionOf.empty() && GeneralSummaryRowOf(Options.PrecisionOf) < 0) {
        std::string Rows;
        for (const char* Label : GeneralSummaryLabels)
            Rows += std::string(Rows.empty() ? "" : ", ") + "\"" + Label + "\"";
        Err << "waitline-run: --precision-of '" << Options.PrecisionOf
            << "' is not a row of the general summary; use one of " << Rows << ".\n";
        return ExitCode::Usage;
    }
    if (*WarmUpOpt) {
        std::istringstream In(WarmUp);
        In.imbue(std::locale::classic());
        double Time = 0;
        In >> Time;
        // The whole text must be one finite number: "60" passes, "60x" and "1,5" leave characters
        // behind and are refused. The classic locale makes the point the decimal sign whatever the
        // system's settings. Zero is allowed and differs from leaving the option out, which keeps
        // the case's own warm-up.
        if (!In || !In.eof() || !std::isfinite(Time) || Time < 0) {
            Err << "waitline-run: --warmup '" << WarmUp
                << "' is not a warm-up time; give a number of 0 or more, such as 60.\n";
            return ExitCode::Usage;
        }
        Options.WarmUp = Time;
    }
    if (*SeedOpt) {
        // Read here rather than by CLI11, which would let "-1" wrap round to a huge seed.
        std::uint64_t Value = 0;
        const char* End = Seed.data() + Seed.size();
        // For an unsigned type from_chars takes no sign and no leading space, so "-1" fails at
        // once. "12x" stops before the end, and 18446744073709551616, one above the largest value,
        // gives an out-of-range error; the test below catches each.
        const auto [Stop, Error] = std::from_chars(Seed.data(), End, Value);
        if (Seed.empty() || Error != std::errc() || Stop != End) {
            Err << "waitline-run: --seed '" << Seed
                << "' is not a seed; give a whole number from 0 to 18446744073709551615.\n";
            return ExitCode::Usage;
        }
        Options.Seed = Value;
    }
    if (*RunTimeOpt) {
        // Read as a case file's run time is, so that both take the same texts.
        const TRunLengthReading Reading = ParseRunLength(RunTime);
        // The reader's refusal text serves only as a flag; the message is worded anew to name the
        // option.
        if (!Reading.Refusal.empty()) {
            Err << "waitline-run: --runtime '" << RunTime
                << "' is not a run length; give a number greater than 0, such as 480.\n";
            return ExitCode::Usage;
        }
        Options.RunLength = Reading.Length;
    }
    if (*TargetOpt) {
        std::istringstream In(Target);
        In.imbue(std::locale::classic());
        double Wait = 0;
        In >> Wait;
        // The same rule as for --warmup; a target of 0 is valid and counts the jobs that did not
        // wait at all.
        if (!In || !In.eof() || !std::isfinite(Wait) || Wait < 0) {
            Err << "waitline-run: --target '" << Target
                << "' is not a waiting time; give a number of time units of 0 or more, such as "
                   "5.\n";
            return ExitCode::Usage;
        }
        Options.Target = Wait;
    }
    if (*UnitsOpt) {
        const int Index = UnitsIndexOf(Units);
        if (Index < 0) {
            Err << "waitline-run: --units '" << Units
                << "' is not a time unit; use \"24 hour days\", \"8 hour days\", Hours, Minutes "
                   "or Seconds.\n";
            return ExitCode::Usage;
        }
        Options.UnitsIndex = Index;
    }
    if (auto Code = ReadWhatIfOptions(Options.WhatIf, Options.Compare, Err)) return *Code;
    // Comes after the what-if options because it is handed their Staff member.
    if (auto Code = ReadRosterOptions(Options.Roster, Options.WhatIf.Staff, Err)) return *Code;
    // IsMember has already limited the text to the three names in any letter case, so what is
    // neither json nor csv is text.
    Options.Format = SameTextAscii(Format, "json")  ? TOutputFormat::Json
                     : SameTextAscii(Format, "csv") ? TOutputFormat::Csv
                                                    : TOutputFormat::Text;
    // Only tests that the name can be resolved; Options keeps the name itself, not the separators
    // found.
    if (!SeparatorsForLocale(Options.Locale)) {
        Err << "waitline-run: --locale '" << Options.Locale
            << "' is not a locale known here or installed on this system; try C, en_US or "
               "de_DE.\n";
        return ExitCode::Usage;
    }
    return std::nullopt;
}

}  // namespace
