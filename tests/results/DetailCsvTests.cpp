#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "results/DetailCsv.h"

namespace {

// Rows enough for several blocks of the formatting workers and a short last one, with times
// that need every digit, a job that gave up, one that is missing a time, and letters a CSV
// must quote.
std::string ListText(int Workers, int Rows) {
    std::string Text;
    TDetailCsv Csv(
        [&](std::string_view Bytes) {
            Text.append(Bytes);
            return true;
        },
        Workers);
    const std::vector<std::string> Letters = {"A", "B,C", "D\"E"};
    double Clock = 0;
    for (int i = 0; i < Rows; ++i) {
        Clock += 0.1 + (i % 7) / 3.0;
        TJobDetailRow Job{Clock, i % 5 == 0 ? 0.0 : 1.0 / (i + 3), 0.7 * (i % 11), 0, i % 13 != 0};
        if (i == 4321) Job.Process = std::numeric_limits<double>::quiet_NaN();
        Csv.Row(Letters[static_cast<std::size_t>(i % 3)], Job, i < 100);
    }
    Csv.Flush();
    EXPECT_FALSE(Csv.Failed());
    EXPECT_EQ(Csv.Rows(), static_cast<std::size_t>(Rows));
    return Text;
}

TEST(DetailCsv, WorkersWriteTheBytesOneThreadWrites) {
    const std::string One = ListText(0, 70001);
    EXPECT_EQ(One.rfind(DetailCsvHeader, 0), 0u);
    EXPECT_NE(One.find("\n2,\"B,C\","), std::string::npos);
    EXPECT_NE(One.find("\n3,\"D\"\"E\","), std::string::npos);
    EXPECT_NE(One.find("\n70001,"), std::string::npos);
    for (const int Workers : {1, 3, 8}) EXPECT_EQ(ListText(Workers, 70001), One) << Workers;
    EXPECT_EQ(ListText(3, 0), ListText(0, 0));
}

TEST(DetailCsv, AnOutputThatRefusesStopsTheList) {
    for (const int Workers : {0, 3}) {
        int Calls = 0;
        TDetailCsv Csv([&](std::string_view) { return ++Calls < 3; }, Workers);
        for (int i = 0; i < 200000 && !Csv.Failed(); ++i)
            Csv.Row("A", {1.0 * i, 0, 1, 0, true}, false);
        Csv.Flush();
        EXPECT_TRUE(Csv.Failed()) << Workers;
        // Nothing is handed on after the refusal.
        EXPECT_EQ(Calls, 3) << Workers;
    }
}

TEST(DetailCsv, ALeftListLetsItsWorkersGo) {
    // A run that ends in a failure leaves its list without Flush; the workers must not hang.
    std::size_t Bytes = 0;
    {
        TDetailCsv Csv(
            [&](std::string_view Text) {
                Bytes += Text.size();
                return true;
            },
            3);
        for (int i = 0; i < 100000; ++i) Csv.Row("A", {1.0 * i, 0, 1, 0, true}, false);
    }
    EXPECT_GT(Bytes, 0u);
}

}  // namespace

namespace {

TEST(DetailCsv, ALetterIsKeptThoughItsRunIsGone) {
    // Replication 1's rows are formatted after its run and its letters may be gone.
    for (const int Workers : {0, 3}) {
        std::string Text;
        {
            TDetailCsv Csv(
                [&](std::string_view Bytes) {
                    Text.append(Bytes);
                    return true;
                },
                Workers);
            for (int i = 0; i < 40000; ++i) {
                std::string Letter(i % 2 ? "Walk-in" : "Booked");
                Csv.Row(Letter, {1.0 * i, 0, 1, 0, true}, false);
                Letter.assign(Letter.size(), '#');
            }
            Csv.Flush();
        }
        EXPECT_EQ(Text.find('#'), std::string::npos) << Workers;
        EXPECT_NE(Text.find("\n39999,Booked,"), std::string::npos) << Workers;
        EXPECT_NE(Text.find("\n40000,Walk-in,"), std::string::npos) << Workers;
    }
}

}  // namespace
