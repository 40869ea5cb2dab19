// A server's shifts: the periods of the day it is on duty, repeating every 24 hours of model
// time. Written as "8-12;13-17": on duty from 8:00 to 12:00 and from 13:00 to 17:00, off duty
// the rest of the day. Periods that meet ("8-12;12-17", or "0-6;22-24" over midnight) are one.
// Its text is read and written by the case (case/ShiftsText.h); here is the clock side. Pure C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TShiftPeriod {
    double Start = 0;  // hour of the day it begins, 0 <= Start < 24
    double End = 24;   // hour it ends, Start < End <= 24
};

// Shifts laid on the model's clock. Every question is a binary search among the day's changes,
// so that a server of thousands of shifts costs no more per change than one of two.
class TDutyRoster {
public:
    // UnitSeconds: the seconds of one model time unit (a day is 86400 / UnitSeconds units).
    TDutyRoster(const std::vector<TShiftPeriod>& Periods, int UnitSeconds);

    double DayLength() const { return FDay; }
    // On duty all day: nothing ever changes.
    bool Always() const { return FAlways; }
    bool OnDutyAt(double T) const;
    // The first moment after T at which the duty changes (on to off or off to on): always
    // later than T, however the day's start and the change round on a late day.
    double NextChange(double T) const;
    // The time on duty within [From, To].
    double OnDutyTime(double From, double To) const;
    // The time off duty within [From, To]: exactly 0 when one period on duty holds it all.
    double OffDutyTime(double From, double To) const;
    // Whether the change at T ends the day's last shift: the end followed by the longest time
    // off duty (the night; the later one of equal gaps).
    bool ClosesAt(double T) const;

private:
    double OnDutySince(double T) const;  // on-duty time within [0, T]
    // T's place within its day, 0 <= P < FDay, and the start of that day.
    void DayOf(double T, double& Base, double& P) const;

    std::vector<double> FStarts, FEnds;  // merged, in model units within the day
    std::vector<double> FDutyBefore;     // the duty of the day before period I starts
    // The day's changes in time order; a period over midnight changes nothing at 0:00.
    std::vector<double> FChanges;
    double FDay = 1;
    double FDayDuty = 0;
    bool FAlways = false;
    double FClose = -1;  // the day's closing within the day; -1 for none
};

// What a server does with the jobs still waiting when its day's last shift ends: they wait for
// the next shift (the behaviour without the setting), are served in overtime, or leave unserved
// as given up.
enum class TClosing { Wait = 0, Serve = 1, Leave = 2 };
// The file's texts: "" for Wait, "Serve", "Leave"; compared without regard to case.
extern const char* const ClosingNames[3];
// The closing of a text; none when it names none.
std::optional<TClosing> ClosingOf(std::string_view Text);
