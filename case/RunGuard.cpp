#include "case/RunGuard.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "case/CaseTables.h"
#include "case/ProfileText.h"
#include "case/RunCheck.h"
#include "engine/ArrivalProfile.h"
#include "platform/Messages.h"

namespace {

// 0: no test figure, ask the system.
std::atomic<std::uint64_t> MemoryForTest{0};

std::string Number(double Value) {
    char Buffer[32];
    std::snprintf(Buffer, sizeof Buffer, "%.3g", Value);
    return Buffer;
}

// "23.4 GB": decimal units, as memory sizes are sold and shown by the system monitors.
std::string Bytes(double Value) {
    static const char* const Units[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
    std::size_t Unit = 0;
    while (Unit + 1 < std::size(Units) && Value >= 1000) {
        Value /= 1000;
        ++Unit;
    }
    return Number(Value) + " " + (Unit == 0 ? Tr("Case", "bytes") : std::string(Units[Unit]));
}

// Two significant digits, rounded down: a suggested run length that fits, not one just above.
double RoundedDown(double Value) {
    if (!(Value > 0) || !std::isfinite(Value)) return Value;
    const double Step = std::pow(10.0, std::floor(std::log10(Value)) - 1);
    return std::floor(Value / Step) * Step;
}

}  // namespace

std::uint64_t PhysicalMemoryBytes() {
    if (const std::uint64_t Set = MemoryForTest.load()) return Set;
    const long Pages = ::sysconf(_SC_PHYS_PAGES);
    const long PageSize = ::sysconf(_SC_PAGE_SIZE);
    if (Pages <= 0 || PageSize <= 0) return 0;
    return static_cast<std::uint64_t>(Pages) * static_cast<std::uint64_t>(PageSize);
}

std::uint64_t AvailableMemoryBytes() {
    if (const std::uint64_t Set = MemoryForTest.load()) return Set;
    if (const std::uint64_t Available = SystemAvailableMemoryBytes()) return Available;
    return PhysicalMemoryBytes();
}

std::uint64_t SystemAvailableMemoryBytes() {
    if (std::FILE* File = std::fopen("/proc/meminfo", "r")) {
        char Line[256];
        unsigned long long KiB = 0;
        bool Found = false;
        while (!Found && std::fgets(Line, sizeof Line, File))
            Found = std::sscanf(Line, "MemAvailable: %llu kB", &KiB) == 1;
        std::fclose(File);
        if (Found) return static_cast<std::uint64_t>(KiB) * 1024;
    }
    return 0;
}

TPhysicalMemoryForTest::TPhysicalMemoryForTest(std::uint64_t Bytes)
    : FPrevious(MemoryForTest.exchange(Bytes)) {}

TPhysicalMemoryForTest::~TPhysicalMemoryForTest() { MemoryForTest.store(FPrevious); }

namespace {

// Where the bytes of each finished job go: memory, or a file written as the run goes. The
// refusal's sentence for that place, with %1 the jobs, %2 the profile's part, %3 the bytes per
// job, %4 the bytes of a run, %5 the part for runs side by side, %6 the bytes there are, %7 the
// longest run length and %8 the sentence's end.
struct TStore {
    std::string Sentence;
};

std::string Refusal(const TStringTable& Custgrid, double RunLength, double BytesPerJob,
                    int RunsAtOnce, std::uint64_t MemoryBytes, const TFormatSettings& Settings,
                    const TStore& Store) {
    if (!(RunLength > 0)) return {};
    double Jobs = 0;
    bool Profiled = false;
    for (int Row = Custgrid.FixedRows(); Row < Custgrid.RowCount(); ++Row) {
        if (!Custgrid.IsEntry(Row)) continue;
        double Mean = 0;
        if (!TryStrToFloat(Custgrid.Cell(CustCol::MeanInterarrival, Row), Mean, Settings) ||
            !(Mean > 0))
            continue;
        // A profile changes the rate over the day: its average factor changes the jobs to come,
        // and in its busiest period the arrivals come its largest factor times as often. A
        // profile that cannot be used is refused by the run checks, not here.
        double Factor = 1;
        double Busiest = 1;
        if (const std::string& Profile = Custgrid.Cell(CustCol::Profile, Row); !Profile.empty())
            if (const TProfileParse Parse = ParseProfile(Profile); Parse.Error.empty()) {
                Factor = DayAverageFactor(Parse.Periods);
                Busiest = 0;
                for (const TProfilePeriod& Period : Parse.Periods)
                    Busiest = std::max(Busiest, Period.Factor);
                Profiled = true;
            }
        // Near the end of the run the clock is at its largest and its steps at their coarsest:
        // an interval lost there is lost for good, and the run loops on one moment.
        if (const double Step = Mean / Busiest; RunLength + Step == RunLength)
            return Busiest != 1
                       ? TrArgs(Tr("Case",
                                   "Time cannot advance: the average time between arrivals "
                                   "of %1, %2 divided by its arrival profile's largest "
                                   "factor %3, %4, is too small to change the clock at "
                                   "the run length %5, so the run would never end. Give "
                                   "a shorter run length or a longer average time "
                                   "between arrivals."),
                                {ClassRowText(Custgrid, Row), Number(Mean), Number(Busiest),
                                 Number(Step), Number(RunLength)})
                       : TrArgs(Tr("Case",
                                   "Time cannot advance: the average time between arrivals "
                                   "of %1, %2, is too small to change the clock at the run "
                                   "length %3, so the run would never end. Give a shorter "
                                   "run length or a longer average time between "
                                   "arrivals."),
                                {ClassRowText(Custgrid, Row), Number(Mean), Number(RunLength)});
        Jobs += RunLength / Mean * Factor;
    }
    const double PerRun = Jobs * BytesPerJob;
    const double Needed = PerRun * std::max(RunsAtOnce, 1);
    if (BytesPerJob > 0 && MemoryBytes > 0 && Needed > static_cast<double>(MemoryBytes)) {
        const std::string SideBySide =
            RunsAtOnce > 1 ? TrArgs(Tr("Case", ", and %1 runs side by side need %2"),
                                    {std::to_string(RunsAtOnce), Bytes(Needed)})
                           : std::string();
        return TrArgs(
            Store.Sentence,
            {Number(Jobs),
             Profiled ? Tr("Case", "times its arrival profile's average factor, ") : std::string(),
             Number(BytesPerJob), Bytes(PerRun), SideBySide,
             Bytes(static_cast<double>(MemoryBytes)),
             Number(RoundedDown(RunLength * static_cast<double>(MemoryBytes) / Needed)),
             RunsAtOnce > 1 ? Tr("Case", ", or fewer threads.") : std::string(".")});
    }
    return {};
}

}  // namespace

std::string RunGuardRefusal(const TStringTable& Custgrid, double RunLength, double BytesPerJob,
                            int RunsAtOnce, std::uint64_t MemoryBytes,
                            const TFormatSettings& Settings) {
    return Refusal(Custgrid, RunLength, BytesPerJob, RunsAtOnce, MemoryBytes, Settings,
                   {Tr("Case",
                       "The run would make about %1 jobs (the run length divided by each "
                       "class's average time between arrivals, %2summed); at about %3 "
                       "bytes kept for each finished job that needs about %4%5, more than "
                       "the %6 of memory available on this machine. Give a shorter run "
                       "length, at most about %7%8")});
}

std::string DetailFileRefusal(const TStringTable& Custgrid, double RunLength, double BytesPerJob,
                              std::uint64_t FreeBytes, const TFormatSettings& Settings) {
    return Refusal(Custgrid, RunLength, BytesPerJob, 1, FreeBytes, Settings,
                   {Tr("Case",
                       "The run would make about %1 jobs (the run length divided by each "
                       "class's average time between arrivals, %2summed); at about %3 "
                       "bytes written for each finished job that needs about %4%5, more "
                       "than the %6 free on the disk of the detail file. Give a shorter "
                       "run length, at most about %7%8")});
}

std::string RunGuardRefusal(const TStringTable& Custgrid, double RunLength, double BytesPerJob,
                            const TFormatSettings& Settings, int RunsAtOnce) {
    return RunGuardRefusal(Custgrid, RunLength, BytesPerJob, RunsAtOnce, AvailableMemoryBytes(),
                           Settings);
}
