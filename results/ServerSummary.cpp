#include "results/ServerSummary.h"

#include "results/TextForms.h"

const TTextRow& ServerSummaryCaptions() {
    static const TTextRow Captions = {"Server #", "Class", "Jobs", "Busy Time", "Utilization"};
    return Captions;
}

TTextRows ServerSummaryRows(const std::vector<TServerTally>& Tallies, double SimTime,
                            const TFormatSettings& Settings) {
    TTextRows Rows;
    for (const TServerTally& Entry : Tallies) {
        const bool Shifts = Entry.OnDutyTime >= 0;
        const double Clock = Shifts ? Entry.OnDutyTime : SimTime;
        const std::string Utilization =
            Clock > 0 ? FormatNumber(Entry.BusyTime / Clock * 100, 6, 1, Settings) + "%"
                      : NoValueText;
        Rows.push_back({std::to_string(Entry.ServerNbr), "All", std::to_string(Entry.Jobs),
                        FormatNumber(Entry.BusyTime, 6, 1, Settings), Utilization});
        if (Shifts) Rows.back().push_back(FormatNumber(Entry.OnDutyTime, 6, 1, Settings));
    }
    return Rows;
}
