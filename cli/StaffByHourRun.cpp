// --staff --staff-by-hour: the agents a server needs on duty in each hour of the day, found by
// simulating whole days of the plan, with each hour's figures and the formulas' count for the
// hour taken alone beside it.
#include <cmath>
#include <csignal>
#include <nlohmann/json.hpp>

#include "case/CaseTables.h"
#include "cli/BatchCase.h"
#include "cli/ReplicationFarm.h"
#include "cli/StopSignals.h"
#include "cli/StudyData.h"
#include "cli/WhatIfRun.h"
#include "results/ServiceLevels.h"
#include "staffing/HourlyStudy.h"

namespace {

// The end hour wraps at midnight, so hour 9 reads 09:00-10:00 and hour 23 reads 23:00-00:00. The
// eleven characters and their terminator fit the buffer.
std::string HourText(int Hour) {
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "%02d:00-%02d:00", Hour, (Hour + 1) % 24);
    return Buffer;
}

// The position in the list is the hour, starting at midnight: counts of 3, 3 and 5 for the first
// three hours begin the text as 3,3,5, without spaces.
std::string CountsText(const THourCounts& Counts) {
    std::string Text;
    for (std::size_t H = 0; H < Counts.size(); ++H) {
        if (H > 0) Text += ',';
        Text += std::to_string(Counts[H]);
    }
    return Text;
}

}  // namespace

// Refuses what cannot be run, loads the case, hands one filled input to RunHourlyStudy and then
// writes its result in one of three forms: text, CSV or JSON. Each refusal returns before anything
// is written to Out, so a caller that reads Out never gets half a report after a usage error.
int RunStaffingByHour(const TRunOptions& Options, const TFormatSettings& Settings,
                      std::ostream& Out, std::ostream& Err) {
    const TWhatIfOptions& W = Options.WhatIf;
    // Checked before the case is loaded, since the options alone decide it.
    if (Options.Precision > 0 || Options.ReplicationsGiven)
        return Fail(Err, ExitCode::Usage,
                    "--staff-by-hour runs the same replications of every plan; give "
                    "--staff-replications N for their number.");
    TLoadedCase Case;
    TRunHeader Header;
    std::string Server;
    // A code here means the refusal has been reported already. Otherwise Server holds the number
    // cell as the table has it: that text goes into the study's input, while Number below serves
    // the figures.
    if (auto Code = PrepareStaffedCase(Options, Case, Header, Server, Err)) return *Code;
    const int Number = StrToInt(Server);

    const TStaffingTargets Targets = StaffingTargetsOf(W);

    // Stop has to be declared before Watch. The watch's thread calls StopAll through a reference,
    // and locals are destroyed in reverse order, so the thread is joined while Stop still exists.
    TReplicationStop Stop;
    const TStopWatch Watch([&] { Stop.StopAll(); });
    THourlyStudyInput Input;
    // A reference into Input: what is set on Study below is what RunHourlyStudy receives.
    TStudyCase& Study = Input.Case;
    Study.Custgrid = Case.Custgrid;
    Study.Servergrid = Case.Servergrid;
    Study.UnitsIndex = Case.UnitsIndex;
    Study.RunLength = Header.RunLength;
    Study.WarmUp = Header.WarmUp;
    Study.Seed = RunSeed(Case);
    // A thread count of 0 or less leaves the number to the farm's default.
    Study.Threads = Options.Threads > 0 ? Options.Threads : ReplicationFarm().DefaultThreads();
    Study.Stop = &Stop;
    Input.Server = Server;
    Input.Targets = Targets;
    Input.MaxReplications = W.MaxReplications;
    Input.MaxRounds = W.MaxRounds;
    const THourlyStudyResult Found = RunHourlyStudy(Input);
    // Both refusals depend on what the study found out about the case, so they can only come after
    // the call, but they still come before any output.
    if (!Found.Profiled)
        return Fail(Err, ExitCode::Usage,
                    "--staff-by-hour staffs the hours of a day whose arrivals vary; give a class "
                    "the server serves an arrival profile, or search one count with --staff "
                    "alone.");
    if (Found.ShortOfADay)
        return Fail(Err, ExitCode::Usage,
                    "--staff-by-hour staffs every hour of a day: give a run length of at least "
                    "one day after the warm-up (--runtime), so that every hour is simulated.");
    const TStaffingAnalysis& Analysis = Found.Analysis;
    const std::optional<THourCounts>& Erlang = Found.Erlang;
    const std::string& GuessFrom = Found.GuessFrom;
    const THourlyResult& Result = Found.Search;
    // An empty text means that the search was not stopped. The reports and the exit code below all
    // go by this text, so a signal that arrives after the search has returned does not mark the
    // run as stopped.
    const std::string Stopped =
        Result.Stopped ? std::string("during the search (") +
                             (StopSignalCaught() == SIGTERM ? "SIGTERM" : "SIGINT") + ")"
                       : std::string();
    const std::string Of = W.OfOffered ? "offered" : "answered";
    // This can be 0, and then there is no last round to read. Each use of Rounds.back() below is
    // guarded by this count, because back() on an empty vector is undefined.
    const int Rounds = static_cast<int>(Result.Rounds.size());
    // One agent on duty for one hour is one agent-hour: 5 agents in each of 8 hours and 2 in each
    // of the other 16 give 40 + 32 = 72.
    int AgentHours = 0;
    for (const int Count : Result.Counts) AgentHours += Count;

    if (Options.Format != TOutputFormat::Text) {
        // Each hour of the last plan with its verdict, the formulas' count beside it; then the
        // search as a whole.
        TStudyFigures Data;
        // With no round finished the loop is skipped, and only the figures of the study as a whole
        // are written.
        for (int H = 0; H < 24 && Rounds > 0; ++H) {
            const THourFigures& F = Result.Hours[H];
            // Stamps the server and the hour on a figure, so the calls below need not pass them.
            // The verdict belongs to the hour and is repeated on each of its rows.
            auto Add = [&](TFigure Figure) {
                Figure.Server = Number;
                Figure.Hour = H;
                Data.push_back({std::move(Figure),
                                {},
                                {},
                                {},
                                StudyVerdictName(F.Verdict, F.NoJobs, Result.NotReachable[H])});
            };
            Add(MakeStudyFigure("staffing_by_hour", "agents", "Agents", "agents",
                                Result.Counts[H]));
            if (Targets.Level)
                Add(MakeStudyFigure("staffing_by_hour", "service_level",
                                    "Within the target wait (% of " + Of + ")", "percent", F.Level,
                                    100));
            // The scale of 100 turns a share into a percentage, for the mean and the half-width
            // alike: 0.03 ± 0.01 becomes 3 ± 1. The mean wait below keeps its unit with a scale of
            // 1.
            Add(MakeStudyFigure("staffing_by_hour", "gave_up", "Gave up (%)", "percent", F.Abandon,
                                100));
            Add(MakeStudyFigure("staffing_by_hour", "mean_wait", "Mean wait", "time", F.MeanWait,
                                1));
            // Without a formula's counts these rows are left out altogether. The label follows
            // Theta: Erlang A where it is set, Erlang C where it is not.
            if (Erlang)
                Add(MakeStudyFigure("staffing_by_hour", "erlang_agents",
                                    Analysis.Theta ? "Erlang A" : "Erlang C", "agents",
                                    (*Erlang)[H]));
            Add(MakeStudyFigure("staffing_by_hour", "first_guess", "First guess", "agents",
                                Found.FirstGuess[H]));
        }
        // Figures of the whole day: they are given the server but no hour, agents or verdict.
        auto AddStudy = [&](const char* Id, const char* Label, const char* Unit, double Value) {
            Data.push_back({MakeStudyFigure("staffing_by_hour", Id, Label, Unit, Value, Number),
                            {},
                            {},
                            {},
                            {}});
        };
        // Without a round the sum says nothing about a simulated plan, so NoFigure stands in its
        // place.
        AddStudy("agent_hours", "Agent-hours a day", "agent-hours",
                 Rounds > 0 ? AgentHours : NoFigure);
        AddStudy("rounds", "Rounds", "rounds", Rounds);
        AddStudy("replications", "Replications of each plan", "replications",
                 Rounds > 0 ? Result.Rounds.back().Replications : Found.Replications);
        if (Options.Format == TOutputFormat::Csv) {
            TStudyColumns Columns;
            Columns.Hour = Columns.Verdict = true;
            WriteStudyCsv(Out, Columns, Data);
        } else {
            nlohmann::ordered_json Json = StudyDocument(
                "staffingByHour", Header, Study.Seed,
                Targets.Level ? std::optional<double>(Targets.LevelWait) : Study.Target, Stopped);
            // Where the option gives no maximum, the default of THourlyPlan is reported instead of
            // a 0.
            Json["run"]["maxReplications"] =
                W.MaxReplications > 0 ? W.MaxReplications : THourlyPlan{}.MaxReplications;
            Json["server"] = Number;
            Json["targets"] = StudyTargetsJson(Targets);
            Json["firstGuessFrom"] = GuessFrom;
            Json["settled"] = Result.Settled;
            // Null when no round was finished, so that counts no simulation has tried are not read
            // as a requirement.
            Json["requirement"] = Rounds > 0 ? nlohmann::ordered_json(Result.Counts)
                                             : nlohmann::ordered_json(nullptr);
            Json["rounds"] = nlohmann::ordered_json::array();
            for (const THourlyRound& Round : Result.Rounds)
                Json["rounds"].push_back(
                    {{"agents", Round.Counts}, {"replications", Round.Replications}});
            Json["figures"] = StudyFiguresJson(Data);
            WriteStudyJson(Out, Json);
        }
    } else {
        Out << "Case: " << Options.CasePath << "\nSeed: " << Study.Seed << "\nServer: " << Number
            << "\nTargets:";
        Out << StaffingTargetsText(Targets, Settings);
        Out << " each met with 95% confidence in every hour, by the jobs that arrived in it\n"
            << "First guess: " << GuessFrom << "\nReplications of each plan: "
            << (Rounds > 0 ? Result.Rounds.back().Replications : Found.Replications)
            << "\nRounds: " << Rounds
            << (Result.Settled    ? ", settled"
                : Stopped.empty() ? ", not settled (the cap; --staff-rounds allows more)"
                                  : "")
            << '\n';
        if (!Stopped.empty()) Out << "Stopped: " << Stopped << '\n';
        // A run stopped before its first round ends prints the heading and the stop, but no table
        // and no requirement.
        if (Rounds > 0) {
            Out << "\nAgents on duty by hour of day (simulated: mean ± 95% half-width)\n";
            std::vector<std::vector<std::string>> Rows;
            std::vector<std::string> Head = {"Hour", "Agents"};
            // The heading's columns and the cells of each row below are built separately. They
            // must keep the same order and the same conditions, or figures end up under the wrong
            // heading.
            if (Targets.Level)
                Head.push_back("Within " + TargetWaitText(Targets.LevelWait, Settings) + " (% of " +
                               Of + ")");
            Head.insert(Head.end(), {"Gave up (%)", "Mean wait", "Verdict"});
            if (Erlang) Head.push_back(Analysis.Theta ? "Erlang A" : "Erlang C");
            Rows.push_back(Head);
            // A mean that is not finite prints as a dash. Otherwise a mean of 0.8512 with a
            // half-width of 0.0123, at scale 100 and two decimals, reads 85.12 ± 1.23.
            auto Interval = [&](const TMeanCI& Stat, double Scale, int Decimals) {
                if (!std::isfinite(Stat.Mean)) return std::string("-");
                return StudyNumberText(Stat.Mean * Scale, Decimals, Settings) + " ± " +
                       StudyNumberText(Stat.HalfWidth * Scale, Decimals, Settings);
            };
            for (int H = 0; H < 24; ++H) {
                const THourFigures& F = Result.Hours[H];
                std::vector<std::string> Row = {HourText(H), std::to_string(Result.Counts[H])};
                if (Targets.Level) Row.push_back(Interval(F.Level, 100, 2));
                Row.push_back(Interval(F.Abandon, 100, 2));
                Row.push_back(Interval(F.MeanWait, 1, 4));
                // An hour without jobs is named first, whatever its other marks say; this is the
                // order StudyVerdictName keeps for the data forms.
                Row.push_back(F.NoJobs                 ? "no jobs"
                              : Result.NotReachable[H] ? "not reachable"
                                                       : VerdictText(F.Verdict));
                if (Erlang) Row.push_back(std::to_string((*Erlang)[H]));
                Rows.push_back(Row);
            }
            WriteStudyColumns(Out, Rows);
            Out << "\nRequirement by hour: " << CountsText(Result.Counts)
                << "\nAgent-hours a day: " << AgentHours << '\n';
            // Stays empty when each hour's targets can be reached, and then the closing sentence
            // is left out.
            std::string Unreachable;
            for (int H = 0; H < 24; ++H)
                if (Result.NotReachable[H])
                    Unreachable += (Unreachable.empty() ? "" : ", ") + HourText(H);
            if (!Unreachable.empty())
                Out << "Hours whose targets staffing server " << Number
                    << " cannot meet: " << Unreachable << " (one agent more made them no better)\n";
        }
    }
    // A stopped run exits with 128 plus the signal's number, as shells report it: 130 for SIGINT
    // and 143 for SIGTERM.
    return Stopped.empty() ? ExitCode::Ok : 128 + StopSignalCaught();
}
