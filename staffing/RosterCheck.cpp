#include "staffing/RosterCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "results/HourOfDay.h"
#include "session/RunSession.h"

namespace {

// Case cells are read as the case file writes them: with a point.
const TFormatSettings CellSettings{};
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double Share(std::uint64_t Part, std::uint64_t Whole) {
    return Whole > 0 ? static_cast<double>(Part) / static_cast<double>(Whole) : NaN;
}

}  // namespace

TStringTable RosterServers(const TStringTable& Servergrid, const std::string& Number,
                           const TRoster& Roster) {
    TStringTable Result = Servergrid;
    CutToHeaders(Result);
    std::vector<std::vector<std::string>> Lines;
    int Largest = 0;
    auto RowCells = [&](int Row) {
        std::vector<std::string> Cells(ServerColCount);
        for (int Col = 0; Col < ServerColCount; ++Col) Cells[Col] = Servergrid.Cell(Col, Row);
        return Cells;
    };
    std::vector<std::vector<std::string>> Kept;
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row) {
        if (!Servergrid.IsEntry(Row)) continue;
        int RowNumber = 0;
        if (TryStrToInt(Servergrid.Cell(ServerCol::Number, Row), RowNumber))
            Largest = std::max(Largest, RowNumber);
        if (Servergrid.Cell(ServerCol::Number, Row) == Number)
            Lines.push_back(RowCells(Row));
        else
            Kept.push_back(RowCells(Row));
    }
    for (std::size_t S = 0; S < Roster.Shifts.size(); ++S) {
        const std::string ShiftNumber =
            S == 0 ? Number : std::to_string(Largest + static_cast<int>(S));
        for (std::vector<std::string> Cells : Lines) {
            Cells[ServerCol::Number] = ShiftNumber;
            Cells[ServerCol::Shifts] = PatternShifts(Roster.Shifts[S].Pattern);
            Cells[ServerCol::Agents] = Roster.Shifts[S].Agents == 1
                                           ? std::string()
                                           : std::to_string(Roster.Shifts[S].Agents);
            Kept.push_back(Cells);
        }
    }
    int Row = Result.FixedRows();
    for (const std::vector<std::string>& Cells : Kept) {
        if (Row >= Result.RowCount()) Result.SetRowCount(Row + 1);
        Result.SetRow(Row++, Cells);
    }
    return Result;
}

namespace {

// A replication's figures by hour of day, from a collector of its own.
class THourlyPart final : public TReplicationPart {
public:
    THourlyPart(TRunSession& Session, const TStudyCase& Case)
        : FCollector(Case.Target), FTarget(Case.Target) {
        FCollector.SetWarmUp(Case.WarmUp);
        Session.AddMonitor(FCollector);
    }
    void Measure(TRunSession&, int, TReplicationFigures& Figures) override {
        std::vector<double>& Values = Figures.ServiceLevels;
        Values.clear();
        for (const THourOfDayCollector::THour& Hour : FCollector.Hours()) {
            const std::uint64_t Finished = Hour.Served + Hour.GaveUp;
            const double Days = Hour.Covered / FCollector.HourLength();
            Values.push_back(FTarget ? Share(Hour.WithinTarget, Hour.Served) : NaN);
            Values.push_back(FTarget ? Share(Hour.WithinTarget, Finished) : NaN);
            Values.push_back(Share(Hour.GaveUp, Finished));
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
    constexpr std::size_t Figures = 5 * 24;
    std::vector<THourlyRun> Runs;
    for (const std::optional<TReplicationFigures>& Replication :
         RunStudyReplications(Plan, Build, Parts)) {
        if (!Replication || Replication->ServiceLevels.size() != Figures) break;  // stopped
        const std::vector<double>& Values = Replication->ServiceLevels;
        THourlyRun Run;
        for (std::size_t H = 0; H < 24; ++H) {
            Run.WithinOfAnswered[H] = Values[5 * H];
            Run.WithinOfOffered[H] = Values[5 * H + 1];
            Run.GaveUp[H] = Values[5 * H + 2];
            Run.ArrivalsPerDay[H] = Values[5 * H + 3];
            Run.OnDuty[H] = Values[5 * H + 4];
        }
        Runs.push_back(Run);
    }
    return Runs;
}

std::array<THourCheck, 24> CheckHours(const TStaffingTargets& Targets, bool OfOffered,
                                      const std::vector<THourlyRun>& Runs) {
    std::array<THourCheck, 24> Hours;
    TStaffingTargets ByHour = Targets;
    ByHour.MaxWaitMean.reset();
    const TMeanCI NoWait{0, 0, 0};
    for (std::size_t H = 0; H < 24; ++H) {
        std::vector<double> Level, Abandon, Arrivals, OnDuty;
        for (const THourlyRun& Run : Runs) {
            Level.push_back(OfOffered ? Run.WithinOfOffered[H] : Run.WithinOfAnswered[H]);
            Abandon.push_back(Run.GaveUp[H]);
            Arrivals.push_back(Run.ArrivalsPerDay[H]);
            OnDuty.push_back(Run.OnDuty[H]);
        }
        THourCheck& Check = Hours[H];
        Check.Level = MeanWithCI(Level);
        Check.Abandon = MeanWithCI(Abandon);
        Check.ArrivalsPerDay = MeanWithCI(Arrivals);
        Check.OnDuty = MeanWithCI(OnDuty);
        // Without a job in the hour there is nothing to fall short of.
        Check.NoJobs = Check.Abandon.Count == 0;
        Check.Verdict =
            Check.NoJobs ? TVerdict::Meets : VerdictOf(ByHour, Check.Level, Check.Abandon, NoWait);
    }
    return Hours;
}
