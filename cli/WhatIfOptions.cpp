/*
 * Declares the command line options for changing and studying a case, and turns their texts into
 * checked values. The work has two stages that must run in order: AddWhatIfOptions binds the
 * options to a TWhatIfOptions, which the parse then fills, and ReadWhatIfOptions afterwards
 * interprets the texts and refuses combinations that do not fit together. Limits of a single
 * option are checked during the parse, those between options only in the second stage. Zero or an
 * empty value stands for an option that was not given.
 */
#include "cli/WhatIfOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "cli/RunOptions.h"
#include "engine/SimUnit.h"
#include "staffing/SweepValues.h"

namespace {

// Accepts a text only if all of it is one finite number. Trailing blanks are dropped, but a
// leading blank or plus sign is refused, as std::from_chars takes neither.
std::optional<double> NumberOf(std::string Text) {
    while (!Text.empty() && Text.back() == ' ') Text.pop_back();
    double Value = 0;
    const char* End = Text.data() + Text.size();
    const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
    // Stop short of End means leftover characters, as in "20x". The test for finite values is
    // needed because from_chars also reads "inf" and "nan".
    if (Text.empty() || Error != std::errc() || Stop != End || !std::isfinite(Value))
        return std::nullopt;
    return Value;
}

// "5%" or "0.05" as a fraction from 0 to 1.
std::optional<double> ShareOf(std::string Text) {
    // The percent sign decides the scale: "5%" becomes 0.05, while a plain "5" is above 1 and
    // refused. "5 %" works too, since NumberOf drops the blank left behind.
    const bool Percent = !Text.empty() && Text.back() == '%';
    if (Percent) Text.pop_back();
    std::optional<double> Value = NumberOf(Text);
    if (!Value) return std::nullopt;
    if (Percent) *Value /= 100;
    if (*Value < 0 || *Value > 1) return std::nullopt;
    return Value;
}

int Refuse(std::ostream& Err, const std::string& Message) {
    Err << "waitline-run: " << Message << '\n';
    return ExitCode::Usage;
}

}  // namespace

// The App keeps references to the members of Options, so Options must stay alive and in place
// until the parse is over.
void AddWhatIfOptions(CLI::App& App, TWhatIfOptions& Options) {
    App.add_option("--set", Options.SetTexts,
                   "Change a key of the case before it is checked and run, the section named as "
                   "in the file: 'Server  1A.Agents=9', 'Class A.MeanInterArrivalTime=0.5' "
                   "(repeatable)")
        ->type_name("SECTION.KEY=VALUE")
        ->take_all()
        ->expected(1)
        ->allow_extra_args(false);  // one value each time: a case file after it stays the case
    App.add_option("--sweep", Options.SweepTexts,
                   "Run the case for every value of a key, with the same replication seeds, and "
                   "print one row per value: 'Server  1A.Agents=3..12', values as 3,4,5 or "
                   "FROM:TO:STEP; several make a grid")
        ->type_name("SECTION.KEY=LIST")
        ->take_all()
        ->expected(1)
        ->allow_extra_args(false);  // one value each time: a case file after it stays the case
    App.add_option("--staff", Options.Staff,
                   "Find the fewest agents of this server (the section of its first line, such as "
                   "'Server  1A', or its number) that meet every target with 95% confidence")
        ->type_name("SERVER");
    App.add_option("--service-level", Options.ServiceLevelText,
                   "With --staff: the share of jobs that must wait at most a target, as "
                   "PERCENT@WAIT (80@20: 80% within 20 time units)")
        ->type_name("P@T");
    App.add_option("--of", Options.Of,
                   "With --service-level: share of the answered jobs (the default) or of all "
                   "offered jobs, those who gave up included")
        ->check(CLI::IsMember({"answered", "offered"}, CLI::ignore_case))
        ->type_name("answered|offered");
    // Read through a function, since the text may carry a percent sign. Throwing ValidationError
    // makes a bad share an error of the parse itself, before ReadWhatIfOptions is reached.
    App.add_option_function<std::string>(
           "--max-abandon",
           [&Options](const std::string& Text) {
               Options.MaxAbandon = ShareOf(Text);
               if (!Options.MaxAbandon)
                   throw CLI::ValidationError(
                       "--max-abandon",
                       "'" + Text + "' is not a share; give a percentage such as 5%");
           },
           "With --staff: the largest share of jobs that may give up (5% or 0.05)")
        ->type_name("SHARE");
    App.add_option_function<std::string>(
           "--max-wait-mean",
           [&Options](const std::string& Text) {
               Options.MaxWaitMean = NumberOf(Text);
               // Zero is allowed and asks that nobody waits on average; a negative time is
               // refused.
               if (!Options.MaxWaitMean || *Options.MaxWaitMean < 0)
                   throw CLI::ValidationError(
                       "--max-wait-mean",
                       "'" + Text + "' is not a waiting time; give a number of time units");
           },
           "With --staff: the longest average waiting time allowed, in time units")
        ->type_name("T");
    // The range starts at 10, so a given value can never be mistaken for the 0 that means the
    // search's default.
    App.add_option("--staff-replications", Options.MaxReplications,
                   "With --staff: the most replications run for one count of agents (default "
                   "1280)")
        ->check(CLI::Range(10, 1000000))
        ->type_name("N");
    // As the smallest value accepted is 0.01, a later test for above 0 tells whether the option
    // was given.
    App.add_option("--staff-indifference", Options.IndifferencePoints,
                   "With --staff: a count whose interval of the service level or of the share "
                   "giving up lies within P percentage points of its target is judged by its "
                   "mean instead of running on to --staff-replications (default: none)")
        ->check(CLI::Range(0.01, 10.0))
        ->type_name("P");
    App.add_flag("--staff-by-hour", Options.ByHour,
                 "With --staff, for a case whose arrivals follow a profile: the fewest agents on "
                 "duty in each hour of the day that meet every target in that hour (the most "
                 "replications of a plan: --staff-replications, default 640)");
    App.add_option("--staff-rounds", Options.MaxRounds,
                   "With --staff-by-hour: the most rounds of the search before it stops unsettled "
                   "(default 50)")
        ->check(CLI::Range(1, 1000))
        ->type_name("N");
}

// To be called once after the parse, as it appends to Sets and Sweeps and a second call would
// double them. An empty result means the options can be used. The checks run from general to
// particular, and the first that fails gives the message.
std::optional<int> ReadWhatIfOptions(TWhatIfOptions& Options, bool Compare, std::ostream& Err) {
    try {
        for (const std::string& Text : Options.SetTexts)
            Options.Sets.push_back(ParseCaseSetting(Text));
        for (const std::string& Text : Options.SweepTexts) {
            TSweep Sweep;
            Sweep.Text = Text;
            Sweep.Key = ParseCaseSetting(Text);
            // For a sweep, the part after the equals sign is the whole list, such as "3..12",
            // which is split into single values here.
            Sweep.Values = ParseSweepValues(Sweep.Key.Value);
            Options.Sweeps.push_back(std::move(Sweep));
        }
    } catch (const std::invalid_argument& Error) {
        // The message becomes a sentence of its own, so a full stop is added where it has none.
        return Refuse(
            Err, std::string(Error.what()) + (std::string(Error.what()).back() == '.' ? "" : "."));
    }
    if (Compare && (!Options.Sweeps.empty() || !Options.Staff.empty()))
        return Refuse(Err,
                      "--compare compares the cases given; --sweep and --staff study one "
                      "case. Run them one at a time.");
    Options.OfOffered = SameTextAscii(Options.Of, "offered");
    const bool Targets =
        !Options.ServiceLevelText.empty() || Options.MaxAbandon || Options.MaxWaitMean;
    // Stands before the test for a missing --staff, so that this option gets its own message and
    // not the general one below.
    if (Options.IndifferencePoints > 0 && (Options.Staff.empty() || Options.ByHour))
        return Refuse(Err,
                      "--staff-indifference judges the counts of the staffing search of one "
                      "count; give it with --staff, without --staff-by-hour.");
    if (Options.Staff.empty()) {
        if (Targets || Options.MaxReplications > 0 || Options.ByHour || Options.MaxRounds > 0)
            return Refuse(Err,
                          "--service-level, --max-abandon, --max-wait-mean, "
                          "--staff-replications, --staff-by-hour and --staff-rounds belong to "
                          "the staffing search; give the server with --staff.");
        // Without --staff nothing of the search is left to read, so --set and --sweep alone end
        // here.
        return std::nullopt;
    }
    if (Options.MaxRounds > 0 && !Options.ByHour)
        return Refuse(Err, "--staff-rounds counts the rounds of --staff-by-hour; give that too.");
    if (!Options.Sweeps.empty())
        return Refuse(Err, "--staff and --sweep are two studies; run them one at a time.");
    // Without a target, nothing could tell a sufficient count of agents from one too small.
    if (!Targets)
        return Refuse(Err,
                      "--staff needs a target: --service-level P@T, --max-abandon or "
                      "--max-wait-mean.");
    if (!Options.ServiceLevelText.empty()) {
        // "80@20" is split at position 2 into "80" and "20", giving a Level of 0.8 and a LevelWait
        // of 20; "80%@20" gives the same. Without an @ both parts stay empty and the text is
        // refused.
        const std::size_t At = Options.ServiceLevelText.find('@');
        std::string Percent =
            At == std::string::npos ? std::string() : Options.ServiceLevelText.substr(0, At);
        if (!Percent.empty() && Percent.back() == '%') Percent.pop_back();
        const std::optional<double> Level = NumberOf(Percent);
        const std::optional<double> Wait = At == std::string::npos
                                               ? std::nullopt
                                               : NumberOf(Options.ServiceLevelText.substr(At + 1));
        // A share of 0 is refused, as any count would meet it, while 100 is allowed, and so is a
        // wait of 0, which asks for jobs served at once.
        if (!Level || !Wait || *Level <= 0 || *Level > 100 || *Wait < 0)
            return Refuse(Err, "--service-level '" + Options.ServiceLevelText +
                                   "' is not PERCENT@WAIT; give it as 80@20, 80% of the jobs "
                                   "within 20 time units.");
        Options.Level = *Level / 100;
        Options.LevelWait = *Wait;
    }
    return std::nullopt;
}
