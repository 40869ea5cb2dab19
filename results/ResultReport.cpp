/*
 * Gathers a finished run into one report of text rows and numeric figures, and writes the figures
 * as CSV. MakeSingleReport comes first, because it assigns the figure list; AddServiceLevels and
 * AddHourOfDay append to that list, and UseTheoryMeans then overwrites theory figures that
 * AddServiceLevels put there. WriteCsv prints just the figures, in the order they were appended,
 * while the text rows are for readers.
 */
#include "results/ResultReport.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/Messages.h"
#include "results/JobCounts.h"
#include "results/ReplicationMeans.h"
#include "results/ResultFigures.h"

// Without a precision argument, to_chars picks the shortest digits that round-trip and ignores the
// locale, so 0.1 gives "0.1". It writes no terminating zero, hence the string is built from the
// range up to End. An empty result leaves a CSV field empty.
std::string PlainNumber(double Value) {
    if (!std::isfinite(Value)) return "";
    char Buffer[64];
    const auto [End, Error] = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return Error == std::errc() ? std::string(Buffer, End) : std::string();
}

namespace {

std::string PercentText(double Fraction) {
    std::ostringstream Text;
    Text.imbue(std::locale::classic());
    // Precision counts significant digits here, not decimals, and trailing zeros drop: 0.0193
    // gives "1.93%", 0.05 gives "5%".
    Text << std::setprecision(3) << Fraction * 100 << '%';
    return Text.str();
}

// The target as it was asked for: three digits, or as many more as it takes to show it
// (99.9999% would round to 100%, a target no study can have).
std::string TargetPercentText(double Fraction) {
    const double Percent = Fraction * 100;
    // Each pass prints with one more digit and reads the text back. For 0.999999 the passes with
    // 3, 4 and 5 digits all show 100, and 6 digits show 99.9999, which matches.
    for (int Digits = 3;; ++Digits) {
        std::ostringstream Text;
        Text.imbue(std::locale::classic());
        Text << std::setprecision(Digits) << Percent;
        std::istringstream In(Text.str());
        In.imbue(std::locale::classic());
        double Shown = 0;
        In >> Shown;
        // The relative tolerance absorbs the rounding of the multiplication by 100, so 0.07 shows
        // as "7%". The limit of 17 digits ends the loop even for NaN, which never compares as
        // close.
        if (Digits >= 17 || std::fabs(Shown - Percent) <= 1e-9 * std::fabs(Percent))
            return Text.str() + '%';
    }
}

}  // namespace

std::string PrecisionSentence(const std::string& Of, double Target, double Achieved, bool Reached) {
    // The figure is named by its English label (the batch runner's --precision-of takes it); the
    // general summary's labels have their translation under that same text.
    const std::string Shown = Tr("Results", Of.c_str());
    // The achieved precision may be NaN or infinite, when no relative half-width could be
    // computed; it is then put in words.
    const std::string Achievement =
        std::isfinite(Achieved) ? PercentText(Achieved) : Tr("Results", "not known");
    return TrArgs(Reached ? Tr("Results", "95% half-width of \"%1\" within %2 of its mean (%3)")
                          : Tr("Results",
                               "95% half-width of \"%1\" NOT within %2 of its mean (%3; "
                               "the most replications allowed were run)"),
                  {Shown, TargetPercentText(Target), Achievement});
}

// The first four rows are written for every run, even with an empty time unit. The later ones
// appear only when their setting differs from its default, so a plain single run has four rows.
TTextRows HeaderRows(const TRunHeader& Header) {
    TTextRows Rows = {{"Case", Header.CasePath},
                      {"Seed", std::to_string(Header.Seed)},
                      {"Run length", PlainNumber(Header.RunLength)},
                      {"Time unit", Header.Units}};
    if (Header.Replications > 1)
        Rows.push_back({"Replications", std::to_string(Header.Replications)});
    if (Header.Target) Rows.push_back({"Target wait", PlainNumber(*Header.Target)});
    if (Header.WarmUp > 0) Rows.push_back({"Warm-up", PlainNumber(Header.WarmUp)});
    if (Header.PrecisionTarget > 0)
        Rows.push_back(
            {"Precision", PrecisionSentence(Header.PrecisionOf, Header.PrecisionTarget,
                                            Header.PrecisionAchieved, Header.PrecisionReached)});
    if (!Header.Stopped.empty()) Rows.push_back({"Stopped", Header.Stopped});
    if (!Header.Figures.empty()) Rows.push_back({"Figures", Header.Figures});
    return Rows;
}

std::string CsvField(const std::string& Text) {
    // Text without these characters passes unchanged, leading or trailing spaces included.
    if (Text.find_first_of(",\"\r\n") == std::string::npos) return Text;
    std::string Quoted = "\"";
    for (const char C : Text) {
        // An inner quote is doubled: say "hi" becomes "say ""hi""" with the outer quotes.
        if (C == '"') Quoted += '"';
        Quoted += C;
    }
    return Quoted + '"';
}

void WriteCsvRow(std::ostream& Out, const std::string& Table, const std::string& Kind,
                 const TTextRow& Cells) {
    Out << CsvField(Table) << ',' << CsvField(Kind);
    for (const std::string& Cell : Cells) Out << ',' << CsvField(Cell);
    Out << '\n';
}

TSingleReport MakeSingleReport(const TRunHeader& Header, const TResultTables& Tables,
                               const TJobDetailSummary& Details) {
    TSingleReport Report;
    Report.Header = Header;
    // Caption rows are copied along with the body, as the report's tables start with them.
    auto RowsOf = [](const TStringTable& Table) {
        TTextRows Rows;
        for (int Row = 0; Row < Table.RowCount(); ++Row) Rows.push_back(Table.Row(Row));
        return Rows;
    };
    Report.JobCounts = RowsOf(Tables.JobSumryGrid);
    Report.General = RowsOf(Tables.GeneralSumryGrid);
    Report.Servers = RowsOf(Tables.ServerSumryGrid);
    Report.FinishedJobs = Details.Jobs;
    Report.DetailTotals = {TJobDetailList::Captions(), Details.Total, Details.Average};
    Report.Figures = Tables.Figures;
    return Report;
}

// Text rows are replaced but figures are appended, so a second call on the same report would list
// its figures twice.
void AddServiceLevels(TSingleReport& Report, const TServiceLevels& Levels, const TRunCollector& Run,
                      const TFormatSettings& Settings) {
    Report.ServiceLevels = ServiceLevelRows(Levels, Settings);
    Report.ExactPercentiles = Levels.Exact;
    Report.PercentileMethod = PercentileMethod(Levels);
    // Evaluated once, so that the text table and the figures below come from the same rows. An
    // empty result leaves both title and table empty.
    const auto Theory = TheoryRows(Run.Theory(), Run.Simulated());
    Report.TheoryTitle = Theory.empty() ? std::string() : TheoryTitle(Run.Theory());
    Report.Theory = Theory.empty() ? TTextRows() : TheoryTextRows(Theory, Settings);
    Report.TheoryNote = TheoryNote(Run.Theory(), Settings);
    for (TFigure& Figure : ServiceLevelFigures(Levels, true))
        Report.Figures.push_back(std::move(Figure));
    for (TFigure& Figure : TheoryFigures(Theory)) Report.Figures.push_back(std::move(Figure));
}

// Needs the figures that AddServiceLevels appended; without them no row is matched and the result
// is false.
bool UseTheoryMeans(TSingleReport& Report, const TRunCollector& Run,
                    const std::vector<TMeanCI>& Means, const TFormatSettings& Settings) {
    const std::vector<TTheoryRow> Rows = TheoryRows(Run.Theory(), Run.Simulated());
    // Means are paired with rows by position, so a different count is refused before anything in
    // the report changes.
    if (Rows.empty() || Rows.size() != Means.size()) return false;
    Report.Theory = TheoryMeanTextRows(Rows, Means, Settings);
    std::size_t Row = 0;
    for (TFigure& Figure : Report.Figures) {
        // Row moves on only after a match, so the simulated figures must stand in the order of the
        // theory's rows. An id ending in "_theory" differs from the row's own id and is passed
        // over, which keeps the theory's value.
        if (Figure.Table != "theory" || Row >= Rows.size() ||
            Figure.Id != FigureId(Rows[Row].Figure))
            continue;
        Figure.Value = Means[Row].Mean;
        Figure.HalfWidth = Means[Row].HalfWidth;
        Figure.Count = Means[Row].Count;
        ++Row;
    }
    return Row == Rows.size();
}

void AddHourOfDay(TSingleReport& Report, const THourOfDayCollector& Hours,
                  const TFormatSettings& Settings) {
    Report.HourOfDay = HourOfDayRows(Hours, Settings);
    for (TFigure& Figure : HourOfDayFigures(Hours)) Report.Figures.push_back(std::move(Figure));
}

// WithCase must agree with passing Case > 0 to WriteFigureCsvRow, or the columns shift against
// their names.
void WriteFigureCsvHeader(std::ostream& Out, bool WithCase) {
    Out << (WithCase ? "case," : "") << "table,class,server,figure,value,half_width\n";
}

void WriteFigureCsvRow(std::ostream& Out, const TFigure& Figure, int Case) {
    if (Case > 0) Out << Case << ',';
    // Table and Id are written unquoted and so must hold no comma, quote or line break.
    Out << Figure.Table << ',' << CsvField(Figure.Class) << ',';
    // Server 0 leaves the field empty, but its comma still follows, so the column count stays the
    // same. A figure of class A with value 2.5 and no interval reads: table,A,,id,2.5, with
    // nothing after the last comma.
    if (Figure.Server != 0) Out << Figure.Server;
    Out << ',' << Figure.Id << ',' << PlainNumber(Figure.Value) << ','
        << PlainNumber(Figure.HalfWidth) << '\n';
}

void WriteCsv(std::ostream& Out, const TSingleReport& Report) {
    WriteFigureCsvHeader(Out);
    for (const TFigure& Figure : Report.Figures) WriteFigureCsvRow(Out, Figure);
}
