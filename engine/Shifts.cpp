#include "engine/Shifts.h"

#include <algorithm>
#include <cctype>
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
        Result.Periods.push_back(Period);
        if (Semicolon == std::string_view::npos) break;
        Text.remove_prefix(Semicolon + 1);
    }
    // The periods may be typed in any order ("22-24;0-6" over midnight): they are kept in the
    // order of the day. Two that overlap are named by the later typed of the two.
    std::vector<std::size_t> Order(Result.Periods.size());
    for (std::size_t I = 0; I < Order.size(); ++I) Order[I] = I;
    std::stable_sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) {
        return Result.Periods[A].Start < Result.Periods[B].Start;
    });
    for (std::size_t K = 1; K < Order.size(); ++K) {
        const std::size_t Before = Order[K - 1], Later = Order[K];
        if (Result.Periods[Later].Start >= Result.Periods[Before].End) continue;
        if (Later > Before) {
            Number = Later + 1;
            return Fail(" does not start after the one before it ends");
        }
        Number = Before + 1;
        return Fail(" overlaps shift " + std::to_string(Later + 1));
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
    for (std::size_t I = 0; I < FStarts.size(); ++I) {
        FDutyBefore.push_back(FDayDuty);
        FDayDuty += FEnds[I] - FStarts[I];
    }
    FAlways = FStarts.size() == 1 && FStarts[0] == 0 && FEnds[0] == FDay;
    const bool Wraps = FStarts.front() == 0 && FEnds.back() == FDay;
    for (std::size_t I = 0; I < FStarts.size(); ++I) {
        if (!(Wraps && I == 0)) FChanges.push_back(FStarts[I]);
        if (!(Wraps && I + 1 == FStarts.size())) FChanges.push_back(FEnds[I]);
    }
    // The day's closing: of the real ends (a period into midnight that goes on at 0:00 does not
    // end there), the one followed by the longest gap to a real start.
    std::vector<double> Starts, Ends;
    for (std::size_t I = 0; I < FStarts.size(); ++I) {
        if (!(Wraps && I == 0)) Starts.push_back(FStarts[I]);
        if (!(Wraps && I + 1 == FStarts.size())) Ends.push_back(FEnds[I]);
    }
    double Longest = -1;
    if (!FAlways)
        for (const double End : Ends) {
            const auto Next = std::upper_bound(Starts.begin(), Starts.end(), End);
            const double Gap = (Next == Starts.end() ? Starts.front() + FDay : *Next) - End;
            if (Gap >= Longest) {
                Longest = Gap;
                FClose = End;
            }
        }
}

bool TDutyRoster::ClosesAt(double T) const {
    if (FClose < 0) return false;
    double Base = 0, P = 0;
    DayOf(T, Base, P);
    // The change was worked out as a day's start plus its hour and may be a step off it.
    const double Slack = 1e-9 * FDay;
    return std::fabs(P - FClose) <= Slack || std::fabs(P + FDay - FClose) <= Slack;
}

const char* const ClosingNames[3] = {"", "Serve", "Leave"};

std::optional<TClosing> ClosingOf(std::string_view Text) {
    for (int I = 0; I < 3; ++I) {
        const std::string_view Name = ClosingNames[I];
        if (Name.size() == Text.size() &&
            std::equal(Name.begin(), Name.end(), Text.begin(), [](char A, char B) {
                return std::toupper(static_cast<unsigned char>(A)) ==
                       std::toupper(static_cast<unsigned char>(B));
            }))
            return static_cast<TClosing>(I);
    }
    return std::nullopt;
}

void TDutyRoster::DayOf(double T, double& Base, double& P) const {
    P = std::fmod(T, FDay);
    if (P < 0) P += FDay;
    if (P >= FDay) P = 0;  // a tiny negative T rounds up to the day's length
    Base = T - P;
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
    if (FChanges.empty()) return T + FDay;  // on duty all day: nothing ever changes
    double Base = 0, P = 0;
    DayOf(T, Base, P);
    std::size_t I = static_cast<std::size_t>(std::upper_bound(FChanges.begin(), FChanges.end(), P) -
                                             FChanges.begin());
    // T itself is usually a change worked out as a day's start plus its hour; on a late day
    // that sum can round to one step below the hour, so that T's place in its day still lies
    // before the change just taken. A change not after T is passed over: the clock must move.
    for (;;) {
        if (I == FChanges.size()) {
            I = 0;
            Base += FDay;
        }
        const double Change = Base + FChanges[I];
        if (Change > T) return Change;
        ++I;
    }
}

double TDutyRoster::OnDutySince(double T) const {
    if (T <= 0) return 0;
    const double Days = std::floor(T / FDay);
    const double P = T - Days * FDay;
    // The periods that start before P: all of them but the last in full.
    const std::size_t Count = static_cast<std::size_t>(
        std::lower_bound(FStarts.begin(), FStarts.end(), P) - FStarts.begin());
    double Duty = Days * FDayDuty;
    if (Count == 0) return Duty;
    const std::size_t Last = Count - 1;
    return Duty + FDutyBefore[Last] + (std::min(P, FEnds[Last]) - FStarts[Last]);
}

double TDutyRoster::OffDutyTime(double From, double To) const {
    if (!(To > From)) return 0;
    double Base = 0, P = 0;
    DayOf(From, Base, P);
    const auto After = std::upper_bound(FStarts.begin(), FStarts.end(), P);
    if (After != FStarts.begin()) {
        const std::size_t I = static_cast<std::size_t>(After - FStarts.begin()) - 1;
        // A period that runs to midnight goes on in the next day's one from 0:00.
        double End = Base + FEnds[I];
        if (FEnds[I] == FDay && FStarts.front() == 0)
            End = Base + FDay + (FStarts.size() > 1 ? FEnds.front() : FDay);
        if (P < FEnds[I] && To <= End) return 0;
    }
    return std::max(0.0, (To - From) - OnDutyTime(From, To));
}

double TDutyRoster::OnDutyTime(double From, double To) const {
    return To > From ? OnDutySince(To) - OnDutySince(From) : 0;
}
