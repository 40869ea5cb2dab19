/*
 * Turns results into a flat list of figures, each with a table, an id, a label, a unit and a
 * value, plus the class, server or hour it belongs to. Each builder follows the same path: it
 * makes plain entries through one helper, then tags them with their owner and appends them. Where
 * a quantity cannot be computed, for instance because its divisor is 0, the entry is still emitted
 * with NoFigure as its value, so the layout does not depend on the data. The order of entries
 * matters, since the replication means overwrite values by position.
 */
#include "results/ResultFigures.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <tuple>

// Indexed by summary row, in step with the labels, the units and the values passed to
// GeneralFigures; moving an entry in one means moving it in all.
const std::array<const char*, GeneralSummaryRowCount> GeneralSummaryIds = {
    "avg_number_processed", "avg_number_waiting", "avg_number_in_system", "avg_process_time",
    "avg_waiting_time",     "avg_time_in_system", "prob_0_processed",     "prob_0_waiting",
    "total_profit",         "total_give_up_cost", "total_waiting_cost",   "total_server_cost",
    "profit_per_time",
};

const std::array<const char*, GeneralSummaryRowCount> GeneralSummaryUnits = {
    "jobs",        "jobs",  "jobs",  "time",  "time",  "time",           "probability",
    "probability", "money", "money", "money", "money", "money per time",
};

namespace {

// Fills only what every figure has. Class, server, hour, count and half-width keep their defaults
// until a caller sets them.
TFigure Figure(std::string Table, std::string Id, std::string Label, std::string Unit,
               double Value) {
    TFigure Result;
    Result.Table = std::move(Table);
    Result.Id = std::move(Id);
    Result.Label = std::move(Label);
    Result.Unit = std::move(Unit);
    Result.Value = Value;
    return Result;
}

}  // namespace

// Makes an id of lower-case words joined by single underscores. "Mean # waiting" gives "mean", an
// underscore for the blank, "number" for the sign, another underscore and "waiting":
// mean_number_waiting.
std::string FigureId(const std::string& Label) {
    std::string Id;
    for (const char C : Label) {
        // std::isalnum and std::tolower are undefined for negative values, which a plain char can
        // hold for bytes outside ASCII.
        const unsigned char U = static_cast<unsigned char>(C);
        if (std::isalnum(U)) {
            Id += static_cast<char>(std::tolower(U));
        } else if (C == '#' || C == '%') {
            // A sign directly after a word still starts a new word: "Jobs%" becomes jobs_percent.
            if (!Id.empty() && Id.back() != '_') Id += '_';
            Id += C == '#' ? "number" : "percent";
        } else if (!Id.empty() && Id.back() != '_') {
            // Adds nothing at the start or after another underscore, so a run of blanks and
            // brackets counts as one separator. One left at the end is removed below.
            Id += '_';
        }
    }
    while (!Id.empty() && Id.back() == '_') Id.pop_back();
    return Id;
}

TFigures JobCountFigures(const std::vector<TJobCount>& Counts) {
    TFigures Result;
    for (const TJobCount& Count : Counts) {
        const std::pair<const char*, std::int32_t> Columns[] = {{"entered", Count.Entered},
                                                                {"processed", Count.Processed},
                                                                {"gave_up", Count.GaveUp},
                                                                {"departed", Count.Total},
                                                                {"waiting", Count.Waiting}};
        // Runs parallel to Columns, entry by entry.
        const char* const Labels[] = {"Entered System", "Departed Processed", "Departed Gave Up",
                                      "Departed Total", "Waiting"};
        for (std::size_t C = 0; C < std::size(Columns); ++C) {
            TFigure Entry = Figure("job_counts", Columns[C].first, Labels[C], "jobs",
                                   static_cast<double>(Columns[C].second));
            Entry.Class = Count.Letter;
            Result.push_back(std::move(Entry));
        }
    }
    return Result;
}

TFigures GeneralFigures(const std::array<double, GeneralSummaryRowCount>& Values) {
    TFigures Result;
    for (std::size_t Row = 0; Row < Values.size(); ++Row)
        Result.push_back(Figure("general", GeneralSummaryIds[Row], GeneralSummaryLabels[Row],
                                GeneralSummaryUnits[Row], Values[Row]));
    return Result;
}

// Has the table and id of the utilization in ServerFigures, but names the server in its label so
// that it can stand alone.
TFigure UtilisationFigure(std::int32_t ServerNbr, double Percent) {
    TFigure Entry =
        Figure("servers", "utilization", "Server " + std::to_string(ServerNbr) + " utilization (%)",
               "percent", Percent);
    Entry.Server = ServerNbr;
    return Entry;
}

TFigures ServerFigures(const std::vector<TServerTally>& Tallies, double Clock) {
    TFigures Result;
    for (const TServerTally& Tally : Tallies) {
        // A negative on-duty time marks a server without shifts, whose utilization is taken over
        // the whole clock. With shifts, 6 busy out of 8 on duty is 75%, even if the clock stands
        // at 24.
        const bool Shifts = Tally.OnDutyTime >= 0;
        const double Over = Shifts ? Tally.OnDutyTime : Clock;
        TFigures Row = {Figure("servers", "jobs", "Jobs", "jobs", Tally.Jobs),
                        Figure("servers", "busy_time", "Busy Time", "time", Tally.BusyTime),
                        Figure("servers", "utilization", "Utilization", "percent",
                               Over > 0 ? Tally.BusyTime / Over * 100 : NoFigure)};
        // Appended last, so jobs, busy time and utilization stay at positions 0 to 2, where
        // ReplicationMeanFigures overwrites them.
        if (Shifts)
            Row.push_back(
                Figure("servers", "on_duty_time", OnDutyCaption, "time", Tally.OnDutyTime));
        for (TFigure& Entry : Row) {
            Entry.Server = Tally.ServerNbr;
            Result.push_back(std::move(Entry));
        }
    }
    return Result;
}

TFigures ServiceLevelFigures(const TServiceLevels& Levels, bool Whole) {
    TFigures Result;
    // With one class its figures are those of all classes; the replication tables name them
    // once.
    const std::size_t Shown = !Whole && Levels.Rows.size() == 2 ? 1 : Levels.Rows.size();
    // Row 0 covers all classes, so two rows mean a single class that would repeat it. With Whole
    // set, both rows are listed, and the number of served jobs as well.
    for (std::size_t P = 0; P < Shown; ++P) {
        const TServiceFigures& F = Levels.Rows[P];
        TFigures Row;
        auto Add = [&](std::string Id, std::string Label, const char* Unit, double Value) {
            Row.push_back(Figure("service_levels", std::move(Id), std::move(Label), Unit, Value));
        };
        if (Whole) Add("served", "Served jobs", "jobs", static_cast<double>(F.Served));
        // The percentile becomes part of the id and the label: 95 would give wait_p95 and "Waiting
        // time 95%".
        for (std::size_t I = 0; I < ServicePercentiles.size(); ++I) {
            const std::string At = std::to_string(ServicePercentiles[I]);
            Add("wait_p" + At, "Waiting time " + At + "%", "time", F.Wait[I]);
        }
        Add("max_wait", "Max waiting time", "time", F.MaxWait);
        for (std::size_t I = 0; I < ServicePercentiles.size(); ++I) {
            const std::string At = std::to_string(ServicePercentiles[I]);
            Add("system_p" + At, "Time in system " + At + "%", "time", F.System[I]);
        }
        Add("max_waiting", "Max # waiting", "jobs", static_cast<double>(F.MaxWaiting));
        // Both shares are left out when no target is set. They are held as fractions, so 0.8 is
        // listed as 80.
        if (Levels.Target) {
            Add("within_target", "Waited at most target (%)", "percent", F.WithinTarget * 100);
            Add("gave_up", "Gave up (%)", "percent", F.GaveUpShare * 100);
        }
        for (TFigure& Entry : Row) {
            Entry.Class = F.Letter;
            Result.push_back(std::move(Entry));
        }
    }
    return Result;
}

namespace {

// Works on ids made by FigureId from the captions in TheoryRows, so rewording a caption there can
// change the unit here. Utilization falls through to the last line, being a fraction of 1 in this
// table and not a percentage.
const char* TheoryUnit(const std::string& Id) {
    if (Id == "mean_wait") return "time";
    if (Id == "mean_number_waiting") return "jobs";
    return "probability";
}

}  // namespace

TFigures TheoryFigures(const std::vector<TTheoryRow>& Rows) {
    TFigures Result;
    for (const TTheoryRow& Row : Rows) {
        const std::string Id = FigureId(Row.Figure);
        // Each row yields a pair: the simulated value under the plain id, then the exact one with
        // "_theory" added.
        Result.push_back(Figure("theory", Id, Row.Figure, TheoryUnit(Id), Row.Simulated));
        Result.push_back(
            Figure("theory", Id + "_theory", Row.Figure + " (theory)", TheoryUnit(Id), Row.Theory));
    }
    return Result;
}

TFigures HourOfDayFigures(const THourOfDayCollector& Hours) {
    TFigures Result;
    for (std::size_t H = 0; H < 24; ++H) {
        // Hours is the collector and Hour its tally for one hour of the day, summed over the days
        // of the run.
        const THourOfDayCollector::THour& Hour = Hours.Hours()[H];
        // The same quantities as the table by hour of day shows.
        const double DaysInHour = Hour.Covered / Hours.HourLength();
        // Covered time over the hour's length tells how many days the run spent in this hour,
        // parts included: 150 covered at a length of 60 is 2.5 days, so 10 arrivals are 4 per day.
        const double PerDay =
            DaysInHour > 0 ? static_cast<double>(Hour.Arrived) / DaysInHour : NoFigure;
        const double MeanWait =
            Hour.Served > 0 ? Hour.WaitSum / static_cast<double>(Hour.Served) : NoFigure;
        // Needs both a target and a served job; otherwise there is no share to give.
        const double Level =
            Hours.Target() && Hour.Served > 0
                ? 100.0 * static_cast<double>(Hour.WithinTarget) / static_cast<double>(Hour.Served)
                : NoFigure;
        // A time average: 180 of on-duty time over 60 covered is 3 servers.
        const double OnDuty = Hour.Covered > 0 ? Hour.OnDutyTime / Hour.Covered : NoFigure;
        char Suffix[8];
        // Two digits keep the ids in hour order when sorted as text, from _h00 to _h23.
        std::snprintf(Suffix, sizeof Suffix, "_h%02zu", H);
        const std::tuple<const char*, const char*, const char*, double> Columns[] = {
            {"arrivals_per_day", "Arrivals per day", "jobs per day", PerDay},
            {"mean_wait", "Mean wait", "time", MeanWait},
            {"service_level", "Service level", "percent", Level},
            {"servers_on_duty", "Servers on duty", "servers", OnDuty}};
        for (const auto& [Id, Label, Unit, Value] : Columns) {
            TFigure Entry = Figure("hour_of_day", Id + std::string(Suffix), Label, Unit, Value);
            Entry.Hour = static_cast<int>(H);
            Result.push_back(std::move(Entry));
        }
    }
    return Result;
}

// Shares its id with the general average wait; the table and the class tell them apart. The value
// starts as NoFigure.
TFigure ClassWaitFigure(const std::string& Letter) {
    TFigure Entry = Figure("classes", "avg_waiting_time", "Avg waiting time, class " + Letter,
                           "time", NoFigure);
    Entry.Class = Letter;
    return Entry;
}
