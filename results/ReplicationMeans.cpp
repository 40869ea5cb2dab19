/*
 * Puts the means of several replications where one run's results stood: in the summary grids, in
 * the list of figures and in the theory table. The means and half-widths arrive already computed
 * in TReplicationMeans; the code here only formats and places them. The figures come from the
 * ordinary builders, which are given placeholder input and then have their values overwritten by
 * position, so the order in which those builders emit figures must not change without changing
 * this code too. The grids must already be filled by replication 1, because job and server rows
 * are found by the letter or number in their first column.
 */
#include "results/ReplicationMeans.h"

#include <cmath>
#include <unordered_map>

#include "platform/Messages.h"
#include "results/ResultReport.h"
#include "results/ServiceLevels.h"
#include "results/TextForms.h"

namespace {

// Width and digits of each general row, as a single run writes them.
constexpr std::array<std::pair<int, int>, GeneralSummaryRowCount> GeneralForms = {{{5, 2},
                                                                                   {5, 2},
                                                                                   {5, 2},
                                                                                   {5, 2},
                                                                                   {5, 2},
                                                                                   {3, 2},
                                                                                   {5, 1},
                                                                                   {3, 1},
                                                                                   {7, 2},
                                                                                   {7, 2},
                                                                                   {7, 2},
                                                                                   {7, 2},
                                                                                   {7, 2}}};

// No blanks around it: a money figure with its half-width must fit the value column.
const char* const PlusMinus = "\xC2\xB1";

}  // namespace

std::string MeanText(const TMeanCI& Value, int Precision, int Digits,
                     const TFormatSettings& Settings) {
    // A mean that is NaN or infinite is shown as no value, whatever its half-width holds.
    if (!std::isfinite(Value.Mean)) return NoValueText;
    const double Width = std::abs(Value.HalfWidth);
    // One replication alone has no spread to estimate, so a width that is not finite gives the
    // plain form of a single run.
    if (!std::isfinite(Width)) return FormatNumber(Value.Mean, Precision, Digits, Settings);
    // Every replication gave the same value: nothing to round the mean to, and a width of
    // "0.00" would claim a rounding that did not happen; the width is exactly 0.
    if (Width == 0) return FormatNumber(Value.Mean, Precision, Digits, Settings) + PlusMinus + "0";
    // The half-width to two significant digits and the mean to the same place: the digits the
    // interval leaves uncertain are not shown, and every figure is in fixed form.
    int Decimals = 1 - static_cast<int>(std::floor(std::log10(Width)));
    // D may be negative. A width of 5300 has floor(log10) = 3 and so Decimals = 1 - 3 = -2: the
    // mean 1320437 is scaled by 0.01 to 13204.37, rounded to 13204 and scaled back to 1320400.
    const auto Rounded = [](double V, int D) {
        return std::round(V * std::pow(10.0, D)) / std::pow(10.0, D);
    };
    // Rounding can carry the width up to the next power of ten, which would leave three
    // significant digits. For 0.0996 Decimals starts at 3, the width rounds to 0.100 and reaches
    // the bound 10^(2 - 3) = 0.1, so Decimals becomes 2.
    if (Rounded(Width, Decimals) >= std::pow(10.0, 2 - Decimals)) --Decimals;  // 0.0996 is 0.10
    constexpr int AllDigits = 17;
    const auto Fixed = [&](double V) {
        // With a negative Decimals the rounding to tens, hundreds and so on is done beforehand,
        // and the number is then written without decimals.
        return Decimals >= 0 ? FormatNumber(V, AllDigits, Decimals, Settings)
                             : FormatNumber(Rounded(V, Decimals), AllDigits, 0, Settings);
    };
    return Fixed(Value.Mean) + PlusMinus + Fixed(Width);
}

TFigures ReplicationMeanFigures(const TReplicationMeans& Means) {
    TFigures Result;
    auto Add = [&](TFigures Figures) {
        for (TFigure& Figure : Figures) {
            // The builders know nothing of replications, so the count is stamped on each figure
            // here.
            Figure.Count = Means.Replications;
            Result.push_back(std::move(Figure));
        }
    };
    for (const TReplicationMeans::TClass& Class : Means.Classes) {
        // A job count holds whole numbers and would cut the fraction off a mean. It therefore
        // serves only to obtain the figures with their ids, labels and letter; the means go in
        // afterwards.
        TJobCount Count;
        Count.Letter = Class.Letter;
        TFigures Figures = JobCountFigures({Count});
        // Same order as the columns in JobCountFigures: entered, processed, gave up, departed in
        // total, waiting.
        const double Values[] = {Class.Entered, Class.Processed, Class.GaveUp, Class.Total,
                                 Class.Waiting};
        for (std::size_t I = 0; I < Figures.size(); ++I) Figures[I].Value = Values[I];
        Add(std::move(Figures));
    }
    std::array<double, GeneralSummaryRowCount> General{};
    for (std::size_t R = 0; R < General.size(); ++R) General[R] = Means.General[R].Mean;
    // GeneralFigures takes bare values, so the half-widths are added afterwards, row R of one
    // matching row R of the other.
    TFigures GeneralMeans = GeneralFigures(General);
    for (std::size_t R = 0; R < General.size(); ++R)
        GeneralMeans[R].HalfWidth = Means.General[R].HalfWidth;
    Add(std::move(GeneralMeans));
    for (const TReplicationMeans::TServer& Server : Means.Servers) {
        TServerTally Tally;
        Tally.ServerNbr = Server.ServerNbr;
        // The clock of 0 has no effect on the result: it enters only the utilization, which is
        // overwritten below along with the jobs and the busy time.
        TFigures Figures = ServerFigures({Tally}, 0);
        Figures[0].Value = Server.Jobs;
        Figures[1].Value = Server.BusyTime;
        Figures[2].Value = Server.Utilisation.Mean;
        Figures[2].HalfWidth = Server.Utilisation.HalfWidth;
        Add(std::move(Figures));
    }
    return Result;
}

void ShowReplicationMeans(TResultTables& Tables, const TReplicationMeans& Means,
                          const TFormatSettings& Settings) {
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row) {
        const auto R = static_cast<std::size_t>(Row);
        Tables.GeneralSumryGrid.SetCell(
            1, Row,
            MeanText(Means.General[R], GeneralForms[R].first, GeneralForms[R].second, Settings));
    }
    auto Mean = [&](double Value) { return FormatNumber(Value, 6, 1, Settings); };
    // A row whose letter matches no class keeps the text replication 1 gave it.
    for (int Row = JobCountCaptionRows; Row < Tables.JobSumryGrid.RowCount(); ++Row)
        for (const TReplicationMeans::TClass& Class : Means.Classes)
            if (Tables.JobSumryGrid.Cell(0, Row) == Class.Letter) {
                const double Values[] = {Class.Entered, Class.Processed, Class.GaveUp, Class.Total,
                                         Class.Waiting};
                for (int Col = 1; Col <= 5; ++Col)
                    Tables.JobSumryGrid.SetCell(Col, Row, Mean(Values[Col - 1]));
            }
    // The rows by their server number's text, each row found once: a case may have as many
    // servers as jobs.
    std::unordered_map<std::string, std::vector<int>> RowsOf;
    // Row 0 is left out of the index, so its cells are not overwritten.
    for (int Row = 1; Row < Tables.ServerSumryGrid.RowCount(); ++Row)
        RowsOf[Tables.ServerSumryGrid.Cell(0, Row)].push_back(Row);
    for (const TReplicationMeans::TServer& Server : Means.Servers) {
        const auto Found = RowsOf.find(std::to_string(Server.ServerNbr));
        if (Found == RowsOf.end()) continue;
        // Rows that share a server number all receive the same means.
        for (const int Row : Found->second) {
            Tables.ServerSumryGrid.SetCell(2, Row, Mean(Server.Jobs));
            Tables.ServerSumryGrid.SetCell(3, Row, Mean(Server.BusyTime));
            Tables.ServerSumryGrid.SetCell(4, Row,
                                           MeanText(Server.Utilisation, 6, 1, Settings) + "%");
        }
    }
    // Replaces the whole list, so figures of replication 1 do not remain among the means.
    Tables.Figures = ReplicationMeanFigures(Means);
    // The old note is read on the right before the assignment takes effect, and ends up after the
    // replication and precision sentences. A second call on the same tables would therefore carry
    // the first call's note along.
    Tables.RunNote =
        TrArgs(Means.Theory.empty()
                   ? Tr("Results",
                        "Means of %1 replications with 95% half-widths (Student t); the "
                        "detail list and the charts show replication 1")
                   : Tr("Results",
                        "Means of %1 replications with 95% half-widths (Student t); the "
                        "detail list and the charts show replication 1, the theory "
                        "beside them the means"),
               {std::to_string(Means.Replications)}) +
        (Means.PrecisionTarget > 0
             ? "; " + PrecisionSentence(Means.PrecisionOf, Means.PrecisionTarget,
                                        Means.PrecisionAchieved, Means.PrecisionReached)
             : std::string()) +
        (Tables.RunNote.empty() ? std::string() : "; " + Tables.RunNote);
    // Comes after the assignment above, which would otherwise swallow it into the old note.
    if (!Means.StopReason.empty())
        Tables.RunNote += TrArgs(
            Tr("Results", "; stopped after %1 of %2 replications: %3"),
            {std::to_string(Means.Replications), std::to_string(Means.Planned), Means.StopReason});
}

// The half-widths as the batch runner prints them, so that both programs show one figure alike.
TTextRows TheoryMeanTextRows(std::vector<TTheoryRow> Rows, const std::vector<TMeanCI>& Means,
                             const TFormatSettings& Settings) {
    // The simulated value is replaced before the text is made, because TTheoryRow::Difference
    // works from it. A row without a mean gets NaN, and its difference is then NaN too.
    for (std::size_t R = 0; R < Rows.size(); ++R)
        Rows[R].Simulated = R < Means.size() ? Means[R].Mean : std::nan("");
    TTextRows Text = TheoryTextRows(Rows, Settings);
    // Five captions replace the heading row, since the half-width adds a column.
    Text[0] = {Tr("Results", "Figure"), Tr("Results", "Theory"), Tr("Results", "Mean"),
               Tr("Results", "95% CI +/-"), Tr("Results", "Difference")};
    for (std::size_t R = 0; R < Rows.size(); ++R) {
        // Text row 0 is the heading, so theory row R is text row R + 1. The width goes in at index
        // 3, after figure, theory and mean, which pushes the difference to the end.
        const double Width = R < Means.size() ? Means[R].HalfWidth : std::nan("");
        Text[R + 1].insert(Text[R + 1].begin() + 3, std::isfinite(Width)
                                                        ? FormatNumber(Width, 9, 4, Settings)
                                                        : std::string(NoValueText));
    }
    return Text;
}
