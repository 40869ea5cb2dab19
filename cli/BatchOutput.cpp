#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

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
    return static_cast<std::size_t>(std::count_if(Text.begin(), Text.end(), [](char C) {
        return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    }));
}

// Column 0 left-aligned, the others right-aligned, two blanks between columns, no trailing
// blanks.
void WriteAligned(std::ostream& Out, const TTextRows& Rows) {
    std::vector<std::size_t> Widths;
    for (const TTextRow& Row : Rows) {
        if (Widths.size() < Row.size()) Widths.resize(Row.size(), 0);
        for (std::size_t C = 0; C < Row.size(); ++C)
            Widths[C] = std::max(Widths[C], DisplayWidth(Row[C]));
    }
    for (const TTextRow& Row : Rows) {
        std::string Line;
        for (std::size_t C = 0; C < Widths.size(); ++C) {
            const std::string& Cell = C < Row.size() ? Row[C] : std::string();
            const std::string Pad(Widths[C] - DisplayWidth(Cell), ' ');
            if (C > 0) Line += "  ";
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

json JsonNumber(double Value) { return std::isfinite(Value) ? json(Value) : json(nullptr); }

std::string NumberText(double Value, const TFormatSettings& Settings) {
    return std::isfinite(Value) ? FormatNumber(Value, 9, 4, Settings) : NoValueText;
}

void WriteHeaderText(std::ostream& Out, const TRunHeader& Header) {
    for (const TTextRow& Row : HeaderRows(Header)) Out << Row[0] << ": " << Row[1] << '\n';
}

void WriteHeaderCsv(std::ostream& Out, const TRunHeader& Header) {
    WriteCsvRow(Out, "table", "kind", {"cells"});
    for (const TTextRow& Row : HeaderRows(Header)) WriteCsvRow(Out, "run", "setting", Row);
}

json HeaderJson(const TRunHeader& Header) {
    json Result = {{"case", Header.CasePath},
                   {"seed", Header.Seed},
                   {"runLength", JsonNumber(Header.RunLength)},
                   {"timeUnit", Header.Units}};
    if (Header.Replications > 1) Result["replications"] = Header.Replications;
    if (Header.Target) Result["targetWait"] = JsonNumber(*Header.Target);
    if (Header.WarmUp > 0) Result["warmUp"] = Header.WarmUp;
    if (!Header.Stopped.empty()) Result["stopped"] = Header.Stopped;
    if (Header.PrecisionTarget > 0)
        Result["precision"] = {{"figure", Header.PrecisionOf},
                               {"target", Header.PrecisionTarget},
                               {"achieved", JsonNumber(Header.PrecisionAchieved)},
                               {"reached", Header.PrecisionReached}};
    return Result;
}

TTextRows Slice(const TTextRows& Rows, std::size_t From, std::size_t To) {
    To = std::min(To, Rows.size());
    From = std::min(From, To);
    return TTextRows(Rows.begin() + static_cast<std::ptrdiff_t>(From),
                     Rows.begin() + static_cast<std::ptrdiff_t>(To));
}

}  // namespace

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
    json Result = HeaderJson(Report.Header);
    Result["jobCounts"] = json{{"captions", Slice(Report.JobCounts, 0, JobCountCaptionRows)},
                               {"rows", Slice(Report.JobCounts, JobCountCaptionRows, SIZE_MAX)}};
    json General = json::array();
    for (const TTextRow& Row : Report.General)
        General.push_back({{"label", Row.at(0)}, {"value", Row.at(1)}});
    Result["generalSummary"] = General;
    Result["serverSummary"] =
        json{{"captions", Report.Servers.at(0)}, {"rows", Slice(Report.Servers, 1, SIZE_MAX)}};
    if (!Report.ServiceLevels.empty())
        Result["serviceLevels"] = {{"percentiles", Report.ExactPercentiles ? "exact" : "sketch"},
                                   {"method", Report.PercentileMethod},
                                   {"captions", Report.ServiceLevels.at(0)},
                                   {"rows", Slice(Report.ServiceLevels, 1, SIZE_MAX)}};
    if (!Report.Theory.empty())
        Result["theory"] = {{"model", Report.TheoryTitle},
                            {"captions", Report.Theory.at(0)},
                            {"rows", Slice(Report.Theory, 1, SIZE_MAX)}};
    if (!Report.HourOfDay.empty())
        Result["hourOfDay"] = {{"captions", Report.HourOfDay.at(0)},
                               {"rows", Slice(Report.HourOfDay, 1, SIZE_MAX)}};
    json Details = {{"captions", Report.DetailTotals.at(0)}, {"jobs", Report.FinishedJobs}};
    for (std::size_t I = 1; I < Report.DetailTotals.size(); ++I) {
        const TTextRow& Row = Report.DetailTotals[I];
        Details[Row.at(0) == "Total" ? "total" : "average"] = Row;
    }
    Result["jobDetails"] = Details;
    WriteJsonDocument(Out, Result);
}

void WriteText(std::ostream& Out, const TReplicationReport& Report,
               const TFormatSettings& Settings) {
    WriteHeaderText(Out, Report.Header);
    Out << "\nMeans over " << Report.Runs.size()
        << " replications with the half-width of their 95% confidence interval\n";
    TTextRows Rows = {{"Figure", "Mean", "95% CI +/-", "n"}};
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
            Levels.push_back({Report.LevelNames[I], NumberText(Stat.Mean, Settings),
                              NumberText(Stat.HalfWidth, Settings), std::to_string(Stat.Count)});
        }
        WriteAligned(Out, Levels);
    }
    if (!Report.Theory.empty()) {
        Out << "\nQueueing Theory (" << Report.TheoryTitle << ")\n";
        WriteAligned(Out, TheoryMeanTextRows(Report.Theory, Report.TheoryStatistics, Settings));
    }
    if (!Report.TheoryNote.empty()) Out << "\n" << Report.TheoryNote << "\n";
}

void WriteCsv(std::ostream& Out, const TReplicationReport& Report) {
    WriteHeaderCsv(Out, Report.Header);
    WriteCsvRow(Out, "statistics", "caption", {"Figure", "Mean", "HalfWidth95", "Count"});
    for (std::size_t I = 0; I < Report.FigureNames.size(); ++I) {
        const TMeanCI& Stat = Report.Statistics[I];
        WriteCsvRow(Out, "statistics", "row",
                    {Report.FigureNames[I], PlainNumber(Stat.Mean), PlainNumber(Stat.HalfWidth),
                     std::to_string(Stat.Count)});
    }
    TTextRow Caption = {"Replication", "Seed", "Finished jobs"};
    Caption.insert(Caption.end(), Report.FigureNames.begin(), Report.FigureNames.end());
    WriteCsvRow(Out, "runs", "caption", Caption);
    for (std::size_t R = 0; R < Report.Runs.size(); ++R) {
        TTextRow Row = {std::to_string(R + 1), std::to_string(Report.Seeds[R]),
                        std::to_string(Report.FinishedJobs[R])};
        for (const double Value : Report.Runs[R]) Row.push_back(PlainNumber(Value));
        WriteCsvRow(Out, "runs", "row", Row);
    }
    if (!Report.LevelNames.empty()) {
        WriteCsvRow(Out, "service levels", "setting", {"Percentiles", Report.PercentileMethod});
        WriteCsvRow(Out, "service levels", "caption", {"Figure", "Mean", "HalfWidth95", "Count"});
        for (std::size_t I = 0; I < Report.LevelNames.size(); ++I) {
            const TMeanCI& Stat = Report.LevelStatistics[I];
            WriteCsvRow(Out, "service levels", "row",
                        {Report.LevelNames[I], PlainNumber(Stat.Mean), PlainNumber(Stat.HalfWidth),
                         std::to_string(Stat.Count)});
        }
    }
    if (!Report.Theory.empty()) {
        WriteCsvRow(Out, "theory", "setting", {"Model", Report.TheoryTitle});
        WriteCsvRow(Out, "theory", "caption",
                    {"Figure", "Theory", "Mean", "HalfWidth95", "Difference"});
        for (std::size_t I = 0; I < Report.Theory.size(); ++I) {
            const TTheoryRow& Row = Report.Theory[I];
            WriteCsvRow(
                Out, "theory", "row",
                {Row.Figure, PlainNumber(Row.Theory), PlainNumber(Row.Simulated),
                 PlainNumber(Report.TheoryStatistics[I].HalfWidth), PlainNumber(Row.Difference())});
        }
    }
}

void WriteJson(std::ostream& Out, const TReplicationReport& Report) {
    json Result = HeaderJson(Report.Header);
    Result["figures"] = Report.FigureNames;
    json Statistics = json::array();
    for (std::size_t I = 0; I < Report.FigureNames.size(); ++I) {
        const TMeanCI& Stat = Report.Statistics[I];
        Statistics.push_back({{"figure", Report.FigureNames[I]},
                              {"mean", JsonNumber(Stat.Mean)},
                              {"halfWidth95", JsonNumber(Stat.HalfWidth)},
                              {"count", Stat.Count}});
    }
    Result["statistics"] = Statistics;
    json Runs = json::array();
    for (std::size_t R = 0; R < Report.Runs.size(); ++R) {
        json Values = json::array();
        for (const double Value : Report.Runs[R]) Values.push_back(JsonNumber(Value));
        Runs.push_back({{"replication", R + 1},
                        {"seed", Report.Seeds[R]},
                        {"finishedJobs", Report.FinishedJobs[R]},
                        {"values", Values}});
    }
    Result["runs"] = Runs;
    if (!Report.LevelNames.empty()) {
        json Levels = json::array();
        for (std::size_t I = 0; I < Report.LevelNames.size(); ++I) {
            const TMeanCI& Stat = Report.LevelStatistics[I];
            Levels.push_back({{"figure", Report.LevelNames[I]},
                              {"mean", JsonNumber(Stat.Mean)},
                              {"halfWidth95", JsonNumber(Stat.HalfWidth)},
                              {"count", Stat.Count}});
        }
        Result["serviceLevels"] = {
            {"percentiles", "sketch"}, {"method", Report.PercentileMethod}, {"statistics", Levels}};
    }
    if (!Report.Theory.empty()) {
        json Rows = json::array();
        for (std::size_t I = 0; I < Report.Theory.size(); ++I) {
            const TTheoryRow& Row = Report.Theory[I];
            Rows.push_back({{"figure", Row.Figure},
                            {"theory", JsonNumber(Row.Theory)},
                            {"mean", JsonNumber(Row.Simulated)},
                            {"halfWidth95", JsonNumber(Report.TheoryStatistics[I].HalfWidth)},
                            {"difference", JsonNumber(Row.Difference())}});
        }
        Result["theory"] = {{"model", Report.TheoryTitle}, {"figures", Rows}};
    }
    WriteJsonDocument(Out, Result);
}

bool ExcludesZero(const TMeanCI& Difference) {
    return std::isfinite(Difference.Mean) && std::isfinite(Difference.HalfWidth) &&
           std::fabs(Difference.Mean) > Difference.HalfWidth;
}

namespace {

const char* const CompareLead =
    "Common random numbers: replication r runs with the same seed in every case";
const char* const ExcludesZeroNote = "* the 95% confidence interval of the difference excludes 0";

std::string CaseText(const TRunHeader& Case) {
    return Case.CasePath + " (run length " + PlainNumber(Case.RunLength) +
           (Case.Units.empty() ? "" : ", " + Case.Units) + ")";
}

}  // namespace

void WriteText(std::ostream& Out, const TCompareReport& Report, const TFormatSettings& Settings) {
    for (std::size_t C = 0; C < Report.Cases.size(); ++C)
        Out << "Case " << C + 1 << ": " << CaseText(Report.Cases[C]) << (C == 0 ? ", the base" : "")
            << '\n';
    Out << "Seed: " << Report.Seed << '\n' << "Replications: " << Report.Replications << '\n';
    if (Report.Target) Out << "Target wait: " << PlainNumber(*Report.Target) << '\n';
    if (!Report.Stopped.empty()) Out << "Stopped: " << Report.Stopped << '\n';
    Out << '\n' << CompareLead << '\n';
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
            Row.push_back(Stat.Count > 0 ? Number(Stat.Mean) : "-");
            Row.push_back(Stat.Count > 1 ? Number(Stat.HalfWidth) : "-");
        }
        for (const auto& Case : Report.Differences) {
            const TMeanCI& Diff = Case[F];
            Row.push_back(Diff.Count > 0 ? Number(Diff.Mean) : "-");
            Row.push_back(Diff.Count > 1 ? Number(Diff.HalfWidth) : "-");
            Row.push_back(ExcludesZero(Diff) ? "*" : "");
        }
        Rows.push_back(Row);
    }
    WriteAligned(Out, Rows);
    Out << ExcludesZeroNote << '\n';
}

void WriteCsv(std::ostream& Out, const TCompareReport& Report) {
    WriteCsvRow(Out, "table", "kind", {"cells"});
    for (std::size_t C = 0; C < Report.Cases.size(); ++C)
        WriteCsvRow(Out, "run", "case",
                    {std::to_string(C + 1), Report.Cases[C].CasePath,
                     PlainNumber(Report.Cases[C].RunLength), Report.Cases[C].Units});
    WriteCsvRow(Out, "run", "setting", {"Seed", std::to_string(Report.Seed)});
    WriteCsvRow(Out, "run", "setting", {"Replications", std::to_string(Report.Replications)});
    if (Report.Target)
        WriteCsvRow(Out, "run", "setting", {"Target wait", PlainNumber(*Report.Target)});
    if (!Report.Stopped.empty()) WriteCsvRow(Out, "run", "setting", {"Stopped", Report.Stopped});
    WriteCsvRow(Out, "comparison", "caption",
                {"Figure", "Case", "Mean", "HalfWidth95", "Count", "DifferenceToCase1",
                 "DifferenceHalfWidth95", "ExcludesZero"});
    for (std::size_t F = 0; F < Report.FigureNames.size(); ++F)
        for (std::size_t C = 0; C < Report.Cases.size(); ++C) {
            const TMeanCI& Stat = Report.Statistics[C][F];
            TTextRow Row = {Report.FigureNames[F], std::to_string(C + 1), PlainNumber(Stat.Mean),
                            PlainNumber(Stat.HalfWidth), std::to_string(Stat.Count)};
            if (C > 0) {
                const TMeanCI& Diff = Report.Differences[C - 1][F];
                Row.insert(Row.end(), {PlainNumber(Diff.Mean), PlainNumber(Diff.HalfWidth),
                                       ExcludesZero(Diff) ? "yes" : "no"});
            } else {
                Row.insert(Row.end(), {"", "", ""});
            }
            WriteCsvRow(Out, "comparison", "row", Row);
        }
}

void WriteJson(std::ostream& Out, const TCompareReport& Report) {
    json Result;
    json Cases = json::array();
    for (std::size_t C = 0; C < Report.Cases.size(); ++C)
        Cases.push_back({{"case", Report.Cases[C].CasePath},
                         {"runLength", JsonNumber(Report.Cases[C].RunLength)},
                         {"timeUnit", Report.Cases[C].Units}});
    Result["cases"] = Cases;
    Result["seed"] = Report.Seed;
    Result["replications"] = Report.Replications;
    if (Report.Target) Result["targetWait"] = JsonNumber(*Report.Target);
    if (!Report.Stopped.empty()) Result["stopped"] = Report.Stopped;
    Result["commonRandomNumbers"] = true;
    json Figures = json::array();
    for (std::size_t F = 0; F < Report.FigureNames.size(); ++F) {
        json PerCase = json::array();
        for (const auto& Case : Report.Statistics)
            PerCase.push_back({{"mean", JsonNumber(Case[F].Mean)},
                               {"halfWidth95", JsonNumber(Case[F].HalfWidth)},
                               {"count", Case[F].Count}});
        json Differences = json::array();
        for (std::size_t C = 0; C < Report.Differences.size(); ++C) {
            const TMeanCI& Diff = Report.Differences[C][F];
            Differences.push_back({{"case", C + 2},
                                   {"mean", JsonNumber(Diff.Mean)},
                                   {"halfWidth95", JsonNumber(Diff.HalfWidth)},
                                   {"count", Diff.Count},
                                   {"excludesZero", ExcludesZero(Diff)}});
        }
        Figures.push_back({{"figure", Report.FigureNames[F]},
                           {"cases", PerCase},
                           {"differencesToCase1", Differences}});
    }
    Result["figures"] = Figures;
    WriteJsonDocument(Out, Result);
}
