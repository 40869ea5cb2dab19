/*
 * Turns one server's case tables into agent counts for each hour of the day. The model is built
 * twice: with its arrival profiles to find each hour's load, then flattened so that stationary
 * formulas can take the hours one by one. The formulas, or a square-root rule where they give
 * nothing, supply the first guess, and the search calls back into a lambda that simulates each
 * plan. Search holds an answer only when Profiled is set and ShortOfADay is not.
 */
#include "staffing/HourlyStudy.h"

#include <algorithm>
#include <cmath>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "engine/TimeUnits.h"
#include "platform/Messages.h"

namespace {

// Case cells are read as the case file writes them: with a point.
const TFormatSettings CellSettings{};

}  // namespace

THourlyStudyResult RunHourlyStudy(const THourlyStudyInput& Input, THourlyProgress* Progress) {
    THourlyStudyResult Result;
    const TStudyCase& Case = Input.Case;
    const int Number = StrToInt(Input.Server);

    TSim Model;
    BuildModel(Model, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
    const TServer* Staffed = Model.FindServer(Number);
    // Each hour's offered load on the server: every class it serves, at its profile's factor.
    std::optional<std::array<double, 24>> Factors;
    for (const auto& Class : Model.Classes) {
        // Without a server of that number every class is skipped, Profiled stays false and the
        // study ends below.
        const TProcess* Line = Staffed ? Staffed->FindProcessLine(Class->Letter) : nullptr;
        if (!Line || !(Class->MeanInterarrival > 0)) continue;
        std::array<double, 24> F;
        F.fill(1);
        if (Class->Profile) {
            F = HourFactors(*Class->Profile);
            Result.Profiled = true;
        }
        // Only the first served class's factors are kept, for the formulas; the others count
        // through Load alone. Once Profiled is true, Factors is set.
        if (!Factors) Factors = F;
        // A process time of 6, an interarrival time of 3 and a factor of 1.5 add 6 / 3 * 1.5 = 3
        // agents.
        for (std::size_t H = 0; H < 24; ++H)
            Result.Load[H] += Line->MeanProcessTime / Class->MeanInterarrival * F[H];
    }
    if (!Result.Profiled) return Result;
    const int UnitSeconds = UnitSecondsOf(Case.UnitsIndex);
    // A day in the case's own time unit: 24 * 3600 / 60 = 1440 for a unit of 60 seconds, plain 24
    // where UnitSeconds is not positive.
    const double Day = 24 * (UnitSeconds > 0 ? 3600.0 / UnitSeconds : 1.0);
    if (Case.RunLength - Case.WarmUp < Day) {
        Result.ShortOfADay = true;
        return Result;
    }
    const TStaffingTargets& Targets = Input.Targets;

    // The formulas take each hour alone, as if its rate held all day: the case without its
    // profile and without the server's own shifts, its rate scaled by the hour's factor.
    TStringTable Flat = Case.Custgrid;
    for (int Row = Flat.FixedRows(); Row < Flat.RowCount(); ++Row)
        if (Flat.IsEntry(Row)) Flat.SetCell(CustCol::Profile, Row, "");
    TStringTable AllDay = Case.Servergrid;
    SetServerCell(AllDay, ServerCol::Shifts, Input.Server, "");
    TSim FlatModel;
    BuildModel(FlatModel, Flat, AllDay, Case.UnitsIndex, CellSettings);
    Result.Analysis = AnalyseStaffing(FlatModel, Number, Case.RunLength);
    Result.Erlang = ErlangByHour(Result.Analysis, *Factors, Targets, MaxAgents);

    THourlyPlan Plan;
    Plan.Most = MaxAgents;
    if (Input.MaxReplications > 0) Plan.MaxReplications = Input.MaxReplications;
    // A cap below the default also lowers the first round: MaxReplications 20 starts at 20, not
    // 40.
    Plan.Replications = std::min(Plan.Replications, Plan.MaxReplications);
    if (Input.MaxRounds > 0) Plan.MaxRounds = Input.MaxRounds;
    if (Result.Erlang) {
        Plan.FirstGuess = *Result.Erlang;
        Result.GuessFrom = Result.Analysis.Theta
                               ? Tr("Staffing", "Erlang A for each hour taken alone")
                               : Tr("Staffing", "Erlang C for each hour taken alone");
    } else {
        // Square-root staffing: the load and its root, at least one agent where jobs come.
        for (std::size_t H = 0; H < 24; ++H) {
            const double Load = Result.Load[H];
            // A load of 9 gives 9 + 3 = 12 agents.
            Plan.FirstGuess[H] =
                Load > 0 ? std::max(1, static_cast<int>(std::ceil(Load + std::sqrt(Load)))) : 0;
        }
        Result.GuessFrom = Tr("Staffing", "each hour's offered load and its square root");
    }
    Result.FirstGuess = Plan.FirstGuess;
    Result.Replications = Plan.Replications;

    TReplicationStop* Stop = Case.Stop;
    if (Stop) Plan.Stopped = [Stop] { return Stop->Requested(); };
    TStudyCase Study = Case;
    // The runs measure the level at the wait it is judged by, not at the case's own Target.
    if (Targets.Level) Study.Target = Targets.LevelWait;
    const THourlyEvaluator Evaluate = [&](const THourCounts& Counts, int First, int Count) {
        TStudyCase Version = Study;
        // Built from the case's own server table each time, so one plan's groups do not pile up in
        // the next.
        Version.Servergrid = HourlyServers(Case.Servergrid, Input.Server, Counts);
        std::vector<THourSamples> Samples = RunByHour(Version, Targets.OfOffered, First, Count);
        if (Progress) {
            ++Progress->Plans;
            Progress->Replications += static_cast<int>(Samples.size());
        }
        return Samples;
    };
    Result.Search = SearchHourlyStaffing(Targets, Plan, Evaluate);
    return Result;
}
