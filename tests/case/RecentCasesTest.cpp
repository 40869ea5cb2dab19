// The recent-cases list: newest first, no repeats, at most eight.
#include <gtest/gtest.h>

#include "case/RecentCases.h"

namespace {

using TList = std::vector<std::string>;

// The path is put in front and its older entry dropped, so reopening "/c.sim" reorders the list
// without growing it. An empty entry in the old list disappears as well. Adding "/9" to eight
// paths pushes out "/8", the last one.
TEST(RecentCases, NewestFirstRepeatsMoveToTheFrontAndTheOldestFallOff) {
    struct {
        TList Before;
        std::string Path;
        TList After;
    } const Cases[] = {
        {{}, "/a.sim", {"/a.sim"}},
        {{"/a.sim", "/b.sim"}, "/c.sim", {"/c.sim", "/a.sim", "/b.sim"}},
        {{"/a.sim", "/b.sim", "/c.sim"}, "/c.sim", {"/c.sim", "/a.sim", "/b.sim"}},
        {{"/a.sim", "", "/b.sim"}, "/a.sim", {"/a.sim", "/b.sim"}},
        {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"},
         "/9",
         {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(WithRecentCase(Case.Before, Case.Path), Case.After) << Case.Path;
    EXPECT_EQ(RecentCaseLimit, 8u);
}

// Both copies of "/a.sim" go, not just the first, and an unlisted path changes nothing.
TEST(RecentCases, AFileThatFailedIsTakenOut) {
    EXPECT_EQ(WithoutRecentCase({"/a.sim", "/b.sim", "/a.sim"}, "/a.sim"), TList{"/b.sim"});
    EXPECT_EQ(WithoutRecentCase({"/a.sim"}, "/x.sim"), TList{"/a.sim"});
}

}  // namespace
