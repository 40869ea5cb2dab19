/*
 * Lays out finished reports as aligned text, CSV or JSON: a single run, a set of replications, or
 * a comparison of cases. The means and half-widths must be in the report before a writer is
 * called, in arrays that run parallel to the figure names or kinds, since the loops pair them by
 * index without a check. The text writers build rows of cells and leave the column widths to
 * WriteAligned. The data forms go through TFigure instead: replications and comparisons first copy
 * each figure's statistics into it, so that their CSV and JSON carry the same figures in the same
 * order.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/BatchReport.h"
#include "results/HourOfDay.h"
#include "results/JobCounts.h"
#include "results/ReplicationMeans.h"
#include "results/TextForms.h"

namespace {

// Keys in the order written, so the file reads like the text output.
using json = nlohmann::ordered_json;

// Width on screen: code points, not bytes (a regional separator may be a multi-byte space).
std::size_t DisplayWidth(const std::string& Text) {
    // UTF-8 continuation bytes have the bits 10xxxxxx, so counting the other bytes counts code
    // points: "±" is the bytes C2 B1, of which only C2 counts, giving 1. A glyph that takes two
    // columns on screen still counts as one.
    return static_cast<std::size_t>(std::count_if(Text.begin(), Text.end(), [](char C) {
        return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    }));
}

// Column 0 left-aligned, the others right-aligned, two blanks between columns, no trailing
// blanks.
void WriteAligned(std::ostream& Out, const TTextRows& Rows) {
    // The first pass finds each column's width and the second writes, since no line can be padded
    // before every row has been measured. Rows may differ in length; the longest one sets the
    // number of columns.
    std::vector<std::size_t> Widths;
    for (const TTextRow& Row : Rows) {
        if (Widths.size() < Row.size()) Widths.resize(Row.size(), 0);
        for (std::size_t C = 0; C < Row.size(); ++C)
            Widths[C] = std::max(Widths[C], DisplayWidth(Row[C]));
    }
    for (const TTextRow& Row : Rows) {
        std::string Line;
        for (std::size_t C = 0; C < Widths.size(); ++C) {
            // A row with fewer cells gets empty ones for the columns it lacks. The conditional
            // gives a temporary string, which the reference keeps alive until the end of the loop
            // body.
            const std::string& Cell = C < Row.size() ? Row[C] : std::string();
            // The unsigned subtraction cannot wrap, because the width is the maximum taken over
            // these same cells with the same DisplayWidth.
            const std::string Pad(Widths[C] - DisplayWidth(Cell), ' ');
            if (C > 0) Line += "  ";
            // With widths 5 and 4, the cells "ab" and "7" become "ab" and three blanks, the two
            // blanks between columns, then three blanks and "7".
            Line += C == 0 ? Cell + Pad : Pad + Cell;
        }
        while (!Line.empty() && Line.back() == ' ') Line.pop_back();
        Out << Line << '\n';
    }
}

// A path or a class letter may come from a system that does not use UTF-8; such bytes become
// U+FFFD so that the output is written all the same (the run is not lost over one name).
void WriteJsonDocument(std::ostream& Out, const json& Document) {
    Out << Document.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

// JSON has no form for NaN or infinity, so such a value is written as null and its key stays in
// place.
json JsonNumber(double Value) { return std::isfinite(Value) ? json(Value) : json(nullptr); }

// The text counterpart of JsonNumber: a value that is not finite shows as NoValueText and does not
// reach FormatNumber.
std::string NumberText(double Value, const TFormatSettings& Settings) {
    return std::isfinite(Value) ? FormatNumber(Value, 9, 4, Settings) : NoValueText;
}

// Each row from HeaderRows must have at least two cells, the name and the value; further cells
// would not be shown.
void WriteHeaderText(std::ostream& Out, const TRunHeader& Header) {
    for (const TTextRow& Row : HeaderRows(Header)) Out << Row[0] << ": " << Row[1] << '\n';
}

// The version of the data forms' layout (docs/results.schema.json); raised whenever a key
// changes its meaning or goes away.
constexpr int SchemaVersion = 1;

// A seed may be above 2^53, where readers that hold every number as a double (JavaScript,
// jq) would change it; the text beside it always reads back exactly.
void AddSeed(json& Object, std::uint64_t Seed) {
    Object["seed"] = Seed;
    Object["seedText"] = std::to_string(Seed);
}

// An empty text means "not given" in the reports, and null says so to a reader without a
// comparison to "".
json OptionalText(const std::string& Text) { return Text.empty() ? json(nullptr) : json(Text); }

// Keys come out in the order they are set here. Values that are not known stay as null, so a
// reader finds the same keys in every run, apart from "precision".
json HeaderJson(const TRunHeader& Header) {
    json Result = {{"case", Header.CasePath}};
    AddSeed(Result, Header.Seed);
    Result["runLength"] = JsonNumber(Header.RunLength);
    Result["timeUnit"] = OptionalText(Header.Units);
    Result["replications"] = Header.Replications;
    Result["warmUp"] = JsonNumber(Header.WarmUp);
    Result["targetWait"] = Header.Target ? JsonNumber(*Header.Target) : json(nullptr);
    Result["stopped"] = OptionalText(Header.Stopped);
    // A run without a precision target has no "precision" key at all, rather than a null one. The
    // achieved value may be not finite and is then null.
    if (Header.PrecisionTarget > 0)
        Result["precision"] = {{"figure", Header.PrecisionOf},
                               {"target", Header.PrecisionTarget},
                               {"achieved", JsonNumber(Header.PrecisionAchieved)},
                               {"reached", Header.PrecisionReached}};
    return Result;
}

// The library makes an object of a braced list when each element is a pair that begins with a
// string; an element of another shape would turn the whole document into an array.
json Document(const char* Kind, json Run) {
    return {{"schemaVersion", SchemaVersion}, {"kind", Kind}, {"run", std::move(Run)}};
}

// A figure: where it stands (table, class, server, hour), what it is (id, label, unit) and its
// value; with Stat the mean over replications with its half-width and count.
json FigureJson(const TFigure& Figure, const TMeanCI* Stat = nullptr) {
    json Result = {{"table", Figure.Table}, {"id", Figure.Id}, {"label", Figure.Label}};
    // An empty class, server 0 and a negative hour mean that the figure does not belong to one,
    // and the key is left out. Hour 0 is a real hour, the one from midnight, hence the test with
    // >= where the server has != 0.
    if (!Figure.Class.empty()) Result["class"] = Figure.Class;
    if (Figure.Server != 0) Result["server"] = Figure.Server;
    if (Figure.Hour >= 0) Result["hour"] = Figure.Hour;
    Result["unit"] = Figure.Unit;
    if (Stat) {
        Result["value"] = JsonNumber(Stat->Mean);
        Result["halfWidth"] = JsonNumber(Stat->HalfWidth);
        Result["count"] = Stat->Count;
    } else {
        Result["value"] = JsonNumber(Figure.Value);
        // A Count of 0 marks a plain value without statistics, which gets neither a half-width nor
        // a count.
        if (Figure.Count > 0) {
            Result["halfWidth"] = JsonNumber(Figure.HalfWidth);
            Result["count"] = Figure.Count;
        }
    }
    return Result;
}

// The figures of replications, each with its mean and half-width: the general summary and
// the servers, the service levels, and the theory (the mean of the simulated figure beside
// the theory's own value).
TFigures ReplicationFigures(const TReplicationReport& Report) {
    TFigures Result;
    // The figure is taken by value, so the statistics go into a copy and the kinds in the report
    // stay as they are.
    auto Add = [&](TFigure Figure, const TMeanCI& Stat) {
        Figure.Value = Stat.Mean;
        Figure.HalfWidth = Stat.HalfWidth;
        Figure.Count = Stat.Count;
        Result.push_back(std::move(Figure));
    };
    // The order of these three loops is the order of the output. WriteJson for replications relies
    // on FigureKinds coming first, as the values it lists for each run are matched to the figures
    // by position.
    for (std::size_t I = 0; I < Report.FigureKinds.size(); ++I)
        Add(Report.FigureKinds[I], Report.Statistics[I]);
    for (std::size_t I = 0; I < Report.LevelFigures.size(); ++I)
        Add(Report.LevelFigures[I], Report.LevelStatistics[I]);
    for (std::size_t I = 0; I < Report.Theory.size(); ++I) {
        // One theory row at a time gives its two figures side by side: the simulated one, which
        // takes the mean over the replications, and the theory's own value, which does not vary
        // between runs and is added without statistics.
        const TFigures Pair = TheoryFigures({Report.Theory[I]});
        Add(Pair[0], Report.TheoryStatistics[I]);
        Result.push_back(Pair[1]);
    }
    return Result;
}

}  // namespace

// Each section starts with a blank line and its title. Service levels, theory and hours of the day
// appear only when they have rows, while the theory note has its own test and can stand without a
// theory table.
void WriteText(std::ostream& Out, const TSingleReport& Report) {
    WriteHeaderText(Out, Report.Header);
    Out << "\nJob Counts\n";
    WriteAligned(Out, Report.JobCounts);
    Out << "\nGeneral\n";
    WriteAligned(Out, Report.General);
    Out << "\nServer Summary\n";
    WriteAligned(Out, Report.Servers);
    if (!Report.ServiceLevels.empty()) {
        Out << "\nService Levels (percentiles " << Report.PercentileMethod << ")\n";
        WriteAligned(Out, Report.ServiceLevels);
    }
    if (!Report.Theory.empty()) {
        Out << "\nQueueing Theory (" << Report.TheoryTitle << ")\n";
        WriteAligned(Out, Report.Theory);
    }
    if (!Report.TheoryNote.empty()) Out << "\n" << Report.TheoryNote << "\n";
    if (!Report.HourOfDay.empty()) {
        Out << "\n" << HourOfDayTitle << "\n";
        WriteAligned(Out, Report.HourOfDay);
    }
    Out << "\nDetail Job List: " << Report.FinishedJobs
        << " finished jobs (every row with --details FILE.csv)\n";
    WriteAligned(Out, Report.DetailTotals);
}

void WriteJson(std::ostream& Out, const TSingleReport& Report) {
    json Result = Document("run", HeaderJson(Report.Header));
    Result["finishedJobs"] = Report.FinishedJobs;
    // Null when the run has no service levels and so no percentiles to describe; otherwise how
    // they were found.
    Result["percentiles"] = Report.ServiceLevels.empty() ? json(nullptr)
                            : Report.ExactPercentiles    ? json("exact")
                                                         : json("sketch");
    Result["theoryModel"] = OptionalText(Report.TheoryTitle);
    json Figures = json::array();
    for (const TFigure& Figure : Report.Figures) Figures.push_back(FigureJson(Figure));
    Result["figures"] = Figures;
    WriteJsonDocument(Out, Result);
}

void WriteText(std::ostream& Out, const TReplicationReport& Report,
               const TFormatSettings& Settings) {
    WriteHeaderText(Out, Report.Header);
    Out << "\nMeans over " << Report.Runs.size()
        << " replications with the half-width of their 95% confidence interval\n";
    TTextRows Rows = {{"Figure", "Mean", "95% CI +/-", "n"}};
    // FigureNames and Statistics share an index, as LevelNames and LevelStatistics do below, so a
    // name added without its statistic would read past the end.
    for (std::size_t I = 0; I < Report.FigureNames.size(); ++I) {
        const TMeanCI& Stat = Report.Statistics[I];
        Rows.push_back({Report.FigureNames[I], FormatNumber(Stat.Mean, 9, 4, Settings),
                        FormatNumber(Stat.HalfWidth, 9, 4, Settings), std::to_string(Stat.Count)});
    }
    WriteAligned(Out, Rows);
    if (!Report.LevelNames.empty()) {
        Out << "\nService Levels over " << Report.Runs.size() << " replications (percentiles "
            << Report.PercentileMethod << ")\n";
        TTextRows Levels = {{"Figure", "Mean", "95% CI +/-", "n"}};
        for (std::size_t I = 0; I < Report.LevelNames.size(); ++I) {
            const TMeanCI& Stat = Report.LevelStatistics[I];
            // A service level can lack a finite mean or half-width, so both pass through
            // NumberText.
            Levels.push_back({Report.LevelNames[I], NumberText(Stat.Mean, Settings),
                              NumberText(Stat.HalfWidth, Settings), std::to_string(Stat.Count)});
        }
        WriteAligned(Out, Levels);
    }
    if (!Report.HourStatistics.empty()) {
        Out << "\n"
            << HourOfDayTitle << ", mean ± 95% half-width over " << Report.Runs.size()
            << " replications\n";
        WriteAligned(Out, HourOfDayMeanRows(Report.HourStatistics, Settings));
    }
    if (!Report.Theory.empty()) {
        Out << "\nQueueing Theory (" << Report.TheoryTitle << ")\n";
        WriteAligned(Out, TheoryMeanTextRows(Report.Theory, Report.TheoryStatistics, Settings));
    }
    if (!Report.TheoryNote.empty()) Out << "\n" << Report.TheoryNote << "\n";
}

// Takes its figures from the same list as the JSON form, so a figure added to ReplicationFigures
// reaches both.
void WriteCsv(std::ostream& Out, const TReplicationReport& Report) {
    WriteFigureCsvHeader(Out);
    for (const TFigure& Figure : ReplicationFigures(Report)) WriteFigureCsvRow(Out, Figure);
}

void WriteJson(std::ostream& Out, const TReplicationReport& Report) {
    json Result = Document("replications", HeaderJson(Report.Header));
    // Replications have no "exact" case here, unlike a single run: the answer is "sketch" or,
    // without service levels, null.
    Result["percentiles"] = Report.LevelNames.empty() ? json(nullptr) : json("sketch");
    Result["theoryModel"] = OptionalText(Report.TheoryTitle);
    json Figures = json::array();
    for (const TFigure& Figure : ReplicationFigures(Report)) Figures.push_back(FigureJson(Figure));
    Result["figures"] = Figures;
    // Each replication's own values of the first figures (the general summary and the
    // servers), in their order.
    json Runs = json::array();
    // Runs, Seeds and FinishedJobs are parallel, one entry for each replication; the number
    // written counts from 1.
    for (std::size_t R = 0; R < Report.Runs.size(); ++R) {
        json Values = json::array();
        // A value that is not finite becomes null instead of being skipped, since a gap would
        // shift the later values onto the wrong figures.
        for (const double Value : Report.Runs[R]) Values.push_back(JsonNumber(Value));
        json Run = {{"replication", R + 1}};
        AddSeed(Run, Report.Seeds[R]);
        Run["finishedJobs"] = Report.FinishedJobs[R];
        Run["values"] = Values;
        Runs.push_back(Run);
    }
    Result["replications"] = Runs;
    if (!Report.HourStatistics.empty()) {
        // Numbers as the single run's table gives them, each with its half-width.
        json Hours = json::array();
        const char* const Names[] = {"arrivalsPerDay", "meanWait", "serviceLevel", "serversOnDuty"};
        // HourStatistics is flat, four entries for each hour in the order of Names. The condition
        // asks for the last entry of a group, so an incomplete group at the end is left out: with
        // 96 entries H runs to 23, as 23 * 4 + 3 = 95.
        for (std::size_t H = 0; H * 4 + 3 < Report.HourStatistics.size(); ++H) {
            json Hour = {{"hour", H}};
            for (std::size_t F = 0; F < 4; ++F) {
                // For example, the service level (F = 2) of hour 5 is entry 4 * 5 + 2 = 22.
                const TMeanCI& Stat = Report.HourStatistics[4 * H + F];
                Hour[Names[F]] = {{"mean", JsonNumber(Stat.Mean)},
                                  {"halfWidth95", JsonNumber(Stat.HalfWidth)}};
            }
            Hours.push_back(Hour);
        }
        Result["hourOfDay"] = Hours;
    }
    WriteJsonDocument(Out, Result);
}

// The interval is Mean ± HalfWidth, so it misses 0 when the mean is farther from 0 than the
// half-width: 1.5 ± 1.2 runs from 0.3 to 2.7 and counts, while 1.2 ± 1.2 touches 0 and does not.
// Without finite numbers nothing can be claimed, and the answer is false.
bool ExcludesZero(const TMeanCI& Difference) {
    return std::isfinite(Difference.Mean) && std::isfinite(Difference.HalfWidth) &&
           std::fabs(Difference.Mean) > Difference.HalfWidth;
}

namespace {

const char* const CompareLead =
    "Common random numbers: replication r runs with the same seed in every case";
const char* const ExcludesZeroNote = "* the 95% confidence interval of the difference excludes 0";

// Without a time unit the comma before it goes too, leaving only the run length in the brackets.
std::string CaseText(const TRunHeader& Case) {
    return Case.CasePath + " (run length " + PlainNumber(Case.RunLength) +
           (Case.Units.empty() ? "" : ", " + Case.Units) + ")";
}

}  // namespace

// The first case is the base that the others are compared with. Cases count from 1 in the output
// and from 0 in the arrays.
void WriteText(std::ostream& Out, const TCompareReport& Report, const TFormatSettings& Settings) {
    for (std::size_t C = 0; C < Report.Cases.size(); ++C)
        Out << "Case " << C + 1 << ": " << CaseText(Report.Cases[C]) << (C == 0 ? ", the base" : "")
            << '\n';
    Out << "Seed: " << Report.Seed << '\n' << "Replications: " << Report.Replications << '\n';
    if (Report.Target) Out << "Target wait: " << PlainNumber(*Report.Target) << '\n';
    if (!Report.Stopped.empty()) Out << "Stopped: " << Report.Stopped << '\n';
    Out << '\n' << CompareLead << '\n';
    // The caption must have as many cells as the rows built below: one for the name, two for each
    // case and three for each later case's difference. Three cases make 1 + 6 + 6 = 13. The empty
    // caption belongs to the column of stars.
    TTextRow Caption = {"Figure"};
    for (std::size_t C = 0; C < Report.Cases.size(); ++C) {
        const std::string N = std::to_string(C + 1);
        Caption.insert(Caption.end(), {"Case " + N, "+/-"});
    }
    for (std::size_t C = 1; C < Report.Cases.size(); ++C)
        Caption.insert(Caption.end(), {std::to_string(C + 1) + " - 1", "+/-", ""});
    TTextRows Rows = {Caption};
    auto Number = [&](double Value) { return FormatNumber(Value, 9, 4, Settings); };
    for (std::size_t F = 0; F < Report.FigureNames.size(); ++F) {
        TTextRow Row = {Report.FigureNames[F]};
        for (const auto& Case : Report.Statistics) {
            const TMeanCI& Stat = Case[F];
            // A mean needs one value and a half-width at least two, so a figure found in a single
            // replication shows its mean beside a "-".
            Row.push_back(Stat.Count > 0 ? Number(Stat.Mean) : "-");
            Row.push_back(Stat.Count > 1 ? Number(Stat.HalfWidth) : "-");
        }
        for (const auto& Case : Report.Differences) {
            const TMeanCI& Diff = Case[F];
            Row.push_back(Diff.Count > 0 ? Number(Diff.Mean) : "-");
            Row.push_back(Diff.Count > 1 ? Number(Diff.HalfWidth) : "-");
            // The empty cell keeps the next difference in its own columns; at the end of a row
            // WriteAligned trims the blanks it leaves.
            Row.push_back(ExcludesZero(Diff) ? "*" : "");
        }
        Rows.push_back(Row);
    }
    WriteAligned(Out, Rows);
    Out << ExcludesZeroNote << '\n';
}

namespace {

// A compared figure with a case's mean; no figure where the case has none.
std::optional<TFigure> ComparedFigure(const TFigure& Kind, const TMeanCI& Stat) {
    // A case may lack a figure that another case has, and the callers then write no entry for it,
    // where the text table shows "-".
    if (Stat.Count == 0) return std::nullopt;
    TFigure Figure = Kind;
    Figure.Value = Stat.Mean;
    Figure.HalfWidth = Stat.HalfWidth;
    Figure.Count = Stat.Count;
    return Figure;
}

}  // namespace

void WriteCsv(std::ostream& Out, const TCompareReport& Report) {
    // The true here goes with the case number passed for each row below; header and rows must
    // agree on it.
    WriteFigureCsvHeader(Out, true);
    for (std::size_t C = 0; C < Report.Statistics.size(); ++C)
        for (std::size_t F = 0; F < Report.Figures.size(); ++F)
            if (auto Figure = ComparedFigure(Report.Figures[F], Report.Statistics[C][F]))
                WriteFigureCsvRow(Out, *Figure, static_cast<int>(C + 1));
    // Each later case's paired difference to the first, in a table of its own.
    for (std::size_t C = 0; C < Report.Differences.size(); ++C)
        for (std::size_t F = 0; F < Report.Figures.size(); ++F)
            if (auto Figure = ComparedFigure(Report.Figures[F], Report.Differences[C][F])) {
                // The figure is a copy, so the new table name stays out of the report and does not
                // build up over calls.
                Figure->Table += "_difference";
                // Differences starts at the second case: entry 0 is case 2 against case 1, hence C
                // + 2 where the means above have C + 1.
                WriteFigureCsvRow(Out, *Figure, static_cast<int>(C + 2));
            }
}

// Seed, replications and target belong to the whole comparison and go under "run"; path, run
// length, unit and warm-up can differ and are given for each case.
void WriteJson(std::ostream& Out, const TCompareReport& Report) {
    json Run;
    AddSeed(Run, Report.Seed);
    Run["replications"] = Report.Replications;
    Run["commonRandomNumbers"] = true;
    Run["targetWait"] = Report.Target ? JsonNumber(*Report.Target) : json(nullptr);
    Run["stopped"] = OptionalText(Report.Stopped);
    json Result = Document("comparison", Run);
    json Cases = json::array();
    for (std::size_t C = 0; C < Report.Cases.size(); ++C)
        Cases.push_back({{"case", C + 1},
                         {"path", Report.Cases[C].CasePath},
                         {"runLength", JsonNumber(Report.Cases[C].RunLength)},
                         {"timeUnit", OptionalText(Report.Cases[C].Units)},
                         {"warmUp", JsonNumber(Report.Cases[C].WarmUp)}});
    Result["cases"] = Cases;
    json Figures = json::array();
    for (std::size_t C = 0; C < Report.Statistics.size(); ++C)
        for (std::size_t F = 0; F < Report.Figures.size(); ++F)
            if (auto Figure = ComparedFigure(Report.Figures[F], Report.Statistics[C][F])) {
                // The case number is added after the figure's own keys and so stands last in the
                // entry; it refers to "case" in the list of cases.
                json Entry = FigureJson(*Figure);
                Entry["case"] = C + 1;
                Figures.push_back(Entry);
            }
    Result["figures"] = Figures;
    json Differences = json::array();
    for (std::size_t C = 0; C < Report.Differences.size(); ++C)
        for (std::size_t F = 0; F < Report.Figures.size(); ++F)
            if (auto Figure = ComparedFigure(Report.Figures[F], Report.Differences[C][F])) {
                json Entry = FigureJson(*Figure);
                Entry["case"] = C + 2;
                Entry["toCase"] = 1;
                // The same test sets the star in the text table, so both forms mark the same
                // differences.
                Entry["excludesZero"] = ExcludesZero(Report.Differences[C][F]);
                Differences.push_back(Entry);
            }
    Result["differences"] = Differences;
    WriteJsonDocument(Out, Result);
}
