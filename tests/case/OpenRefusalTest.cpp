// What the reader refuses to take as a case, and that a refusal leaves the tables alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CaseFixtures.h"
#include "case/CaseFile.h"

namespace fs = std::filesystem;

namespace {

class OpenRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        std::string Template = (fs::temp_directory_path() / "waitline-open-XXXXXX").string();
        ASSERT_NE(::mkdtemp(Template.data()), nullptr);
        Folder = Template;
    }
    void TearDown() override { fs::remove_all(Folder); }
    std::string Put(const std::string& Name, const std::string& Bytes) const {
        const std::string Path = (Folder / Name).string();
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }
    // The refusal's message; empty when the file was read. The tables must be untouched then.
    static std::string Refusal(const std::string& Path) {
        TCaseTables T = ProposedCase();
        const auto Before = T.Custgrid.Row(2);
        const int Rows = T.Custgrid.RowCount();
        try {
            ReadCaseFile(Path, T.Custgrid, T.Servergrid);
        } catch (const ECaseFileError& Error) {
            EXPECT_EQ(T.Custgrid.Row(2), Before) << Path;
            EXPECT_EQ(T.Custgrid.RowCount(), Rows) << Path;
            return Error.what();
        }
        return {};
    }
    fs::path Folder;
};

TEST_F(OpenRefusal, AFileWithoutCaseSectionsIsNotACase) {
    const struct {
        const char* Name;
        std::string Bytes;
    } Cases[] = {
        {"notes.txt", "Buy milk\nCall the bank = soon\n"},
        {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"other.ini", "[Window]\nWidth=3\n"},
        {"empty.sim", ""},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Refusal(Put(Case.Name, Case.Bytes)),
                  std::string("'") + Case.Name + "' is not a Waitline case file");
}

TEST_F(OpenRefusal, AnyOneCaseSectionMakesACase) {
    for (const char* Text : {"[General]\r\nRunTime=5\r\n", "[class x]\r\n", "[SERVER 3]\r\n"})
        EXPECT_EQ(Refusal(Put("case.sim", Text)), "") << Text;
    // A missing file still opens as an empty case.
    TCaseTables T = ProposedCase();
    EXPECT_EQ(ReadCaseFile((Folder / "none.sim").string(), T.Custgrid, T.Servergrid).RunTime,
              "1440");
    EXPECT_EQ(T.Custgrid.RowCount(), 3);
    EXPECT_FALSE(T.Custgrid.IsEntry(2));
}

TEST_F(OpenRefusal, OnlyRegularFilesOfASaneSizeAreRead) {
    const std::string Fifo = (Folder / "pipe.sim").string();
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    EXPECT_EQ(Refusal(Fifo),
              "The case file \"" + Fifo + "\" is not a regular file, so it is not read as a case.");
    EXPECT_EQ(Refusal("/dev/zero"),
              "The case file \"/dev/zero\" is not a regular file, so it is not read as a case.");
    const std::string Photos = (Folder / "photos.sim").string();
    fs::create_directory(Photos);
    EXPECT_EQ(Refusal(Photos), "The case file \"" + Photos + "\" is a folder, not a case file.");

    // Just over the limit (a sparse file: nothing is written). A file at the limit is read
    // whole, which takes seconds at this size; that Save writes no file beyond it is tested with
    // the save.
    const std::string Large = Put("large.sim", "[General]\r\n");
    fs::resize_file(Large, MaxCaseFileBytes + 1);
    EXPECT_EQ(Refusal(Large), "The case file \"" + Large +
                                  "\" is larger than 256 MB; a case file is never that large, so "
                                  "it is not read.");
}

TEST_F(OpenRefusal, AnUnreadableFileSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string Locked = Put("locked.sim", "[General]\r\n");
    fs::permissions(Locked, fs::perms::none);
    EXPECT_EQ(Refusal(Locked),
              "The case file \"" + Locked + "\" could not be opened: Permission denied.");
}

}  // namespace

namespace {

const char* const TooLargeCase =
    "[Class A]\r\nClass=A\r\nMeanInterArrivalTime=1e400\r\nMaxWait=1e-400\r\n"
    "[Class B]\r\nClass=B\r\nMeanInterArrivalTime=2\r\n"
    "[Server  1A]\r\nServerNbr=1\r\nClass=A\r\nCostRate=-2,5e999\r\n"
    "[General]\r\nRunTime=10\r\n";

// A number too large for any real is no number the user meant as the default: the reader puts
// the default in, and the Run check refuses the row until it is changed.
TEST(TooLargeValues, TheReaderKeepsTheDefaultAndTheRunCheckNamesTheRow) {
    TCaseTables T;
    const TCaseDocumentData Data = ReadCaseText(TooLargeCase, T.Custgrid, T.Servergrid);
    EXPECT_EQ(T.Custgrid.Cell(CustCol::MeanInterarrival, 2), "1");
    EXPECT_EQ(T.Custgrid.Cell(CustCol::MaxWait, 2), "10");  // too small for any number but 0
    EXPECT_EQ(T.Servergrid.Cell(ServerCol::CostRate, 2), "0");
    ASSERT_EQ(Data.TooLarge.size(), 3u);
    EXPECT_EQ(Data.TooLarge[2].Text, "-2,5e999");

    EXPECT_EQ(TooLargeRefusal(T.Custgrid, T.Servergrid, Data.TooLarge),
              "The case file holds '1e400' for row 1 of the Customer/Job Classes table, column "
              "\"Avg. time between arrivals\": that number is too large, and the row shows 1 in "
              "its place. Type the value you mean in the row's dialog.");
    // Found where it has moved to; gone once the row is changed.
    T.Custgrid.InsertRow(2);
    EXPECT_NE(TooLargeRefusal(T.Custgrid, T.Servergrid, Data.TooLarge).find("for row 2 of"),
              std::string::npos);
    T.Custgrid.SetCell(CustCol::MeanInterarrival, 3, "3");
    EXPECT_EQ(TooLargeRefusal(T.Custgrid, T.Servergrid, Data.TooLarge),
              "The case file holds '-2,5e999' for row 1 of the Servers table, column \"Cost per "
              "time unit\": that number is too large, and the row shows 0 in its place. Type the "
              "value you mean in the row's dialog.");
    T.Servergrid.SetCell(ServerCol::CostRate, 2, "0.0");
    EXPECT_EQ(TooLargeRefusal(T.Custgrid, T.Servergrid, Data.TooLarge), "");
}

// A number too small for any but 0 is no 0 the user typed either: refused the same way.
TEST(TooLargeValues, ANumberTooSmallIsRefusedAsTooSmall) {
    TCaseTables T;
    const TCaseDocumentData Data = ReadCaseText(
        "[Class A]\r\nClass=A\r\nMeanInterArrivalTime=1e-400\r\n[General]\r\nRunTime=10\r\n",
        T.Custgrid, T.Servergrid);
    EXPECT_EQ(TooLargeRefusal(T.Custgrid, T.Servergrid, Data.TooLarge),
              "The case file holds '1e-400' for row 1 of the Customer/Job Classes table, column "
              "\"Avg. time between arrivals\": that number is too small, and the row shows 1 in "
              "its place. Type the value you mean in the row's dialog.");
}

}  // namespace
