#include <gtest/gtest.h>

#include "CaseFixtures.h"
#include "case/RunGuard.h"

namespace {

constexpr std::uint64_t GB = 1000 * 1000 * 1000;

TEST(RunGuard, RunsThatCannotEndOrCannotFitAreRefusedWithTheEstimate) {
    auto Class = [](const char* Letter, const char* Mean) {
        return std::vector<std::string>{Letter, "", "Exponential", Mean, "", "10", "0", "0", "0"};
    };
    auto Profiled = [&](const char* Letter, const char* Mean, const char* Profile) {
        std::vector<std::string> Row = Class(Letter, Mean);
        Row.resize(11);
        Row[10] = Profile;
        return Row;
    };
    struct TCase {
        std::vector<std::vector<std::string>> Classes;
        double RunLength;
        double BytesPerJob;
        std::uint64_t Memory;
        std::string Message;  // empty: the run may start
        int RunsAtOnce = 1;
    };
    const std::string TimeStops =
        "Time cannot advance: the average time between arrivals of class B (row 2 of the "
        "Customer/Job Classes table), 1e-300, is too small to change the clock at the run length "
        "480, so the run would never end. Give a shorter run length or a longer average time "
        "between arrivals.";
    const TCase Cases[] = {
        {{Class("A", "2")}, 480, 100, 16 * GB, ""},
        // 10^12 jobs of 100 bytes: 100 TB.
        {{Class("A", "1")},
         1e12,
         100,
         16 * GB,
         "The run would make about 1e+12 jobs (the run length divided by each class's average "
         "time between arrivals, summed); at about 100 bytes kept for each finished job that "
         "needs about 100 TB, more than the 16 GB of memory available on this machine. Give a "
         "shorter run "
         "length, at most about 1.6e+08."},
        // The classes add up: 0.6 + 0.6 GB of jobs do not fit into 1 GB, one of them would.
        {{Class("A", "1"), Class("B", "1")},
         6e6,
         100,
         GB,
         "The run would make about 1.2e+07 jobs (the run length divided by each class's "
         "average time between arrivals, summed); at about 100 bytes kept for each finished job "
         "that needs about 1.2 GB, more than the 1 GB of memory available on this machine. Give a "
         "shorter "
         "run length, at most about 5e+06."},
        {{Class("A", "1")}, 6e6, 100, GB, ""},
        {{Class("A", "1")}, 1e7, 100, GB, ""},  // exactly what the memory holds
        // The suggestion is rounded down, so that it fits: 1 GB holds 1.67e7 jobs of 60 bytes.
        {{Class("A", "1")},
         1e9,
         60,
         GB,
         "The run would make about 1e+09 jobs (the run length divided by each class's average "
         "time between arrivals, summed); at about 60 bytes kept for each finished job that "
         "needs about 60 GB, more than the 1 GB of memory available on this machine. Give a "
         "shorter run "
         "length, at most about 1.6e+07."},
        // Replications side by side keep their jobs each: four runs that fit alone do not.
        {{Class("A", "1")},
         6e6,
         100,
         GB,
         "The run would make about 6e+06 jobs (the run length divided by each class's average "
         "time between arrivals, summed); at about 100 bytes kept for each finished job that "
         "needs about 600 MB, and 4 runs side by side need 2.4 GB, more than the 1 GB of memory "
         "available on this machine. Give a shorter run length, at most about 2.5e+06, or fewer "
         "threads.",
         4},
        // Jobs are the run length divided by each mean: 10^6 / 4 + 10^6 / 0.5 = 2.25e6 jobs of
        // 100 bytes, 225 MB; in 200 MB a run of 10^6 x 200 / 225 = 8.9e5 fits.
        {{Class("A", "4"), Class("B", "0.5")},
         1e6,
         100,
         200 * 1000 * 1000,
         "The run would make about 2.25e+06 jobs (the run length divided by each class's "
         "average time between arrivals, summed); at about 100 bytes kept for each finished job "
         "that needs about 225 MB, more than the 200 MB of memory available on this machine. "
         "Give a shorter run length, at most about 8.8e+05."},
        {{Class("A", "4"), Class("B", "0.5")}, 1e6, 100, 230 * 1000 * 1000, ""},
        // A long mean: 10^9 / 250 = 4e6 jobs, 400 MB, fit into 1 GB.
        {{Class("A", "250")}, 1e9, 100, GB, ""},
        {{Class("A", "250")},
         1e10,
         100,
         GB,
         "The run would make about 4e+07 jobs (the run length divided by each class's average "
         "time between arrivals, summed); at about 100 bytes kept for each finished job that "
         "needs about 4 GB, more than the 1 GB of memory available on this machine. Give a "
         "shorter run length, at most about 2.5e+09."},
        // A run that keeps nothing per job needs only the time check.
        {{Class("A", "1")}, 1e12, 0, 16 * GB, ""},
        {{Class("A", "2"), Class("B", "1e-300")}, 480, 100, 16 * GB, TimeStops},
        {{Class("A", "2"), Class("B", "1e-300")}, 480, 0, 16 * GB, TimeStops},
        // Just below the clock's resolution at 10^10 (about 1.9e-6) and just above it.
        {{Class("A", "1e-7")},
         1e10,
         0,
         0,
         "Time cannot advance: the average time between arrivals of class A (row 1 of the "
         "Customer/Job Classes table), 1e-07, is too small to change the clock at the run "
         "length 1e+10, so the run would never end. Give a shorter run length or a longer "
         "average time between arrivals."},
        {{Class("A", "1e-5")}, 1e10, 0, 0, ""},
        // In a profile's busiest period the arrivals come its largest factor times as often.
        {{Profiled("A", "1e-5", "0:1;12:1000")},
         1e10,
         0,
         0,
         "Time cannot advance: the average time between arrivals of class A (row 1 of the "
         "Customer/Job Classes table), 1e-05 divided by its arrival profile's largest factor "
         "1e+03, 1e-08, is too small to change the clock at the run length 1e+10, so the run "
         "would never end. Give a shorter run length or a longer average time between "
         "arrivals."},
        {{Profiled("A", "1e-5", "0:1;12:0.5")}, 1e10, 0, 0, ""},
        // The mean is divided by the factor, not multiplied: 2e-3 / 1000 = 2e-6 still moves the
        // clock at 10^10, 2e-3 / 10^4 does not.
        {{Profiled("A", "2e-3", "0:1;12:1000")}, 1e10, 0, 0, ""},
        {{Profiled("A", "2e-3", "0:1;12:10000")},
         1e10,
         0,
         0,
         "Time cannot advance: the average time between arrivals of class A (row 1 of the "
         "Customer/Job Classes table), 0.002 divided by its arrival profile's largest factor "
         "1e+04, 2e-07, is too small to change the clock at the run length 1e+10, so the run "
         "would never end. Give a shorter run length or a longer average time between "
         "arrivals."},
        // A profile's average factor over the day scales the estimate: 12 h at 0.5 and 12 h at
        // 3 (the last period runs on to the first one's start) make 1.75 times the jobs, so a
        // run that fits without it no longer does; a profile that cannot be used counts as none.
        {{Profiled("A", "1", "0:0.5;12:3")},
         6e6,
         100,
         GB,
         "The run would make about 1.05e+07 jobs (the run length divided by each class's "
         "average time between arrivals, times its arrival profile's average factor, summed); "
         "at about 100 bytes kept for each finished job that needs about 1.05 GB, more than the "
         "1 GB of memory available on this machine. Give a shorter run length, at most about "
         "5.7e+06."},
        {{Profiled("A", "1", "8:2;20:0.5")},
         9e6,
         100,
         GB,
         "The run would make about 1.12e+07 jobs (the run length divided by each class's "
         "average time between arrivals, times its arrival profile's average factor, summed); "
         "at about 100 bytes kept for each finished job that needs about 1.12 GB, more than the "
         "1 GB of memory available on this machine. Give a shorter run length, at most about "
         "8e+06."},
        {{Profiled("A", "1", "0:0.5")}, 1.9e7, 100, GB, ""},
        {{Profiled("A", "1", "8:x")}, 1e7, 100, GB, ""},
        // Refused by the other run checks, not here; no run length, no run.
        {{Class("A", "0"), Class("B", "abc")}, 480, 100, 16 * GB, ""},
        {{Class("A", "1e-300")}, 0, 100, 16 * GB, ""},
    };
    for (const TCase& Case : Cases) {
        TCaseTables T;
        for (const auto& Row : Case.Classes) T.Class(Row);
        EXPECT_EQ(RunGuardRefusal(T.Custgrid, Case.RunLength, Case.BytesPerJob, Case.RunsAtOnce,
                                  Case.Memory, TFormatSettings{}),
                  Case.Message)
            << Case.RunLength;
    }
}

TEST(RunGuard, PhysicalMemoryIsTheMachinesUnlessATestSetsIt) {
    const std::uint64_t Machine = PhysicalMemoryBytes();
    EXPECT_GT(Machine, 64u * 1000 * 1000);
    {
        const TPhysicalMemoryForTest Small(1000 * 1000);
        EXPECT_EQ(PhysicalMemoryBytes(), 1000u * 1000);
        TCaseTables T = ProposedCase();
        EXPECT_NE(RunGuardRefusal(T.Custgrid, 1e5, KeptBytesPerFinishedJob, TFormatSettings{}), "");
    }
    EXPECT_EQ(PhysicalMemoryBytes(), Machine);
}

}  // namespace
