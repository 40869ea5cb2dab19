/*
 * Converts between the text of an arrival profile and its list of periods, checking the rules
 * while reading. ParseProfile goes through the text from left to right and stops at the first
 * fault; its result holds either periods or an error. ProfileSummary rests on that parse, while
 * ProfileText writes a list without checking it.
 */
#include "case/ProfileText.h"

#include <algorithm>

#include "case/DayPeriodText.h"
#include "platform/Messages.h"

using DayPeriodText::NumberText;
using DayPeriodText::ReadNumber;
using DayPeriodText::Trimmed;

TProfileParse ParseProfile(std::string_view Text) {
    TProfileParse Result;
    auto Fail = [&](std::string Error) {
        // Periods already read are dropped, so that no caller gets half a profile along with an
        // error.
        Result.Periods.clear();
        Result.Error = std::move(Error);
        return Result;
    };
    if (Trimmed(Text).empty()) return Fail(Tr("Case", "it has no period"));
    std::size_t Number = 0;
    while (true) {
        const std::size_t Semicolon = Text.find(';');
        // With no semicolon left, substr takes the rest, which is the last period. A semicolon at
        // the end makes one more, empty period: "8:1;" is refused at period 2.
        const std::string_view Part = Text.substr(0, Semicolon);
        ++Number;
        const std::size_t Colon = Part.find(':');
        TProfilePeriod Period;
        if (Colon == std::string_view::npos || !ReadNumber(Part.substr(0, Colon), Period.Hour) ||
            !ReadNumber(Part.substr(Colon + 1), Period.Factor))
            return Fail(
                TrArgs(Tr("Case", "period %1, \"%2\", is not an hour and a factor such as 8:1.5"),
                       {std::to_string(Number), std::string(Trimmed(Part))}));
        if (Period.Hour < 0 || Period.Hour >= 24)
            return Fail(
                TrArgs(Tr("Case", "period %1 starts outside the day (hours from 0 to below 24)"),
                       {std::to_string(Number)}));
        // Hours must rise strictly, so "8:1;8:2" is refused at period 2; an accepted list is thus
        // sorted and free of duplicate hours.
        if (!Result.Periods.empty() && Period.Hour <= Result.Periods.back().Hour)
            return Fail(TrArgs(Tr("Case", "period %1 does not start after the one before it"),
                               {std::to_string(Number)}));
        if (Period.Factor < 0)
            return Fail(
                TrArgs(Tr("Case", "period %1 has a negative factor"), {std::to_string(Number)}));
        if (Period.Factor > MaxProfileFactor)
            return Fail(TrArgs(Tr("Case", "period %1 has a factor above %2"),
                               {std::to_string(Number),
                                std::to_string(static_cast<long long>(MaxProfileFactor))}));
        Result.Periods.push_back(Period);
        if (Semicolon == std::string_view::npos) break;
        Text.remove_prefix(Semicolon + 1);
    }
    const bool AnyArrivals = std::any_of(Result.Periods.begin(), Result.Periods.end(),
                                         [](const TProfilePeriod& P) { return P.Factor > 0; });
    if (!AnyArrivals) return Fail(Tr("Case", "every factor is 0, so nobody would ever arrive"));
    return Result;
}

std::string ProfileText(const std::vector<TProfilePeriod>& Periods) {
    std::string Text;
    for (const TProfilePeriod& Period : Periods) {
        if (!Text.empty()) Text += ';';
        Text += NumberText(Period.Hour) + ':' + NumberText(Period.Factor);
    }
    return Text;
}

std::string ProfileSummary(std::string_view Text) {
    // ParseProfile refuses a blank text, but here it means that there is no profile, so it is
    // caught first.
    if (Trimmed(Text).empty()) return {};
    const TProfileParse Parse = ParseProfile(Text);
    if (!Parse.Error.empty()) return std::string(Text);
    const std::size_t Count = Parse.Periods.size();
    return Count == 1 ? Tr("Case", "1 period")
                      : TrArgs(Tr("Case", "%1 periods"), {std::to_string(Count)});
}
