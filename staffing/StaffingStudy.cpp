/*
 * Takes a staffing question from the case tables to an answer. The model is built once for the
 * analysis, which yields the first guess; SearchStaffing then picks the counts to try and calls
 * back into Evaluate, which simulates each batch through RunStudy. Progress, where given, is
 * updated from inside those calls.
 */
#include "staffing/StaffingStudy.h"

#include <algorithm>
#include <cmath>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "platform/Messages.h"

namespace {

const TFormatSettings CellSettings{};

}  // namespace

TStaffingStudyResult RunStaffingStudy(const TStaffingStudyInput& Input,
                                      TStaffingProgress* Progress) {
    TStaffingStudyResult Result;
    TSim Model;
    BuildModel(Model, Input.Case.Custgrid, Input.Case.Servergrid, Input.Case.UnitsIndex,
               CellSettings);
    const int Number = StrToInt(Input.Server);
    Result.Analysis = AnalyseStaffing(Model, Number, Input.Case.RunLength);
    TStaffingPlan Plan;
    Plan.Most = MaxAgents;
    if (Input.MaxReplications > 0) Plan.MaxReplications = Input.MaxReplications;
    if (const std::optional<int> Guess =
            AnalyticStaffing(Result.Analysis, Input.Targets, MaxAgents)) {
        Plan.FirstGuess = *Guess;
        Result.GuessFrom = Result.Analysis.Theta ? "Erlang A" : "Erlang C";
    } else {
        // Rounded up and at least 1: a load of 7.2 starts the search at 8, an unknown load of 0 at
        // 1.
        Plan.FirstGuess = std::max(1, static_cast<int>(std::ceil(Result.Analysis.Load)));
        Result.GuessFrom = Tr("Staffing", "the offered load");
    }
    Result.FirstGuess = Plan.FirstGuess;
    TReplicationStop* Stop = Input.Case.Stop;
    if (Stop) Plan.Stopped = [Stop] { return Stop->Requested(); };
    TStudyCase Study = Input.Case;
    // The runs must measure the share against the same wait limit as the target it is judged by.
    if (Input.Targets.Level) Study.Target = Input.Targets.LevelWait;
    const TStaffEvaluator Evaluate = [&](int Agents, int First, int Count) {
        if (Progress) Progress->Agents = Agents;
        // Each call changes a fresh copy, so versions differ in the agents cell alone and Study
        // keeps the case as given.
        TStudyCase Version = Study;
        SetServerCell(Version.Servergrid, ServerCol::Agents, Input.Server, std::to_string(Agents));
        std::vector<TStaffSample> Samples;
        // A stopped RunStudy gives fewer runs than Count, which SearchStaffing takes as the sign
        // to stop.
        for (const TStudyRun& Run : RunStudy(Version, First, Count))
            Samples.push_back({Input.Targets.OfOffered ? Run.WithinOfOffered : Run.WithinOfAnswered,
                               Run.GaveUp, Run.General[4]});
        if (Progress) Progress->Replications += static_cast<int>(Samples.size());
        return Samples;
    };
    Result.Search = SearchStaffing(Input.Targets, Plan, Evaluate);
    return Result;
}
