/*
 * Checks the seed, replications and warm-up of a case on two routes: into case file text and back,
 * and from typed text into numbers. The file tests build a simulation from the tables, write it
 * out with the document data and compare whole texts, so a loss in either direction shows. The
 * document data holds the three settings as text; ReadStudySettings turns them into values or
 * returns a refusal, empty when it accepts them. WarmUpRefusal is a separate step because it also
 * needs the run length.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CaseFixtures.h"
#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/StudySettings.h"

namespace {

std::string SavedText(const TCaseTables& T, const TCaseDocumentData& Data) {
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, Data.Timeunits);
    return CaseFileText(Sim, Data);
}

// Binary mode keeps the \r\n line ends, without which a byte comparison would mean nothing.
std::string FileBytes(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

TEST(StudyKeys, WrittenAfterTheOthersOnlyWhenNotDefault) {
    TCaseDocumentData Data{"Problem description here.", "1440", 3};
    const std::string Plain = SavedText(ProposedCase(), Data);
    EXPECT_EQ(Plain.find("Seed="), std::string::npos);
    // Timeunits as the last line also rules out Replications and WarmUp, which the search above
    // does not look for.
    EXPECT_TRUE(Plain.ends_with("Timeunits=3\r\n"));
    // Texts that mean the defaults write nothing either.
    Data.Seed = "  ";
    Data.Replications = " 1";
    Data.WarmUp = "0.0";
    EXPECT_EQ(SavedText(ProposedCase(), Data), Plain);

    Data.Seed = "42";
    Data.Replications = UntilPrecisionText;
    Data.WarmUp = "60";
    const std::string Study = SavedText(ProposedCase(), Data);
    EXPECT_TRUE(Study.ends_with("Timeunits=3\r\nSeed=42\r\nReplications=until 2%\r\nWarmUp=60\r\n"))
        << Study;
    TCaseTables Read;
    const TCaseDocumentData Back = ReadCaseText(Study, Read.Custgrid, Read.Servergrid);
    EXPECT_EQ(Back.Seed, "42");
    EXPECT_EQ(Back.Replications, UntilPrecisionText);
    EXPECT_EQ(Back.WarmUp, "60");
    // Saving what was read back compares the tables too, not just the three settings.
    EXPECT_EQ(SavedText(Read, Back), Study);
}

TEST(StudyKeys, FileWithoutThemOpensWithTheDefaults) {
    TCaseTables T;
    const TCaseDocumentData Data =
        ReadCaseText("[General]\r\nRunTime=60\r\n", T.Custgrid, T.Servergrid);
    EXPECT_EQ(Data.Seed, "");
    EXPECT_EQ(Data.Replications, "1");
    EXPECT_EQ(Data.WarmUp, "0");
    TStudySettings Settings;
    EXPECT_EQ(ReadStudySettings(Data.Seed, Data.Replications, Data.WarmUp, Settings), "");
    // An empty seed leaves the optional unset, which differs from a seed of 0.
    EXPECT_FALSE(Settings.Seed);
    EXPECT_EQ(Settings.Replications, 1);
    EXPECT_EQ(Settings.Precision, 0);
    EXPECT_EQ(Settings.WarmUp, 0);
}

// Every example, opened and saved again without touching the study settings, gives its own bytes.
TEST(StudyKeys, ExamplesSaveByteIdentical) {
    for (const auto& Entry : std::filesystem::directory_iterator(WAITLINE_EXAMPLES_DIR)) {
        if (Entry.path().extension() != ".sim") continue;
        const std::string Bytes = FileBytes(Entry.path());
        TCaseTables T;
        const TCaseDocumentData Data = ReadCaseText(Bytes, T.Custgrid, T.Servergrid);
        EXPECT_EQ(SavedText(T, Data), Bytes) << Entry.path();
    }
}

// The rows sit on the limits: 18446744073709551615 is 2^64 - 1, the largest 64-bit seed, and
// 1000000 replications pass where 1000001 do not. A precision needs its percent sign and must stay
// below 100%, in upper or lower case.
TEST(StudySettings, TextsAreReadOrRefusedNamingTheirBox) {
    const struct {
        const char* Seed;
        const char* Replications;
        const char* WarmUp;
        const char* Refusal;  // a part of the message; "" when accepted
    } Cases[] = {
        {"", "1", "0", ""},
        {" 18446744073709551615 ", "20", "12.5", ""},
        {"-1", "1", "0", "seed '-1' in the Seed box"},
        {"12x", "1", "0", "seed '12x' in the Seed box"},
        {"", "0", "0", "replications '0' in the Replications box"},
        {"", "2.5", "0", "replications '2.5'"},
        {"", "1000000", "0", ""},
        {"", "1000001", "0", "replications '1000001'"},
        {"", "until 2", "0", "replications 'until 2'"},
        {"", "until 100%", "0", "replications 'until 100%'"},
        {"", "UNTIL 5%", "0", ""},
        {"", "1", "-1", "warm-up '-1' in the Warm-up box"},
        {"", "1", "1,5", "warm-up '1,5'"},
    };
    for (const auto& Case : Cases) {
        TStudySettings Settings;
        const std::string Refusal =
            ReadStudySettings(Case.Seed, Case.Replications, Case.WarmUp, Settings);
        // Accepted rows need their own comparison, since find("") succeeds in every string and
        // would let a refusal pass.
        if (*Case.Refusal == '\0')
            EXPECT_EQ(Refusal, "") << Case.Seed << Case.Replications << Case.WarmUp;
        else
            EXPECT_NE(Refusal.find(Case.Refusal), std::string::npos) << Refusal;
    }
    TStudySettings Settings;
    // The literal is split after \xB1 because a hex escape takes every hex digit that follows, so
    // the 5 would become part of it. The two bytes are a plus-minus sign in UTF-8. The 5% is
    // stored as the fraction 0.05, and Replications then takes DefaultMaxReplications.
    ASSERT_EQ(ReadStudySettings(" 18446744073709551615 ",
                                "until \xC2\xB1"
                                "5%",
                                "12.5", Settings),
              "");
    EXPECT_EQ(*Settings.Seed, 18446744073709551615ull);
    EXPECT_DOUBLE_EQ(Settings.Precision, 0.05);
    EXPECT_EQ(Settings.Replications, DefaultMaxReplications);
    EXPECT_EQ(Settings.WarmUp, 12.5);
}

TEST(StudySettings, WarmUpMustLeaveSomethingToMeasure) {
    // A warm-up equal to the run length is already refused, as 480 of 480 leaves nothing.
    EXPECT_EQ(WarmUpRefusal(10, 480, "the Warm-up box"), "");
    EXPECT_NE(
        WarmUpRefusal(480, 480, "the Warm-up box")
            .find("The warm-up 480 in the Warm-up box is not shorter than the run length 480"),
        std::string::npos);
}

}  // namespace
