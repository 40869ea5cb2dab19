/*
 * Finds the cheapest set of shifts that covers an hourly need of agents, simulates the server
 * staffed that way, and reports hour by hour whether the targets hold. RunRoster loads the case,
 * settles the server and the seed, and hands over to ProposeRoster, which works in a fixed order:
 * refuse unusable options, solve, simulate, judge the hours, write. The solver is given only the
 * need, the patterns and the cost; the service targets come in with the simulation, so a roster
 * that covers the need can still have hours that fall short.
 */
#include "cli/RosterRun.h"

#include <cmath>
#include <csignal>
#include <nlohmann/json.hpp>

#include "case/BuildModel.h"
#include "cli/ReplicationFarm.h"
#include "cli/StopSignals.h"
#include "cli/StudyData.h"
#include "cli/WhatIfRun.h"
#include "results/ServiceLevels.h"
#include "results/TextForms.h"
#include "staffing/RosterCheck.h"

namespace {

// Grid cells are read with these default separators, not with the Settings chosen for the report,
// so the locale of the output cannot change how a cost rate is parsed.
const TFormatSettings CellSettings{};

// Replications of the check when --replications does not say: enough for intervals that can
// tell a clear hour from one that falls short.
constexpr int DefaultCheckReplications = 20;

// Money in the fixed form however large a roster's cost grows (a day of 100,000 agents).
std::string MoneyText(double Value, const TFormatSettings& Settings) {
    return FormatNumber(Value, 17, 2, Settings);
}

// An hour without jobs has nothing to judge, so that is asked before the verdict is looked at; the
// default branch takes the hours that neither clearly meet nor clearly fail.
const char* HourVerdict(const THourCheck& Hour) {
    if (Hour.NoJobs) return "no jobs";
    switch (Hour.Verdict) {
        case TVerdict::Meets:
            return "meets";
        case TVerdict::Fails:
            return "short";
        default:
            return "unclear";
    }
}

// The cost rate of the server's first line, for an hour of model time.
double CostPerHourOf(const TStringTable& Servergrid, const std::string& Server, int UnitsIndex) {
    // The first entry whose number matches decides: if its rate does not parse the answer is 0,
    // and later lines are not tried. The rate is per unit of model time and is scaled to an hour,
    // so 0.5 with a unit of 60 seconds gives 0.5 * 3600 / 60 = 30. When the unit has no length in
    // seconds the rate is used as it stands.
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row) {
        if (!Servergrid.IsEntry(Row) || Servergrid.Cell(ServerCol::Number, Row) != Server) continue;
        double Rate = 0;
        if (!TryStrToFloat(Servergrid.Cell(ServerCol::CostRate, Row), Rate, CellSettings)) return 0;
        const int Seconds = UnitSecondsOf(UnitsIndex);
        return Seconds > 0 ? Rate * 3600.0 / Seconds : Rate;
    }
    return 0;
}

// Hours of the day in order, those in a row as one period: "00:00-08:00, 20:00-21:00".
std::string HourList(const std::vector<int>& Hours) {
    // Hours must be ascending, as J moves on only while the next entry is one higher. The hours 0,
    // 1, 2 and 20 give "00:00-03:00, 20:00-21:00". The end of hour 23 wraps to 00:00, but a
    // stretch over midnight stays two periods, because 23 and 0 are not neighbours in the list.
    std::string Text;
    for (std::size_t I = 0; I < Hours.size();) {
        std::size_t J = I;
        while (J + 1 < Hours.size() && Hours[J + 1] == Hours[J] + 1) ++J;
        char Period[16];
        std::snprintf(Period, sizeof Period, "%02d:00-%02d:00", Hours[I], (Hours[J] + 1) % 24);
        Text += (Text.empty() ? "" : ", ") + std::string(Period);
        I = J + 1;
    }
    return Text;
}

}  // namespace

int ProposeRoster(const TRunOptions& Options, const TFormatSettings& Settings,
                  const TLoadedCase& Case, const TRunHeader& Header, const std::string& Server,
                  const std::array<int, 24>& Need, const std::string& NeedFrom, std::ostream& Out,
                  std::ostream& Err) {
    const TWhatIfOptions& W = Options.WhatIf;
    const TRosterOptions& R = Options.Roster;
    // A roster is checked hour by hour for its service level and give-ups only.
    TStaffingTargets Targets = StaffingTargetsOf(W);
    // The mean wait is dropped before the test below, so a run that gives only that target is
    // refused just like one that gives none.
    Targets.MaxWaitMean.reset();
    if (!Targets.Level && !Targets.MaxAbandon)
        return Fail(Err, ExitCode::Usage,
                    "a roster is checked hour by hour against --service-level or "
                    "--max-abandon; give one of them.");
    const int Replications =
        Options.ReplicationsGiven ? Options.Replications : DefaultCheckReplications;
    if (Replications < 2)
        return Fail(Err, ExitCode::Usage,
                    "the check of a roster needs at least 2 replications for its intervals.");
    // The optional is tested, not its value, so a given cost of 0 is kept and does not fall back
    // to the server's rate.
    const double CostPerHour =
        R.CostPerHour ? *R.CostPerHour : CostPerHourOf(Case.Servergrid, Server, Case.UnitsIndex);
    const std::string CostFrom = R.CostPerHour ? "--cost-per-hour" : "the server's cost rate";

    // Uncovered and SolverFailed end the run before anything is simulated. A roster that is not
    // proven cheapest still goes on to the check; Proven carries that difference into the text and
    // the JSON.
    const TRosterSolution Solution = CheapestRoster(Need, R.Patterns, CostPerHour);
    if (Solution.Status == TRosterStatus::Uncovered)
        return Fail(Err, ExitCode::Usage,
                    "no roster of these shifts covers the need: no pattern of --roster '" +
                        R.PatternsText + "' is on duty in " + HourList(Solution.Uncovered) +
                        ", which need agents.");
    if (Solution.Status == TRosterStatus::SolverFailed)
        return Fail(Err, ExitCode::Usage, "no roster: " + Solution.Message + ".");
    const TRoster& Roster = Solution.Roster;

    TReplicationStop Stop;
    std::vector<THourlyRun> Runs;
    // A roster can come back without shifts when no hour needs an agent. Nothing is simulated
    // then, Runs stays empty, and the text report says there was nothing to check.
    if (!Roster.Shifts.empty()) {
        // Watch lives only for this block and passes a stop signal on to Stop, which the study
        // shares by pointer. Stop is declared outside the block because it is read again once the
        // runs have ended.
        const TStopWatch Watch([&] { Stop.StopAll(); });
        TStudyCase Study;
        Study.Custgrid = Case.Custgrid;
        Study.Servergrid = RosterServers(Case.Servergrid, Server, Roster);
        Study.UnitsIndex = Case.UnitsIndex;
        Study.RunLength = Header.RunLength;
        Study.WarmUp = Header.WarmUp;
        Study.Seed = Header.Seed;
        if (Targets.Level) Study.Target = Targets.LevelWait;
        Study.Threads = Options.Threads > 0 ? Options.Threads : ReplicationFarm().DefaultThreads();
        Study.Stop = &Stop;
        Runs = RunHourly(Study, 0, Replications);
    }
    // Stop is asked rather than the signal itself, so a signal that arrives after the block above
    // has closed does not mark a finished check as stopped.
    const std::string Stopped =
        Stop.Requested() ? std::string("during the check (") +
                               (StopSignalCaught() == SIGTERM ? "SIGTERM" : "SIGINT") + ")"
                         : std::string();
    const std::array<THourCheck, 24> Hours = CheckHours(Targets, W.OfOffered, Runs);
    std::vector<int> Short, Unclear;
    // Without shifts no hour was checked, so both lists stay empty whatever verdicts CheckHours
    // gives for an empty set of runs.
    if (!Roster.Shifts.empty())
        for (int H = 0; H < 24; ++H) {
            if (Hours[H].Verdict == TVerdict::Fails) Short.push_back(H);
            if (Hours[H].Verdict == TVerdict::Unclear) Unclear.push_back(H);
        }
    const std::string Of = W.OfOffered ? "offered" : "answered";
    const bool Proven = Solution.Status == TRosterStatus::Cheapest;

    if (Options.Format != TOutputFormat::Text) {
        // The roster shift by shift and in total, then each hour as the check found it.
        const int Number = StrToInt(Server);
        TStudyFigures Data;
        // Adds the agents, agent-hours and cost of one shift as three entries; an empty Shift
        // marks the totals of the whole roster.
        auto AddShift = [&](const std::string& Shift, int Agents, long long AgentHours,
                            double Cost) {
            Data.push_back({MakeStudyFigure("roster", "agents", "Agents", "agents", Agents, Number),
                            {},
                            {},
                            Shift,
                            {}});
            Data.push_back({MakeStudyFigure("roster", "agent_hours", "Agent-hours", "agent-hours",
                                            static_cast<double>(AgentHours), Number),
                            {},
                            {},
                            Shift,
                            {}});
            Data.push_back({MakeStudyFigure("roster", "cost", "Cost", "money", Cost, Number),
                            {},
                            {},
                            Shift,
                            {}});
        };
        int Agents = 0;
        for (const TRosterShift& S : Roster.Shifts) {
            // Widened before the multiplication, so the product is not limited to the range of
            // int. Five agents on an 8-hour pattern make 40 agent-hours, which at 30 an hour cost
            // 1200.
            const long long AgentHours = static_cast<long long>(S.Agents) * S.Pattern.Hours;
            AddShift(PatternText(S.Pattern), S.Agents, AgentHours,
                     static_cast<double>(AgentHours) * CostPerHour);
            Agents += S.Agents;
        }
        AddShift({}, Agents, Roster.AgentHours, Roster.Cost);
        Data.push_back({MakeStudyFigure("roster", "cost_per_hour", "Cost of an agent-hour", "money",
                                        CostPerHour, Number),
                        {},
                        {},
                        {},
                        {}});
        for (int H = 0; H < 24; ++H) {
            const THourCheck& C = Hours[H];
            // The figure is taken by value because the server and the hour are filled in here. The
            // hour's verdict goes with each of its figures, so that an entry can be read by
            // itself.
            auto Add = [&](TFigure Figure) {
                Figure.Server = Number;
                Figure.Hour = H;
                Data.push_back(
                    {std::move(Figure), {}, {}, {}, StudyVerdictName(C.Verdict, C.NoJobs)});
            };
            Add(MakeStudyFigure("roster_check", "need", "Need", "agents", Need[H]));
            Add(MakeStudyFigure("roster_check", "on_duty", "On duty", "agents", Roster.OnDuty[H]));
            Add(MakeStudyFigure("roster_check", "arrivals_per_day", "Arrivals per day",
                                "jobs per day", C.ArrivalsPerDay, 1));
            if (Targets.Level)
                Add(MakeStudyFigure("roster_check", "service_level",
                                    "Within the target wait (% of " + Of + ")", "percent", C.Level,
                                    100));
            // Given whether or not there is a limit on giving up, while the service level above
            // needs a target wait to be measured against.
            Add(MakeStudyFigure("roster_check", "gave_up", "Gave up (%)", "percent", C.Abandon,
                                100));
        }
        if (Options.Format == TOutputFormat::Csv) {
            TStudyColumns Columns;
            Columns.Shift = Columns.Hour = Columns.Verdict = true;
            WriteStudyCsv(Out, Columns, Data);
        } else {
            nlohmann::ordered_json Json = StudyDocument(
                "roster", Header, Header.Seed,
                Targets.Level ? std::optional<double>(Targets.LevelWait) : std::nullopt, Stopped);
            // Counts the runs the check returned, not the number asked for, so the figure stays
            // true when a stop signal cuts the check short.
            Json["run"]["replications"] = Runs.size();
            Json["server"] = Number;
            Json["targets"] = StudyTargetsJson(Targets);
            Json["needFrom"] = NeedFrom;
            Json["hourlyNeed"] = Need;
            Json["patterns"] = nlohmann::ordered_json::array();
            for (const TShiftPattern& P : R.Patterns) Json["patterns"].push_back(PatternText(P));
            Json["cheapest"] = Proven;
            Json["roster"] = nlohmann::ordered_json::array();
            for (const TRosterShift& S : Roster.Shifts)
                Json["roster"].push_back({{"shift", PatternText(S.Pattern)},
                                          {"start", S.Pattern.Start},
                                          {"hours", S.Pattern.Hours},
                                          {"agents", S.Agents}});
            Json["short"] = Short;
            Json["unclear"] = Unclear;
            Json["figures"] = StudyFiguresJson(Data);
            WriteStudyJson(Out, Json);
        }
    } else {
        Out << "Case: " << Options.CasePath << "\nSeed: " << Header.Seed << "\nServer: " << Server
            << "\nTargets by hour:";
        Out << StaffingTargetsText(Targets, Settings);
        Out << " each met with 95% confidence\nHourly need: from " << NeedFrom
            << "\nShift patterns: ";
        for (std::size_t P = 0; P < R.Patterns.size(); ++P)
            Out << (P ? ";" : "") << PatternText(R.Patterns[P]);
        Out << "\nCost of an agent-hour: " << MoneyText(CostPerHour, Settings) << " (from "
            << CostFrom << ")\n";
        if (!Stopped.empty()) Out << "Stopped: " << Stopped << '\n';
        Out << "\nRoster ("
            << (Proven ? "the cheapest" : "the cheapest found within the time limit") << ")\n";
        std::vector<std::vector<std::string>> Rows = {{"Shift", "Agents", "Agent-hours", "Cost"}};
        for (const TRosterShift& S : Roster.Shifts) {
            const long long AgentHours = static_cast<long long>(S.Agents) * S.Pattern.Hours;
            Rows.push_back({PatternText(S.Pattern), std::to_string(S.Agents),
                            std::to_string(AgentHours),
                            MoneyText(static_cast<double>(AgentHours) * CostPerHour, Settings)});
        }
        int Agents = 0;
        for (const TRosterShift& S : Roster.Shifts) Agents += S.Agents;
        Rows.push_back({"Total", std::to_string(Agents), std::to_string(Roster.AgentHours),
                        MoneyText(Roster.Cost, Settings)});
        WriteStudyColumns(Out, Rows);
        Out << "\nCost: " << MoneyText(Roster.Cost, Settings) << " a day\n";
        if (Roster.Shifts.empty()) {
            Out << "\nNo hour needs an agent: nothing to check.\n";
        } else {
            Out << "\nEach hour with this roster (" << Runs.size()
                << " replications: mean ± 95% half-width)\n";
            std::vector<std::vector<std::string>> HourRows;
            std::vector<std::string> Head = {"Hour", "Need", "On duty", "Arrivals per day"};
            // The row loop below adds its service level cell under the same condition; the two
            // must agree, or the cells no longer stand under their headings.
            if (Targets.Level)
                Head.push_back("Within " + TargetWaitText(Targets.LevelWait, Settings) + " (% of " +
                               Of + ")");
            Head.insert(Head.end(), {"Gave up (%)", "Verdict"});
            HourRows.push_back(Head);
            // Turns shares into percent: a mean of 0.853 with a half-width of 0.012 is formatted
            // from 85.3 and 1.2. A mean that is NaN gives a lone dash; a half-width that is NaN
            // keeps the mean and puts the dash after the sign.
            auto Interval = [&](const TMeanCI& Stat) {
                if (std::isnan(Stat.Mean)) return std::string("-");
                return StudyNumberText(Stat.Mean * 100, 2, Settings) + " ± " +
                       (std::isnan(Stat.HalfWidth)
                            ? std::string("-")
                            : StudyNumberText(Stat.HalfWidth * 100, 2, Settings));
            };
            for (int H = 0; H < 24; ++H) {
                const THourCheck& C = Hours[H];
                std::vector<std::string> Row = {
                    HourName(H), std::to_string(Need[H]), std::to_string(Roster.OnDuty[H]),
                    std::isnan(C.ArrivalsPerDay.Mean)
                        ? std::string("-")
                        : StudyNumberText(C.ArrivalsPerDay.Mean, 1, Settings)};
                if (Targets.Level) Row.push_back(Interval(C.Level));
                Row.push_back(Interval(C.Abandon));
                Row.push_back(HourVerdict(C));
                HourRows.push_back(Row);
            }
            WriteStudyColumns(Out, HourRows);
            Out << "\nHours that fall short: " << (Short.empty() ? "none" : HourList(Short))
                << '\n';
            if (!Unclear.empty())
                Out << "Hours not clear after " << Runs.size()
                    << " replications (more with --replications N): " << HourList(Unclear) << '\n';
        }
    }
    // The shell's convention of 128 plus the signal number: SIGINT, which is 2, gives 130, and
    // SIGTERM, which is 15, gives 143. Hours that fall short do not change the exit code; they are
    // told only in the report.
    return Stopped.empty() ? ExitCode::Ok : 128 + StopSignalCaught();
}

int RunRoster(const TRunOptions& Options, const TFormatSettings& Settings, std::ostream& Out,
              std::ostream& Err) {
    if (!Options.DetailsPath.empty())
        return Fail(Err, ExitCode::Usage,
                    "--details writes the jobs of one run; it cannot be used with --roster.");
    TLoadedCase Case;
    TRunHeader Header;
    // The case is prepared for one replication, as ProposeRoster settles the number for the check
    // by itself.
    if (auto Code = PrepareCase(Options, Options.CasePath, Case, Header, Err, 1)) return *Code;
    const std::optional<std::string> Server = StaffedServer(Case.Servergrid, Options.WhatIf.Staff);
    if (!Server) return RefuseStaffedServer(Options.WhatIf.Staff, Err);
    // Must be set before ProposeRoster, which both hands the header's seed to the study and prints
    // it, so that the report names the seed the check ran with.
    Header.Seed = RunSeed(Case);
    // Reading Need without a test relies on ReadRosterOptions having accepted the options, as it
    // refuses patterns that come without a readable need.
    return ProposeRoster(Options, Settings, Case, Header, *Server, *Options.Roster.Need,
                         "--hourly-need", Out, Err);
}
