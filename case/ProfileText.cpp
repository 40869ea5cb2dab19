#include "case/ProfileText.h"

#include <algorithm>

#include "case/DayPeriodText.h"

using DayPeriodText::NumberText;
using DayPeriodText::ReadNumber;
using DayPeriodText::Trimmed;

TProfileParse ParseProfile(std::string_view Text) {
    TProfileParse Result;
    auto Fail = [&](std::string Error) {
        Result.Periods.clear();
        Result.Error = std::move(Error);
        return Result;
    };
    if (Trimmed(Text).empty()) return Fail("it has no period");
    std::size_t Number = 0;
    while (true) {
        const std::size_t Semicolon = Text.find(';');
        const std::string_view Part = Text.substr(0, Semicolon);
        ++Number;
        const std::size_t Colon = Part.find(':');
        TProfilePeriod Period;
        if (Colon == std::string_view::npos || !ReadNumber(Part.substr(0, Colon), Period.Hour) ||
            !ReadNumber(Part.substr(Colon + 1), Period.Factor))
            return Fail("period " + std::to_string(Number) + ", \"" + std::string(Trimmed(Part)) +
                        "\", is not an hour and a factor such as 8:1.5");
        if (Period.Hour < 0 || Period.Hour >= 24)
            return Fail("period " + std::to_string(Number) +
                        " starts outside the day (hours from 0 to below 24)");
        if (!Result.Periods.empty() && Period.Hour <= Result.Periods.back().Hour)
            return Fail("period " + std::to_string(Number) +
                        " does not start after the one before it");
        if (Period.Factor < 0)
            return Fail("period " + std::to_string(Number) + " has a negative factor");
        if (Period.Factor > MaxProfileFactor)
            return Fail("period " + std::to_string(Number) + " has a factor above " +
                        std::to_string(static_cast<long long>(MaxProfileFactor)));
        Result.Periods.push_back(Period);
        if (Semicolon == std::string_view::npos) break;
        Text.remove_prefix(Semicolon + 1);
    }
    const bool AnyArrivals = std::any_of(Result.Periods.begin(), Result.Periods.end(),
                                         [](const TProfilePeriod& P) { return P.Factor > 0; });
    if (!AnyArrivals) return Fail("every factor is 0, so nobody would ever arrive");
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
    if (Trimmed(Text).empty()) return {};
    const TProfileParse Parse = ParseProfile(Text);
    if (!Parse.Error.empty()) return std::string(Text);
    const std::size_t Count = Parse.Periods.size();
    return std::to_string(Count) + (Count == 1 ? " period" : " periods");
}
