/*
 * Turns the results of studies into rows of figures and writes them as CSV or JSON, so that
 * different studies share one layout. A caller makes figures with MakeStudyFigure, wraps them in
 * rows with their verdict, count or hour, and passes the list to WriteStudyCsv or
 * StudyFiguresJson. For JSON it starts from StudyDocument, adds its own entries and the figures,
 * and ends with WriteStudyJson. Nothing is kept between calls.
 */
#include "cli/StudyData.h"

#include <cmath>
#include <cstdlib>

#include "results/ResultReport.h"

namespace {

using json = nlohmann::ordered_json;

// JSON has no way to write NaN or infinity, so a value that is not finite becomes null.
json Number(double Value) { return std::isfinite(Value) ? json(Value) : json(nullptr); }

// A swept value as it reads: a number where the whole text is one, else the text (a profile,
// shifts, a distribution's name).
json SweptValue(const std::string& Text) {
    // Has to come first: strtod reads nothing from an empty text and stops at its end, which the
    // test below would take for the number 0.
    if (Text.empty()) return Text;
    char* End = nullptr;
    const double Value = std::strtod(Text.c_str(), &End);
    // Text left over after the number, as in "9-17", keeps the whole as text, and so do "inf" and
    // "nan", which strtod accepts.
    if (End != Text.c_str() + Text.size() || !std::isfinite(Value)) return Text;
    // A whole number as one: "9 agents" reads 9, not 9.0.
    if (Text.find_first_of(".eE") == std::string::npos && std::fabs(Value) < 9.0e15)
        return static_cast<long long>(Value);
    // Reached by texts such as "2.5" or "1e3", and by whole numbers from 9.0e15 up, near the limit
    // of 2^53 beyond which a double no longer holds every whole number.
    return Value;
}

// The version of the data forms' layout, as the other outputs give it.
constexpr int SchemaVersion = 1;

}  // namespace

TFigure MakeStudyFigure(std::string Table, std::string Id, std::string Label, std::string Unit,
                        double Value, std::int32_t Server, int Hour) {
    TFigure Figure;
    Figure.Table = std::move(Table);
    Figure.Id = std::move(Id);
    Figure.Label = std::move(Label);
    Figure.Unit = std::move(Unit);
    Figure.Value = Value;
    Figure.Server = Server;
    Figure.Hour = Hour;
    return Figure;
}

// Scale applies to the mean and the half-width, which share a unit, but not to Count, which is a
// number of observations.
TFigure MakeStudyFigure(std::string Table, std::string Id, std::string Label, std::string Unit,
                        const TMeanCI& Stat, double Scale, std::int32_t Server, int Hour) {
    TFigure Figure = MakeStudyFigure(std::move(Table), std::move(Id), std::move(Label),
                                     std::move(Unit), Stat.Mean * Scale, Server, Hour);
    Figure.HalfWidth = Stat.HalfWidth * Scale;
    Figure.Count = Stat.Count;
    return Figure;
}

// The order matters: an hour without jobs has nothing to judge, so no_jobs goes before
// not_reachable, and both go before the verdict.
const char* StudyVerdictName(TVerdict Verdict, bool NoJobs, bool NotReachable) {
    return NoJobs ? "no_jobs" : NotReachable ? "not_reachable" : VerdictText(Verdict);
}

// The heading and the rows test the same columns in the same order, with the figure's own columns
// last. A new column has to be added to both at the same place.
void WriteStudyCsv(std::ostream& Out, const TStudyColumns& Columns, const TStudyFigures& Figures) {
    for (const std::string& Key : Columns.Keys) Out << CsvField(Key) << ',';
    if (Columns.Agents) Out << "agents,";
    if (Columns.Shift) Out << "shift,";
    if (Columns.Hour) Out << "hour,";
    if (Columns.Verdict) Out << "verdict,";
    WriteFigureCsvHeader(Out);
    for (const TStudyFigure& Row : Figures) {
        // A row with fewer values than keys gets empty fields, so the later columns stay in place:
        // two keys and the one value 5 give "5,,".
        for (std::size_t K = 0; K < Columns.Keys.size(); ++K)
            Out << (K < Row.Values.size() ? CsvField(Row.Values[K]) : std::string()) << ',';
        if (Columns.Agents) Out << (Row.Agents ? std::to_string(*Row.Agents) : "") << ',';
        if (Columns.Shift) Out << CsvField(Row.Shift) << ',';
        // Hour 0 is the hour after midnight and is written; only a negative hour means none.
        if (Columns.Hour)
            Out << (Row.Figure.Hour >= 0 ? std::to_string(Row.Figure.Hour) : "") << ',';
        if (Columns.Verdict) Out << Row.Verdict << ',';
        WriteFigureCsvRow(Out, Row.Figure);
    }
}

// Returns the head of a document. Callers add to its "run" object and append their own entries,
// and ordered_json keeps them in the order they were added.
json StudyDocument(const char* Kind, const TRunHeader& Header, std::uint64_t Seed,
                   std::optional<double> TargetWait, const std::string& Stopped) {
    json Run = {{"case", Header.CasePath}};
    // A seed above 2^53 read as a double comes back changed; its text never.
    Run["seed"] = Seed;
    Run["seedText"] = std::to_string(Seed);
    Run["runLength"] = Number(Header.RunLength);
    Run["timeUnit"] = Header.Units.empty() ? json(nullptr) : json(Header.Units);
    Run["warmUp"] = Number(Header.WarmUp);
    Run["targetWait"] = TargetWait ? Number(*TargetWait) : json(nullptr);
    Run["stopped"] = Stopped.empty() ? json(nullptr) : json(Stopped);
    return {{"schemaVersion", SchemaVersion}, {"kind", Kind}, {"run", Run}};
}

// Each key is present, with null for a target not set. The wait and its base depend on Level,
// since they are filled in even without a service level.
json StudyTargetsJson(const TStaffingTargets& Targets) {
    json Result;
    Result["serviceLevelPercent"] = Targets.Level ? Number(*Targets.Level * 100) : json(nullptr);
    Result["within"] = Targets.Level ? Number(Targets.LevelWait) : json(nullptr);
    Result["of"] = Targets.Level ? json(Targets.OfOffered ? "offered" : "answered") : json(nullptr);
    Result["maxAbandonPercent"] =
        Targets.MaxAbandon ? Number(*Targets.MaxAbandon * 100) : json(nullptr);
    Result["maxWaitMean"] = Targets.MaxWaitMean ? Number(*Targets.MaxWaitMean) : json(nullptr);
    return Result;
}

json StudyFiguresJson(const TStudyFigures& Figures, const std::vector<std::string>& Keys) {
    json Result = json::array();
    for (const TStudyFigure& Row : Figures) {
        const TFigure& F = Row.Figure;
        json Entry = {{"table", F.Table}, {"id", F.Id}, {"label", F.Label}};
        // Without keys the study swept nothing, and the entry has no "values" at all.
        if (!Keys.empty()) {
            json Values = json::object();
            for (std::size_t K = 0; K < Keys.size() && K < Row.Values.size(); ++K)
                Values[Keys[K]] = SweptValue(Row.Values[K]);
            Entry["values"] = Values;
        }
        // From here on, what does not apply is left out instead of written as null: a server of 0,
        // missing agents, an empty shift or verdict, a negative hour.
        if (F.Server != 0) Entry["server"] = F.Server;
        if (Row.Agents) Entry["agents"] = *Row.Agents;
        if (!Row.Shift.empty()) Entry["shift"] = Row.Shift;
        if (F.Hour >= 0) Entry["hour"] = F.Hour;
        if (!Row.Verdict.empty()) Entry["verdict"] = Row.Verdict;
        Entry["unit"] = F.Unit;
        Entry["value"] = Number(F.Value);
        // A figure without observations has no interval, so both fields are left out.
        if (F.Count > 0) {
            Entry["halfWidth"] = Number(F.HalfWidth);
            Entry["count"] = F.Count;
        }
        Result.push_back(Entry);
    }
    return Result;
}

// Bytes that are not valid UTF-8, which a file path may contain, are replaced; by default dump
// would throw on them and the report would be lost.
void WriteStudyJson(std::ostream& Out, const json& Document) {
    Out << Document.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}
