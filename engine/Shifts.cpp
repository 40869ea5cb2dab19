#include "engine/Shifts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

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
