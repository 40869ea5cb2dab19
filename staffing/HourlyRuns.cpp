/*
 * Measures a case hour by hour over its replications, and rewrites a server table so that one
 * server becomes several groups of agents. The hourly figures travel as a flat list: THourlyPart
 * writes them into a replication's ServiceLevels, and RunHourly cuts that list back into arrays of
 * 24. Both ends rely on the order of THourValue, so a new figure has to go into the enum, the
 * pushes in Measure and the copying in RunHourly alike. ServerInGroups works on tables alone and
 * takes no part in this.
 */
#include "staffing/HourlyRuns.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "results/HourOfDay.h"
#include "session/RunSession.h"

namespace {

// Case cells are read as the case file writes them: with a point.
const TFormatSettings CellSettings{};
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An empty whole gives NaN, so an hour without jobs is not mistaken for one with a share of 0.
double Share(std::uint64_t Part, std::uint64_t Whole) {
    return Whole > 0 ? static_cast<double>(Part) / static_cast<double>(Whole) : NaN;
}

// The figures of an hour, in the order a replication carries them.
enum THourValue {
    WithinOfAnswered,
    WithinOfOffered,
    GaveUp,
    MeanWait,
    ArrivalsPerDay,
    OnDuty,
    // Has to stay last: its value, 6, is the number of figures per hour and the step from one hour
    // to the next.
    HourValueCount
};

// A replication's figures by hour of day, from a collector of its own, carried as its service
// levels: HourValueCount an hour.
class THourlyPart final : public TReplicationPart {
public:
    THourlyPart(TRunSession& Session, const TStudyCase& Case)
        : FCollector(Case.Target), FTarget(Case.Target) {
        FCollector.SetWarmUp(Case.WarmUp);
        Session.AddMonitor(FCollector);
    }
    void Measure(TRunSession&, int, TReplicationFigures& Figures) override {
        std::vector<double>& Values = Figures.ServiceLevels;
        // RunHourly accepts only a list of the exact length, so nothing may stand before these
        // values.
        Values.clear();
        for (const THourOfDayCollector::THour& Hour : FCollector.Hours()) {
            // With 80 served, 20 given up and 60 within the target, the shares are 0.75 of the
            // answered, 0.6 of the offered and 0.2 given up.
            const std::uint64_t Finished = Hour.Served + Hour.GaveUp;
            // How often this hour of the day was measured, fractions included: 150 covered at an
            // hour length of 60 is 2.5 days, so 100 arrivals are 40 a day.
            const double Days = Hour.Covered / FCollector.HourLength();
            Values.push_back(FTarget ? Share(Hour.WithinTarget, Hour.Served) : NaN);
            Values.push_back(FTarget ? Share(Hour.WithinTarget, Finished) : NaN);
            Values.push_back(Share(Hour.GaveUp, Finished));
            Values.push_back(Hour.Served > 0 ? Hour.WaitSum / static_cast<double>(Hour.Served)
                                             : NaN);
            Values.push_back(Days > 0 ? static_cast<double>(Hour.Arrived) / Days : NaN);
            Values.push_back(Hour.Covered > 0 ? Hour.OnDutyTime / Hour.Covered : NaN);
        }
    }

private:
    THourOfDayCollector FCollector;
    std::optional<double> FTarget;
};

}  // namespace

std::vector<THourlyRun> RunHourly(const TStudyCase& Case, int First, int Count,
                                  std::atomic<int>* Finished) {
    TReplicationPlan Plan;
    Plan.First = First;
    Plan.Count = Count;
    Plan.Threads = Case.Threads;
    Plan.BaseSeed = Case.Seed;
    Plan.RunLength = Case.RunLength;
    Plan.WarmUp = Case.WarmUp;
    Plan.Stop = Case.Stop;
    Plan.Finished = Finished;
    auto Build = [&](TSim& Sim) {
        BuildModel(Sim, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
    };
    auto Parts = [&](TRunSession& Session, int) -> std::unique_ptr<TReplicationPart> {
        return std::make_unique<THourlyPart>(Session, Case);
    };
    constexpr std::size_t Figures = HourValueCount * 24;
    std::vector<THourlyRun> Runs;
    for (const std::optional<TReplicationFigures>& Replication :
         RunStudyReplications(Plan, TModelBuilder(Build), TMonitorFactory(Parts))) {
        // The length is checked because the copying below reads all 144 values unchecked. Ending
        // here keeps the result free of gaps, with Runs[R] being replication First + R.
        if (!Replication || Replication->ServiceLevels.size() != Figures) break;  // stopped
        const double* Hour = Replication->ServiceLevels.data();
        THourlyRun Run;
        // Figure F of hour H lies at 6 H + F: the mean wait of hour 2 is value 15.
        for (std::size_t H = 0; H < 24; ++H, Hour += HourValueCount) {
            Run.WithinOfAnswered[H] = Hour[WithinOfAnswered];
            Run.WithinOfOffered[H] = Hour[WithinOfOffered];
            Run.GaveUp[H] = Hour[GaveUp];
            Run.MeanWait[H] = Hour[MeanWait];
            Run.ArrivalsPerDay[H] = Hour[ArrivalsPerDay];
            Run.OnDuty[H] = Hour[OnDuty];
        }
        Runs.push_back(Run);
    }
    return Runs;
}

TStringTable ServerInGroups(const TStringTable& Servergrid, const std::string& Number,
                            const std::vector<TAgentGroup>& Groups) {
    TStringTable Result = Servergrid;
    CutToHeaders(Result);
    // A server may have several lines. They are told apart by the text of the number cell, so
    // Number must be spelled as it is there.
    std::vector<std::vector<std::string>> Lines, Kept;
    int Largest = 0;
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row) {
        if (!Servergrid.IsEntry(Row)) continue;
        std::vector<std::string> Cells(ServerColCount);
        for (int Col = 0; Col < ServerColCount; ++Col) Cells[Col] = Servergrid.Cell(Col, Row);
        // Cells that do not read as a whole number are passed over. The server being replaced
        // counts towards the largest too.
        int RowNumber = 0;
        if (TryStrToInt(Cells[ServerCol::Number], RowNumber))
            Largest = std::max(Largest, RowNumber);
        (Cells[ServerCol::Number] == Number ? Lines : Kept).push_back(std::move(Cells));
    }
    for (std::size_t G = 0; G < Groups.size(); ++G) {
        // With 7 as the largest number, server 3 in three groups becomes 3, 8 and 9.
        const std::string GroupNumber =
            G == 0 ? Number : std::to_string(Largest + static_cast<int>(G));
        // Copied by value, since each group starts from the original lines.
        for (std::vector<std::string> Cells : Lines) {
            Cells[ServerCol::Number] = GroupNumber;
            Cells[ServerCol::Shifts] = Groups[G].Shifts;
            // A single agent is written as an empty cell, any other count as its number.
            Cells[ServerCol::Agents] =
                Groups[G].Agents == 1 ? std::string() : std::to_string(Groups[G].Agents);
            Kept.push_back(std::move(Cells));
        }
    }
    // The other servers come first in their old order, then the groups; rows are added only once
    // those present are used up.
    int Row = Result.FixedRows();
    for (const std::vector<std::string>& Cells : Kept) {
        if (Row >= Result.RowCount()) Result.SetRowCount(Row + 1);
        Result.SetRow(Row++, Cells);
    }
    return Result;
}
