#include "engine/Shifts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/DayPeriodText.h"

using DayPeriodText::NumberText;
using DayPeriodText::ReadNumber;
using DayPeriodText::Trimmed;

TShiftsParse ParseShifts(std::string_view Text) {
    TShiftsParse Result;
    std::size_t Number = 0;
    auto Fail = [&](std::string Problem) {
        Result.Periods.clear();
        Result.Failed = Number;
        Result.Error = (Number > 0 ? "shift " + std::to_string(Number) : "it") + Problem;
        Result.Problem = std::move(Problem);
        return Result;
    };
    if (Trimmed(Text).empty()) return Fail(" has no shift");
    while (true) {
        const std::size_t Semicolon = Text.find(';');
        const std::string_view Part = Text.substr(0, Semicolon);
        ++Number;
        const std::size_t Dash = Part.find('-');
        TShiftPeriod Period;
        if (Dash == std::string_view::npos || !ReadNumber(Part.substr(0, Dash), Period.Start) ||
            !ReadNumber(Part.substr(Dash + 1), Period.End))
            return Fail(", \"" + std::string(Trimmed(Part)) +
                        "\", is not a start and an end hour such as 8-12");
        if (Period.Start < 0 || Period.Start >= 24 || Period.End > 24)
            return Fail(" lies outside the day (hours from 0 to 24)");
        if (Period.End <= Period.Start) return Fail(" does not end after it starts");
        if (!Result.Periods.empty() && Period.Start < Result.Periods.back().End)
            return Fail(" does not start after the one before it ends");
        Result.Periods.push_back(Period);
        if (Semicolon == std::string_view::npos) break;
        Text.remove_prefix(Semicolon + 1);
    }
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
    return std::to_string(Count) + (Count == 1 ? " shift" : " shifts");
}

TDutyRoster::TDutyRoster(const std::vector<TShiftPeriod>& Periods, int UnitSeconds) {
    if (Periods.empty() || UnitSeconds <= 0) throw std::invalid_argument("no shifts");
    const double UnitsPerHour = 3600.0 / UnitSeconds;
    FDay = 24 * UnitsPerHour;
    for (const TShiftPeriod& Period : Periods) {
        const double Start = Period.Start * UnitsPerHour;
        const double End = Period.End == 24 ? FDay : Period.End * UnitsPerHour;
        if (!FEnds.empty() && FEnds.back() == Start)
            FEnds.back() = End;
        else {
            FStarts.push_back(Start);
            FEnds.push_back(End);
        }
    }
    for (std::size_t I = 0; I < FStarts.size(); ++I) FDayDuty += FEnds[I] - FStarts[I];
    FAlways = FStarts.size() == 1 && FStarts[0] == 0 && FEnds[0] == FDay;
}

bool TDutyRoster::OnDutyAt(double T) const {
    double P = std::fmod(T, FDay);
    if (P < 0) P += FDay;
    // The period whose start is the last at or before P.
    const auto After = std::upper_bound(FStarts.begin(), FStarts.end(), P);
    if (After == FStarts.begin()) return false;
    return P < FEnds[static_cast<std::size_t>(After - FStarts.begin()) - 1];
}

double TDutyRoster::NextChange(double T) const {
    double P = std::fmod(T, FDay);
    if (P < 0) P += FDay;
    const double Base = T - P;
    // The first start or end after P; a period that ends at the day's end and one that starts
    // at 0:00 are one, so the change at midnight is skipped for them.
    const bool Wraps = FStarts.front() == 0 && FEnds.back() == FDay;
    for (std::size_t I = 0; I < FStarts.size(); ++I) {
        if (FStarts[I] > P && !(Wraps && I == 0)) return Base + FStarts[I];
        if (FEnds[I] > P && !(Wraps && I + 1 == FStarts.size())) return Base + FEnds[I];
    }
    // Next day's first change.
    if (!Wraps) return Base + FDay + FStarts.front();
    return Base + FDay + (FStarts.size() > 1 ? FEnds.front() : FDay);
}

double TDutyRoster::OnDutySince(double T) const {
    if (T <= 0) return 0;
    const double Days = std::floor(T / FDay);
    const double P = T - Days * FDay;
    double Duty = Days * FDayDuty;
    for (std::size_t I = 0; I < FStarts.size() && FStarts[I] < P; ++I)
        Duty += std::min(P, FEnds[I]) - FStarts[I];
    return Duty;
}

double TDutyRoster::OnDutyTime(double From, double To) const {
    return To > From ? OnDutySince(To) - OnDutySince(From) : 0;
}
