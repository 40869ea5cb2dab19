/*
 * Turns a server's shifts text into periods in the order of the day, writes periods back as text
 * and sums a text up for display. ParseShifts works in two passes: it reads and range-checks each
 * part as typed, then sorts the parts and looks for overlaps, still naming shifts by their typed
 * position. ShiftsSummary relies on its Error to tell shifts from other text.
 */
#include "case/ShiftsText.h"

#include <algorithm>

#include "case/DayPeriodText.h"
#include "platform/Messages.h"

using DayPeriodText::NumberText;
using DayPeriodText::ReadNumber;
using DayPeriodText::Trimmed;

TShiftsParse ParseShifts(std::string_view Text) {
    TShiftsParse Result;
    std::size_t Number = 0;
    // Reads Number by reference, so Number must already hold the shift at fault when this is
    // called.
    auto Fail = [&](std::string Problem) {
        Result.Periods.clear();
        Result.Failed = Number;
        // Only the empty text fails before its first shift.
        Result.Error = Number > 0
                           ? TrArgs(Tr("Case", "shift %1%2"), {std::to_string(Number), Problem})
                           : Tr("Case", "it has no shift");
        // Moved only now, since Error above is built from it.
        Result.Problem = std::move(Problem);
        return Result;
    };
    if (Trimmed(Text).empty()) return Fail(Tr("Case", " has no shift"));
    while (true) {
        const std::size_t Semicolon = Text.find(';');
        // Without a semicolon this takes all the rest. A semicolon at the end, as in "8-12;",
        // leaves an empty part that is refused as shift 2.
        const std::string_view Part = Text.substr(0, Semicolon);
        ++Number;
        const std::size_t Dash = Part.find('-');
        TShiftPeriod Period;
        if (Dash == std::string_view::npos || !ReadNumber(Part.substr(0, Dash), Period.Start) ||
            !ReadNumber(Part.substr(Dash + 1), Period.End))
            return Fail(TrArgs(Tr("Case", ", \"%1\", is not a start and an end hour such as 8-12"),
                               {std::string(Trimmed(Part))}));
        // A shift may end at 24 but not start there. A negative end is left to the next test.
        if (Period.Start < 0 || Period.Start >= 24 || Period.End > 24)
            return Fail(Tr("Case", " lies outside the day (hours from 0 to 24)"));
        // This also refuses "22-6": a shift over midnight has to be typed as two.
        if (Period.End <= Period.Start) return Fail(Tr("Case", " does not end after it starts"));
        Result.Periods.push_back(Period);
        if (Semicolon == std::string_view::npos) break;
        Text.remove_prefix(Semicolon + 1);
    }
    // The periods may be typed in any order ("22-24;0-6" over midnight): they are kept in the
    // order of the day. Two that overlap are named by the later typed of the two.
    std::vector<std::size_t> Order(Result.Periods.size());
    // Positions are sorted, not periods, so that the typed numbering survives for the messages.
    for (std::size_t I = 0; I < Order.size(); ++I) Order[I] = I;
    // Stable, so shifts with equal starts keep their typed order.
    std::stable_sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) {
        return Result.Periods[A].Start < Result.Periods[B].Start;
    });
    // With the starts in order, comparing neighbours is enough to find an overlap. Shifts that
    // touch, as in "8-12;12-14", pass.
    for (std::size_t K = 1; K < Order.size(); ++K) {
        const std::size_t Before = Order[K - 1], Later = Order[K];
        if (Result.Periods[Later].Start >= Result.Periods[Before].End) continue;
        if (Later > Before) {
            Number = Later + 1;
            return Fail(Tr("Case", " does not start after the one before it ends"));
        }
        // For "13-17;8-14" the second shift sorts first, and 13 is less than 14, so the message is
        // that shift 2 overlaps shift 1.
        Number = Before + 1;
        return Fail(TrArgs(Tr("Case", " overlaps shift %1"), {std::to_string(Later + 1)}));
    }
    std::vector<TShiftPeriod> Sorted;
    Sorted.reserve(Order.size());
    for (std::size_t I : Order) Sorted.push_back(Result.Periods[I]);
    Result.Periods = std::move(Sorted);
    return Result;
}

std::string ShiftsText(const std::vector<TShiftPeriod>& Periods) {
    std::string Text;
    for (const TShiftPeriod& Period : Periods) {
        if (!Text.empty()) Text += ';';
        Text += NumberText(Period.Start) + '-' + NumberText(Period.End);
    }
    return Text;
}

std::string ShiftsSummary(std::string_view Text) {
    if (Trimmed(Text).empty()) return {};
    const TShiftsParse Parse = ParseShifts(Text);
    if (!Parse.Error.empty()) return std::string(Text);
    const std::size_t Count = Parse.Periods.size();
    return Count == 1 ? Tr("Case", "1 shift")
                      : TrArgs(Tr("Case", "%1 shifts"), {std::to_string(Count)});
}
