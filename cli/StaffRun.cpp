// --staff: the fewest agents of a server that meet the targets, found by simulation from the
// formulas' first guess, with every count tried and the formulas' figures beside it.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <nlohmann/json.hpp>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "cli/BatchCase.h"
#include "cli/ReplicationFarm.h"
#include "cli/StopSignals.h"
#include "cli/StudyData.h"
#include "cli/WhatIfRun.h"
#include "results/ServiceLevels.h"
#include "staffing/StaffingCase.h"
#include "staffing/StudyRuns.h"

namespace {

// The model is built with these default settings, so the number format chosen for the output has
// no part in it.
const TFormatSettings CellSettings{};

}  // namespace

// The server the option names: the section of one of its lines ("Server  1A", without regard
// to case), or its number. Its number cell as the table has it; none when there is no such
// server.
std::optional<std::string> StaffedServer(const TStringTable& Servergrid, const std::string& Name) {
    // A name that is a whole number is compared with server numbers only; any other name is
    // compared with the section names of the lines.
    int Number = 0;
    const bool ByNumber = TryStrToInt(Name, Number);
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row) {
        // Rows that are not entries, and below them rows whose number cell is not a number, are
        // passed over rather than reported.
        if (!Servergrid.IsEntry(Row)) continue;
        const std::string& Cell = Servergrid.Cell(ServerCol::Number, Row);
        int RowNumber = 0;
        if (!TryStrToInt(Cell, RowNumber)) continue;
        // The first matching line decides. A server may have several lines, and each leads to the
        // same number: with 1 in their number cells, both 'Server  1A' and 'Server  1B' give 1.
        // The cell's own text is returned because SetServerCell is later given that text to find
        // the server.
        if (ByNumber ? RowNumber == Number
                     : SameTextAscii(ServerSectionName(RowNumber, FirstCharacter(Servergrid.Cell(
                                                                      ServerCol::Letter, Row))),
                                     Name))
            return Cell;
    }
    return std::nullopt;
}

namespace {}  // namespace

// Only Level, MaxAbandon and MaxWaitMean can be absent. LevelWait and OfOffered are filled even
// when no service level was asked for, so code that uses them has to test Level first.
TStaffingTargets StaffingTargetsOf(const TWhatIfOptions& Options) {
    TStaffingTargets Targets;
    // The option's text tells whether a level was given at all; Level in the options holds a value
    // either way.
    if (!Options.ServiceLevelText.empty()) Targets.Level = Options.Level;
    Targets.LevelWait = Options.LevelWait;
    Targets.OfOffered = Options.OfOffered;
    Targets.MaxAbandon = Options.MaxAbandon;
    Targets.MaxWaitMean = Options.MaxWaitMean;
    return Targets;
}

// Each target starts with a space and ends with a semicolon, so the callers can put it straight
// after "Targets:" and go on with their own words. Shares are shown as percentages, 0.8 as 80.
// With no target set the text is empty.
std::string StaffingTargetsText(const TStaffingTargets& Targets, const TFormatSettings& Settings) {
    std::string Text;
    if (Targets.Level)
        Text += " " + StudyNumberText(*Targets.Level * 100, 1, Settings) + "% of the " +
                (Targets.OfOffered ? "offered" : "answered") + " jobs within " +
                TargetWaitText(Targets.LevelWait, Settings) + ";";
    if (Targets.MaxAbandon)
        Text +=
            " at most " + StudyNumberText(*Targets.MaxAbandon * 100, 1, Settings) + "% give up;";
    if (Targets.MaxWaitMean)
        Text += " mean wait at most " + TargetWaitText(*Targets.MaxWaitMean, Settings) + ";";
    return Text;
}

int RefuseStaffedServer(const std::string& Name, std::ostream& Err) {
    return Fail(Err, ExitCode::Usage,
                "--staff '" + Name +
                    "': the case has no such server; name it by the section of its first "
                    "line, such as 'Server  1A', or by its number.");
}

// Shared by the search for one count and the search by hour. An empty result means go on; a code
// means that the error is already reported and the caller only has to return it. Server is set on
// success alone.
std::optional<int> PrepareStaffedCase(const TRunOptions& Options, TLoadedCase& Case,
                                      TRunHeader& Header, std::string& Server, std::ostream& Err) {
    if (!Options.DetailsPath.empty())
        return Fail(Err, ExitCode::Usage,
                    "--details writes the jobs of one run; it cannot be used with --staff.");
    // The case must be loaded before the server is looked up, because the name is matched against
    // its Servergrid.
    if (auto Code = PrepareCase(Options, Options.CasePath, Case, Header, Err, std::nullopt))
        return *Code;
    const std::optional<std::string> Found = StaffedServer(Case.Servergrid, Options.WhatIf.Staff);
    if (!Found) return RefuseStaffedServer(Options.WhatIf.Staff, Err);
    Server = *Found;
    return std::nullopt;
}

// Takes a first guess from the formulas, lets SearchStaffing try counts through Evaluate, and
// reports each trial with the formulas' figures for the same count. The formulas only choose where
// the search starts and stand beside the result; the answer itself is the one SearchStaffing
// returns.
int RunStaffing(const TRunOptions& Options, const TFormatSettings& Settings, std::ostream& Out,
                std::ostream& Err) {
    const TWhatIfOptions& W = Options.WhatIf;
    if (Options.Precision > 0 || Options.ReplicationsGiven)
        return Fail(Err, ExitCode::Usage,
                    "--staff chooses the replications of each count itself; give "
                    "--staff-replications N for the most of one count.");
    TLoadedCase Case;
    TRunHeader Header;
    std::string Server;
    if (auto Code = PrepareStaffedCase(Options, Case, Header, Server, Err)) return *Code;
    const std::uint64_t Seed = RunSeed(Case);

    const TStaffingTargets Targets = StaffingTargetsOf(W);

    // This model serves the formulas only. The simulations below start from the case's tables,
    // which Study and Evaluate carry.
    TSim Model;
    BuildModel(Model, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
    const int Number = StrToInt(Server);
    const TStaffingAnalysis Analysis = AnalyseStaffing(Model, Number, Header.RunLength);
    TStaffingPlan Plan;
    // The same upper limit is given to AnalyticStaffing below, so the first guess and the search
    // work within one range.
    Plan.Most = MaxAgents;
    // Without the option the plan keeps its own default, and the JSON form reports
    // Plan.MaxReplications, the value in force.
    if (W.MaxReplications > 0) Plan.MaxReplications = W.MaxReplications;
    // Points of a percentage become a share: 0.5 points are 0.005.
    Plan.Indifference = W.IndifferencePoints / 100;
    std::string GuessFrom;
    // Empty when the formulas give no count for these targets within the limit; the search then
    // needs another place to start.
    if (const std::optional<int> Guess = AnalyticStaffing(Analysis, Targets, MaxAgents)) {
        Plan.FirstGuess = *Guess;
        GuessFrom = Analysis.Theta ? "Erlang A" : "Erlang C";
    } else {
        // The load is rounded up and is at least one agent: a load of 7.2 starts the search at 8,
        // and a load of 0 starts it at 1.
        Plan.FirstGuess = std::max(1, static_cast<int>(std::ceil(Analysis.Load)));
        GuessFrom = "the offered load";
    }

    // Declared before Watch and before the plan's callback, which both refer to it. Watch is
    // destroyed first and joins its thread, so StopAll is not called on an object that is gone.
    TReplicationStop Stop;
    const TStopWatch Watch([&] { Stop.StopAll(); });
    // Lets the search itself see the stop between its steps; Study.Stop below passes the same stop
    // on to the replications.
    Plan.Stopped = [&] { return Stop.Requested(); };
    // Holds what all counts share. Servergrid is left out on purpose, since it is the one table
    // that differs from count to count.
    TStudyCase Study;
    Study.Custgrid = Case.Custgrid;
    Study.UnitsIndex = Case.UnitsIndex;
    Study.RunLength = Header.RunLength;
    Study.WarmUp = Header.WarmUp;
    Study.Seed = Seed;
    if (Targets.Level) Study.Target = Targets.LevelWait;
    Study.Threads = Options.Threads > 0 ? Options.Threads : ReplicationFarm().DefaultThreads();
    Study.Stop = &Stop;
    // Simulates Count replications from First on with the given number of agents and returns one
    // sample for each run. The seed is the same for each count, because it comes with the copy of
    // Study.
    const TStaffEvaluator Evaluate = [&](int Agents, int First, int Count) {
        TStudyCase Version = Study;
        // Starts again from the case's own table, so a count replaces the agents of the case and
        // nothing of an earlier trial remains.
        Version.Servergrid = Case.Servergrid;
        SetServerCell(Version.Servergrid, ServerCol::Agents, Server, std::to_string(Agents));
        std::vector<TStaffSample> Samples;
        // The share within the target wait is taken of the offered or of the answered jobs, as the
        // option says. The formulas' shares below are chosen in the same way, so that the two can
        // be compared.
        for (const TStudyRun& Run : RunStudy(Version, First, Count))
            Samples.push_back({W.OfOffered ? Run.WithinOfOffered : Run.WithinOfAnswered, Run.GaveUp,
                               Run.General[4]});
        return Samples;
    };
    const TStaffingResult Result = SearchStaffing(Targets, Plan, Evaluate);
    // Empty unless the search was stopped. The exit code and the closing lines go by this text and
    // not by the signal, so one that comes while the report is being written changes neither.
    const std::string Stopped =
        Result.Stopped ? std::string("during the search (") +
                             (StopSignalCaught() == SIGTERM ? "SIGTERM" : "SIGINT") + ")"
                       : std::string();
    const std::string Of = W.OfOffered ? "offered" : "answered";
    const std::string LevelName =
        Targets.Level
            ? "Within " + TargetWaitText(Targets.LevelWait, Settings) + " (% of " + Of + ")"
            : std::string();

    if (Options.Format != TOutputFormat::Text) {
        // Every count tried, its verdict beside it: the simulated figures with their
        // intervals, and the formulas' where they hold; then the answer and the first guess.
        TStudyFigures Data;
        for (const TCountTrial& Trial : Result.Trials) {
            // Puts the server on the figure and the trial's agents and verdict on its row. A
            // verdict reached by the mean gets the ending _by_mean, so a reader of the data can
            // tell it from one reached by the interval.
            auto Add = [&](TFigure Figure) {
                Figure.Server = Number;
                Data.push_back(
                    {std::move(Figure),
                     {},
                     Trial.Agents,
                     {},
                     std::string(VerdictText(Trial.Verdict)) + (Trial.ByMean ? "_by_mean" : "")});
            };
            Add(MakeStudyFigure("staffing", "replications", "Replications", "replications",
                                Trial.Replications));
            if (Targets.Level)
                Add(MakeStudyFigure("staffing", "service_level",
                                    "Within the target wait (% of " + Of + ")", "percent",
                                    Trial.Level, 100));
            Add(MakeStudyFigure("staffing", "gave_up", "Gave up (%)", "percent", Trial.Abandon,
                                100));
            Add(MakeStudyFigure("staffing", "mean_wait", "Mean wait", "time", Trial.MeanWait, 1));
            // Both formulas are asked for each count tried. One that does not apply gives no
            // figures, and its rows are left out instead of being written empty.
            const std::pair<const char*, std::optional<TErlangFigures>> Formulas[] = {
                {"erlang_c", ErlangCFor(Analysis, Trial.Agents, Targets.LevelWait)},
                {"erlang_a", ErlangAFor(Analysis, Trial.Agents, Targets.LevelWait)}};
            for (const auto& [Id, F] : Formulas) {
                if (!F) continue;
                // Id is a plain character pointer, so one side is made a string; comparing two
                // pointers would compare addresses, not text.
                const std::string Name = Id == std::string("erlang_c") ? "Erlang C" : "Erlang A";
                // The formulas give shares as plain doubles, so they are multiplied by 100 here;
                // the simulated figures get the same factor through MakeStudyFigure's scale.
                if (Targets.Level)
                    Add(MakeStudyFigure(
                        "staffing", Id + std::string("_service_level"),
                        Name + " within the target wait (% of " + Of + ")", "percent",
                        (W.OfOffered ? F->WithinOfOffered : F->WithinOfAnswered) * 100));
                Add(MakeStudyFigure("staffing", Id + std::string("_gave_up"), Name + " gave up (%)",
                                    "percent", F->Abandon * 100));
                Add(MakeStudyFigure("staffing", Id + std::string("_mean_wait"), Name + " mean wait",
                                    "time", F->MeanWait));
            }
        }
        // These rows concern the whole search and carry no verdict. The count is the figure's
        // value, not the row's agents, and a missing count becomes NoFigure.
        auto AddStudy = [&](const char* Id, const char* Label, std::optional<int> Agents) {
            Data.push_back({MakeStudyFigure("staffing", Id, Label, "agents",
                                            Agents ? *Agents : NoFigure, Number),
                            {},
                            {},
                            {},
                            {}});
        };
        AddStudy("answer", "Answer: the fewest agents that meet every target", Result.Answer);
        AddStudy("first_guess", "First guess", Plan.FirstGuess);
        if (Analysis.Holds) {
            // A copy without Theta makes AnalyticStaffing answer by Erlang C. Analysis itself must
            // keep its Theta, which the Erlang A answer below still needs.
            TStaffingAnalysis WithoutGivingUp = Analysis;
            WithoutGivingUp.Theta.reset();
            AddStudy("erlang_c_answer", "Erlang C, which leaves out giving up",
                     AnalyticStaffing(WithoutGivingUp, Targets, MaxAgents));
            if (Analysis.Theta)
                AddStudy("erlang_a_answer", "Erlang A",
                         AnalyticStaffing(Analysis, Targets, MaxAgents));
        }
        if (Options.Format == TOutputFormat::Csv) {
            TStudyColumns Columns;
            Columns.Agents = Columns.Verdict = true;
            WriteStudyCsv(Out, Columns, Data);
        } else {
            nlohmann::ordered_json Json = StudyDocument(
                "staffing", Header, Seed,
                Targets.Level ? std::optional<double>(Targets.LevelWait) : std::nullopt, Stopped);
            Json["run"]["maxReplications"] = Plan.MaxReplications;
            // No indifference is written as null, not as 0.
            Json["run"]["indifferencePoints"] = W.IndifferencePoints > 0
                                                    ? nlohmann::ordered_json(W.IndifferencePoints)
                                                    : nlohmann::ordered_json(nullptr);
            Json["server"] = Number;
            Json["targets"] = StudyTargetsJson(Targets);
            Json["firstGuessFrom"] = GuessFrom;
            Json["answer"] = Result.Answer ? nlohmann::ordered_json(*Result.Answer)
                                           : nlohmann::ordered_json(nullptr);
            Json["figures"] = StudyFiguresJson(Data);
            WriteStudyJson(Out, Json);
        }
    } else {
        Out << "Case: " << Options.CasePath << "\nSeed: " << Seed << "\nServer: " << Number
            << "\nTargets:";
        Out << StaffingTargetsText(Targets, Settings);
        Out << " each met with 95% confidence\nFirst guess: " << Plan.FirstGuess
            << (Plan.FirstGuess == 1 ? " agent" : " agents") << ", from " << GuessFrom << "\n";
        // Where patience is exponential, what the formula that leaves it out would answer.
        if (Analysis.Holds && Analysis.Theta) {
            // As in the data forms, Theta is cleared on a copy only; the table below still needs
            // it for the Erlang A columns.
            TStaffingAnalysis WithoutGivingUp = Analysis;
            WithoutGivingUp.Theta.reset();
            const std::optional<int> C = AnalyticStaffing(WithoutGivingUp, Targets, MaxAgents);
            Out << "Erlang C, which leaves out giving up: "
                << (C ? std::to_string(*C) + (*C == 1 ? " agent" : " agents")
                      : std::string("no count"))
                << "\n";
        }
        // With a target of 80% and 0.5 points, an interval that lies wholly between 79.5% and
        // 80.5% is judged by its mean.
        if (Plan.Indifference > 0)
            Out << "Indifference: a share whose interval lies within "
                << StudyNumberText(W.IndifferencePoints, 2, Settings)
                << " points of its target is judged by its mean (\"by mean\")\n";
        if (!Stopped.empty()) Out << "Stopped: " << Stopped << '\n';
        if (Analysis.Holds && Analysis.GivesUp)
            Out << "Erlang C leaves out the jobs that give up after their constant patience.\n";
        Out << "\nCounts tried (simulated: mean ± 95% half-width)\n";
        std::vector<std::vector<std::string>> Rows;
        // The rows below have to add their cells in this order and under these same conditions:
        // the level, the two simulated figures and the verdict, then Erlang C, Erlang A and the
        // share that gave up.
        std::vector<std::string> Head = {"Agents", "Replications"};
        if (Targets.Level) Head.push_back(LevelName);
        Head.insert(Head.end(), {"Gave up (%)", "Mean wait", "Verdict"});
        // C and A decide which formula columns exist for the whole table. They are fixed before
        // the first trial, so each row has the same number of cells.
        const bool C = Analysis.Holds;
        const bool A = Analysis.Holds && Analysis.Theta;
        if (C && Targets.Level) Head.push_back("Erlang C (%)");
        if (A && Targets.Level) Head.push_back("Erlang A (%)");
        if (A) Head.push_back("Erlang A gave up (%)");
        Rows.push_back(Head);
        // Mean and half-width are scaled together: 0.8512 and 0.0123 at scale 100 with two
        // decimals read 85.12 ± 1.23.
        auto Interval = [&](const TMeanCI& Stat, double Scale, int Decimals) {
            return StudyNumberText(Stat.Mean * Scale, Decimals, Settings) + " ± " +
                   StudyNumberText(Stat.HalfWidth * Scale, Decimals, Settings);
        };
        for (const TCountTrial& Trial : Result.Trials) {
            std::vector<std::string> Row = {std::to_string(Trial.Agents),
                                            std::to_string(Trial.Replications)};
            if (Targets.Level) Row.push_back(Interval(Trial.Level, 100, 2));
            Row.push_back(Interval(Trial.Abandon, 100, 2));
            Row.push_back(Interval(Trial.MeanWait, 1, 4));
            Row.push_back(std::string(VerdictText(Trial.Verdict)) +
                          (Trial.ByMean ? " (by mean)" : ""));
            const auto EC = ErlangCFor(Analysis, Trial.Agents, Targets.LevelWait);
            const auto EA = ErlangAFor(Analysis, Trial.Agents, Targets.LevelWait);
            // A formula may have no figures for a single count although its column exists; a dash
            // then keeps the row aligned.
            auto Level = [&](const std::optional<TErlangFigures>& F) {
                return F ? StudyNumberText(
                               (W.OfOffered ? F->WithinOfOffered : F->WithinOfAnswered) * 100, 2,
                               Settings)
                         : std::string("-");
            };
            if (C && Targets.Level) Row.push_back(Level(EC));
            if (A && Targets.Level) Row.push_back(Level(EA));
            if (A) Row.push_back(EA ? StudyNumberText(EA->Abandon * 100, 2, Settings) : "-");
            Rows.push_back(Row);
        }
        WriteStudyColumns(Out, Rows);
        Out << '\n';
        // There are three endings: an answer; none, when the search ran to its end; and no line at
        // all when it was stopped without an answer, since the counts it did not reach remain
        // open.
        if (Result.Answer)
            Out << "Answer: " << *Result.Answer << (*Result.Answer == 1 ? " agent" : " agents")
                << ", the fewest that meet every target\n";
        else if (Stopped.empty())
            Out << "Answer: none; even " << MaxAgents << " agents do not meet every target\n";
    }
    // 130 after SIGINT and 143 after SIGTERM, and only when the search itself was cut short. A
    // search that ends without an answer still exits with Ok.
    return Stopped.empty() ? ExitCode::Ok : 128 + StopSignalCaught();
}
