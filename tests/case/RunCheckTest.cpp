/*
 * Pins what RunRefusal says about a pair of tables before a run, and how ReadRunLength turns a
 * typed run length into a number. The refusal tests fill a TCaseTables through Class and Line,
 * hand its two grids to RunRefusal and mostly compare the whole message, where an empty string
 * means the case may run. One refusal is returned at a time, so the order of the checks is part of
 * what is tested. The run length tests need no tables; the last one changes the global
 * FormatSettings and puts it back, so later tests in the same process see the old values.
 */
#include <gtest/gtest.h>

#include "CaseFixtures.h"
#include "case/RunCheck.h"

namespace {

TEST(RunRefusal, ProposedCaseRuns) {
    const TCaseTables T = ProposedCase();
    EXPECT_EQ(RunRefusal(T.Custgrid, T.Servergrid), "");
}

// Starts from one sound class row and one sound server line and spoils a cell or two per case, so
// the expected message can only come from that change. The wording is compared in full, including
// the row number and the closing reason taken over from the profile and shift parsers.
TEST(RunRefusal, UnsoundCasesAreRefusedNamingTheRow) {
    // The empty cells at the end must stay: With writes by index into the row, and the columns for
    // profile, patience and shifts have to exist in it already.
    const std::vector<std::string> A = {"A", "",  "Exponential", "2", "", "10",
                                        "0", "0", "0",           "",  ""};
    const std::vector<std::string> L = {"1", "S",           "A", "Exponential", "1", "",
                                        "0", "Class first", ""};
    // Takes the row by value, so A and L stay sound for the next case, and calls can be nested to
    // change several cells. Col is not checked against the length of the row.
    auto With = [](std::vector<std::string> Row, int Col, std::string Text) {
        Row[static_cast<std::size_t>(Col)] = std::move(Text);
        return Row;
    };
    struct TCase {
        std::vector<std::vector<std::string>> Classes, Lines;
        // Empty when the case must be accepted, as for the Gamma CV of 0.001 and the Lognormal CV
        // of 100, which shows that both limits are themselves allowed.
        std::string Message;
    };
    // In the first case both classes have the letter A, yet the distribution "Normal" is what gets
    // reported, so within a row the distribution is checked before the repeated letter. CV limits
    // depend on the kind: 0.5 is too small for Hyperexponential, which needs at least 1, though
    // Gamma accepts values down to 0.001.
    const TCase Cases[] = {
        {{A, With(A, 2, "Normal")},
         {L},
         "The arrival distribution \"Normal\" of class A (row 2 of the Customer/Job Classes "
         "table) is not one of Exponential, Uniform, Constant, Gamma, Lognormal and "
         "Hyperexponential."},
        {{With(A, 3, "0")},
         {L},
         "The average time between arrivals of class A (row 1 of the Customer/Job Classes "
         "table) must be greater than 0."},
        {{With(A, 3, "-2")},
         {L},
         "The average time between arrivals of class A (row 1 of the Customer/Job Classes "
         "table) must be greater than 0."},
        {{With(A, CustCol::MaxWait, "-1")},
         {L},
         "The maximum wait time of class A (row 1 of the Customer/Job Classes table) must not "
         "be negative."},
        {{A, With(With(A, 0, "B"), CustCol::Patience, "exponential"),
          With(With(A, 0, "C"), CustCol::Patience, "Gamma")},
         {L},
         "The patience \"Gamma\" of class C (row 3 of the Customer/Job Classes table) is not "
         "one of Constant and Exponential."},
        {{With(A, CustCol::Profile, "0:1;8:0.5"), With(With(A, 0, "B"), CustCol::Profile, "0:0")},
         {L},
         "The arrival profile \"0:0\" of class B (row 2 of the Customer/Job Classes table) cannot "
         "be used: every factor is 0, so nobody would ever arrive."},
        {{A},
         {With(L, ServerCol::Shifts, "8-12;13-17"),
          With(With(L, 0, "2"), ServerCol::Shifts, "8-12;11-17")},
         "The shifts \"8-12;11-17\" of the line of server 2 in row 2 of the Servers table cannot "
         "be used: shift 2 does not start after the one before it ends."},
        {{A},
         {With(L, ServerCol::Shifts, "9 to 5")},
         "The shifts \"9 to 5\" of the line of server 1 in row 1 of the Servers table cannot be "
         "used: shift 1, \"9 to 5\", is not a start and an end hour such as 8-12."},
        {{A, With(A, 0, "B"), With(A, 0, "a")},
         {L},
         "The classes in rows 1 and 3 of the Customer/Job Classes table both use the letter a; "
         "every class needs a letter of its own."},
        {{A},
         {L, With(L, 2, "")},
         "The line of server 1 in row 2 of the Servers table has no class; choose the class it "
         "serves."},
        {{A},
         {With(L, 3, "")},
         "The process distribution \"\" of the line of server 1 in row 1 of the Servers table "
         "is not one of Exponential, Uniform, Constant, Gamma, Lognormal and "
         "Hyperexponential."},
        {{With(With(A, CustCol::ArrivalDist, "Gamma"), CustCol::ArrivalCV, "")},
         {L},
         "The Gamma distribution of class A (row 1 of the Customer/Job Classes table) needs a CV "
         "greater than 0; its CV cell is empty."},
        {{With(With(A, CustCol::ArrivalDist, "lognormal"), CustCol::ArrivalCV, "0")},
         {L},
         "The CV of class A (row 1 of the Customer/Job Classes table) must be greater than 0 for "
         "the Lognormal distribution."},
        {{A},
         {With(With(L, ServerCol::ProcessDist, "Hyperexponential"), ServerCol::ProcessCV, "0.5")},
         "The CV of the line of server 1 in row 1 of the Servers table must be at least 1 for the "
         "Hyperexponential distribution."},
        {{A},
         {With(L, 4, "-0.5")},
         "The mean process time of the line of server 1 in row 1 of the Servers table must not "
         "be negative."},
        // Shapes that would stop the clock or give times that are no numbers.
        {{With(With(A, CustCol::ArrivalDist, "Gamma"), CustCol::ArrivalCV, "1e5")},
         {L},
         "The CV of class A (row 1 of the Customer/Job Classes table) must be at most 100 for "
         "the Gamma distribution."},
        {{With(With(A, CustCol::ArrivalDist, "Gamma"), CustCol::ArrivalCV, "1e-160")},
         {L},
         "The CV of class A (row 1 of the Customer/Job Classes table) must be at least 0.001 for "
         "the Gamma distribution."},
        {{A},
         {With(With(L, ServerCol::ProcessDist, "Lognormal"), ServerCol::ProcessCV, "1e308")},
         "The CV of the line of server 1 in row 1 of the Servers table must be at most 100 for "
         "the Lognormal distribution."},
        {{A},
         {With(With(L, ServerCol::ProcessDist, "Hyperexponential"), ServerCol::ProcessCV, "100.5")},
         "The CV of the line of server 1 in row 1 of the Servers table must be at most 100 for "
         "the Hyperexponential distribution."},
        {{With(With(A, CustCol::ArrivalDist, "Gamma"), CustCol::ArrivalCV, "0.001"),
          With(With(With(A, 0, "B"), CustCol::ArrivalDist, "Lognormal"), CustCol::ArrivalCV,
               "100")},
         {L},
         ""},
        {{With(A, CustCol::Profile, "0:1e300")},
         {L},
         "The arrival profile \"0:1e300\" of class A (row 1 of the Customer/Job Classes table) "
         "cannot be used: period 1 has a factor above 1000000."},
    };
    // New tables for each case, because Class and Line add rows and a leftover one would shift the
    // row numbers in the messages.
    for (const TCase& Case : Cases) {
        TCaseTables T;
        for (const auto& Row : Case.Classes) T.Class(Row);
        for (const auto& Row : Case.Lines) T.Line(Row);
        EXPECT_EQ(RunRefusal(T.Custgrid, T.Servergrid), Case.Message);
    }
}

// The check goes down the rows and stops at the first one it must refuse. With A, B, b, a that is
// row 3, so the message pairs rows 2 and 3 and never reaches the repeat of A in row 4. The letter
// quoted is the one in the later row.
TEST(RunRefusal, ARepeatedLetterNamesItsFirstRowAndOnlyAsciiCaseIsFolded) {
    // Mean can be set so that a row may be refused for a reason other than its letter.
    auto Class = [](const char* Letter, const char* Mean = "2") {
        return std::vector<std::string>{Letter, "", "Exponential", Mean, "", "10", "0", "0", "0"};
    };
    struct TCase {
        std::vector<std::vector<std::string>> Classes;
        std::string Message;
    };
    const TCase Cases[] = {
        {{Class("A"), Class("B"), Class("b"), Class("a")},
         "The classes in rows 2 and 3 of the Customer/Job Classes table both use the letter b; "
         "every class needs a letter of its own."},
        // The first letter counts; a repeat further down is reported with the first row.
        {{Class("Xray"), Class("Y"), Class("x"), Class("X")},
         "The classes in rows 1 and 3 of the Customer/Job Classes table both use the letter x; "
         "every class needs a letter of its own."},
        // A row refused for another reason stops the check there, from the top.
        {{Class("A"), Class("C", "0"), Class("a")},
         "The average time between arrivals of class C (row 2 of the Customer/Job Classes "
         "table) must be greater than 0."},
        // Letters outside A-Z differ by case as servers match them: é and É are two classes.
        {{Class("\xc3\xa9"), Class("\xc3\x89"), Class("1"), Class("!")}, ""},
    };
    for (const TCase& Case : Cases) {
        TCaseTables T;
        for (const auto& Row : Case.Classes) T.Class(Row);
        // The same line for class A is used even where the table has no class A, as in the last
        // case. That case is expected to pass, so a line for an unlisted class is no ground for
        // refusal here.
        T.Line({"1", "S", "A", "Exponential", "1", "", "0", "Class first"});
        EXPECT_EQ(RunRefusal(T.Custgrid, T.Servergrid, TFormatSettings{}), Case.Message);
    }
}

// Zero is the lowest value these two cells may hold, unlike the average time between arrivals,
// where 0 is refused.
TEST(RunRefusal, ZeroMaxWaitAndProcessTimeAreAllowed) {
    TCaseTables T;
    T.Class({"A", "", "Constant", "1", "", "0", "0", "0", "0"});
    T.Line({"1", "S", "A", "Constant", "0", "", "0", "Class first"});
    EXPECT_EQ(RunRefusal(T.Custgrid, T.Servergrid), "");
}

// The first row the user sees has grid index 2. Inserting an empty row there moves the class to
// index 3, which is why SetCell uses 3 while the message says row 2. The empty row itself is
// passed over without a refusal.
TEST(RunRefusal, RowsAreCountedAsTheUserSeesThemEmptyRowsIncluded) {
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2", "", "10", "0", "0", "0"});
    T.Custgrid.InsertRow(2);  // an empty row above the class
    T.Custgrid.SetCell(CustCol::MaxWait, 3, "-3");
    EXPECT_NE(RunRefusal(T.Custgrid, T.Servergrid).find("(row 2 of"), std::string::npos);
}

// 0 stands for "no length" and also covers numbers out of range, such as 1e999. A negative number
// is returned as it is, so a caller has to test for a result above 0. Blanks on either side are
// accepted, but an unfinished exponent such as "2e" spoils the whole text.
TEST(ReadRunLength, TheWholeTextIsTheNumberWithAPoint) {
    // One reading for the box, the case file and --runtime: a text with more than the number
    // gives no length, rather than the number at its start.
    const struct {
        const char* Text;
        double Length;
    } Cases[] = {
        {"480", 480}, {"  1.5", 1.5}, {"-3", -3},   {"+2", 2},     {"1e3", 1000}, {"2.5E-1", 0.25},
        {".5", 0.5},  {"7.", 7},      {"", 0},      {"   ", 0},    {"abc", 0},    {"-", 0},
        {".", 0},     {"12abc", 0},   {"12,5", 0},  {"1.5.2", 0},  {"2e", 0},     {"2e+", 0},
        {"1e999", 0}, {"0x10", 0},    {"\t60", 60}, {"60 min", 0}, {"60 ", 60},
    };
    for (const auto& Case : Cases)
        EXPECT_DOUBLE_EQ(ReadRunLength(Case.Text), Case.Length) << '"' << Case.Text << '"';
}

TEST(ReadRunLength, PointWhateverTheRegionalSettings) {
    // FormatSettings is global. The checks below are EXPECT and not ASSERT, so a failed one still
    // reaches the line that restores it.
    const TFormatSettings Saved = FormatSettings;
    FormatSettings.DecimalSeparator = ",";
    EXPECT_DOUBLE_EQ(ReadRunLength("1.5"), 1.5);
    // The comma is refused even while it is the decimal separator, so the same text means the same
    // length under any settings.
    EXPECT_DOUBLE_EQ(ReadRunLength("1,5"), 0);
    FormatSettings = Saved;
}

}  // namespace
