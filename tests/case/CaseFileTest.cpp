/*
 * Turns case tables into the text of a case file and back, and compares bytes, cells and document
 * data. Saving runs through the model: BuildModel converts the tables into a TSim and CaseFileText
 * writes that, so what the model drops or normalises is also missing or normalised in the file.
 * Reading fills the two tables directly and returns description, run length and time unit. Many
 * tests save what they have read once more and expect the same text, which shows that one pass
 * reaches the final form.
 */
#include <gtest/gtest.h>

#include "CaseFixtures.h"
#include "case/BuildModel.h"
#include "case/CaseFile.h"

namespace {

// The literals join into one string, so key order, CRLF line ends and the two spaces before server
// number 1 all count. SelectionProtocol=1 means Time first and Timeunits=3 is the index of
// Minutes. Optional keys such as CV, patience, profile and shifts do not appear, because the
// proposed case does not give them.
const char* const ExampleFile =
    "[Class A]\r\n"
    "Class=A\r\n"
    "Classname=Enter Class name here\r\n"
    "QDist=Exponential\r\n"
    "MeanInterArrivalTime=2\r\n"
    "GiveUpCost=0\r\n"
    "JobProfit=0\r\n"
    "WaitCostRate=0\r\n"
    "MaxWait=9999\r\n"
    "[Server  1A]\r\n"
    "ServerNbr=1\r\n"
    "ServerName=Enter server name\r\n"
    "Class=A\r\n"
    "SelectionProtocol=1\r\n"
    "ProcessDist=Exponential\r\n"
    "MeanProcessTime=1\r\n"
    "CostRate=0\r\n"
    "[General]\r\n"
    "Description=Problem description here.\r\n"
    "RunTime=1440\r\n"
    "Timeunits=3\r\n";

// The time unit is used twice, for the build and for the Timeunits key, so both agree. A bad
// number cell raises EConvertError from here before any text is made.
std::string SavedText(const TCaseTables& T, const TCaseDocumentData& Data) {
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, Data.Timeunits);
    return CaseFileText(Sim, Data);
}

// Leaves out the fixed header rows but keeps empty data rows, so expected tables must end with the
// empty row that reading leaves after the last entry.
std::vector<std::vector<std::string>> DataRows(const TStringTable& Table) {
    std::vector<std::vector<std::string>> Rows;
    for (int Row = Table.FixedRows(); Row < Table.RowCount(); ++Row) Rows.push_back(Table.Row(Row));
    return Rows;
}

TEST(CaseFile, ExampleByteForByte) {
    EXPECT_EQ(SavedText(ProposedCase(), {"Problem description here.", "1440", 3}), ExampleFile);
}

TEST(CaseFile, SectionNamesAlignTheServerNumber) {
    // The number is padded to two places, so 7 gets an extra space, 12 fits and 123 simply takes
    // more room.
    EXPECT_EQ(ServerSectionName(7, "A"), "Server  7A");
    EXPECT_EQ(ServerSectionName(12, "B"), "Server 12B");
    EXPECT_EQ(ServerSectionName(123, "C"), "Server 123C");
    // A line break as letter would split the section header over two lines, so a question mark
    // takes its place.
    EXPECT_EQ(ClassSectionName("\n"), "Class ?");
}

TEST(CaseFile, RoundTripOfAFullCaseComesBackNormalised) {
    TCaseTables T;
    // Comes back as letter A, with "Exponential" in its usual spelling and the mean 2.50 as 2.5.
    T.Class({"AB", "Walk-in", "exponential", "2.50", "", "30", "12", "4", "0.5"});
    T.Class({"", "dropped", "Uniform", "1", "", "1", "1", "1", "1"});
    // "Normal" is not a known distribution here: the class is kept, but its kind is saved and read
    // back as "Unknown". A negative maximum wait passes unchanged.
    T.Class({"B", "Phone", "Normal", "1e-5", "", "-1", "0", "0", "1E20"});
    T.Line({"1", "Desk", "A", "Constant", "3", "", "5", "Class first"});
    T.Line({"2", "Back", "B", "Uniform", "4", "", "1", "Time first", "", "", ""});
    // Joins server 1 although server 2 lies between, so it moves up to second place in the file.
    // Its name is lost to "Desk", but its protocol, in any letter case, becomes that of the whole
    // server.
    T.Line({"1", "other name", "B", "Exponential", "2", "", "7", "time first"});
    // The description mixes both kinds of line end, a typed backslash followed by n, and a line
    // that looks like a section header; all must survive unchanged. The run length is kept as
    // text, with its leading spaces and its unit.
    const TCaseDocumentData Data{"First line\nsecond \\n line\r\n[Class Z]\n", "  480 min", 0};
    const std::string Text = SavedText(T, Data);

    TCaseTables Read;
    const TCaseDocumentData Back = ReadCaseText(Text, Read.Custgrid, Read.Servergrid);
    EXPECT_EQ(Back.Description, Data.Description);
    EXPECT_EQ(Back.RunTime, Data.RunTime);
    EXPECT_EQ(Back.Timeunits, 0);
    using TRows = std::vector<std::vector<std::string>>;
    // Nine cells were typed per class, but rows come back at full width, with the patience and
    // profile columns empty. The class without a letter is gone.
    EXPECT_EQ(DataRows(Read.Custgrid),
              (TRows{{"A", "Walk-in", "Exponential", "2.5", "", "30", "12", "4", "0.5", "", ""},
                     {"B", "Phone", "Unknown", "1E-5", "", "-1", "0", "0", "1E20", "", ""},
                     std::vector<std::string>(CustColCount)}));
    // The first line was typed as "Class first" and reads "Time first", because the protocol
    // belongs to the server and its last line decided it.
    EXPECT_EQ(DataRows(Read.Servergrid),
              (TRows{{"1", "Desk", "A", "Constant", "3", "", "5", "Time first", "", "", ""},
                     {"1", "Desk", "B", "Exponential", "2", "", "7", "Time first", "", "", ""},
                     {"2", "Back", "B", "Uniform", "4", "", "1", "Time first", "", "", ""},
                     std::vector<std::string>(ServerColCount)}));
    EXPECT_EQ(Read.Custgrid.Cell(0, 0), "Class");  // headers stay
    // Saved again, the normalised case gives the very same file.
    EXPECT_EQ(SavedText(Read, Back), Text);
}

TEST(CaseFile, RepeatedSectionNamesGetASuffixAndNothingIsLost) {
    TCaseTables T;
    T.Class({"A", "first", "Exponential", "2", "", "10", "0", "0", "0"});
    // Section names are compared without regard to case, so "Class a" would collide with "Class A"
    // and gets the suffix " (2)". The name in the section keeps its own small letter.
    T.Class({"a", "second", "Exponential", "3", "", "10", "0", "0", "0"});
    T.Line({"1", "S", "A", "Exponential", "1", "", "0", "Class first"});
    T.Line({"1", "S", "A", "Constant", "2", "", "0", "Class first"});
    const std::string Text = SavedText(T, {"", "1", 3});
    EXPECT_NE(Text.find("[Class a (2)]\r\n"), std::string::npos);
    EXPECT_NE(Text.find("[Server  1A (2)]\r\n"), std::string::npos);
    TCaseTables Read;
    ReadCaseText(Text, Read.Custgrid, Read.Servergrid);
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::Name, 3), "second");
    EXPECT_EQ(Read.Servergrid.Cell(ServerCol::ProcessDist, 3), "Constant");
    // Five rows are two fixed rows, two entries and the empty row at the end.
    EXPECT_EQ(Read.Custgrid.RowCount(), 5);
    EXPECT_EQ(Read.Servergrid.RowCount(), 5);
}

TEST(CaseFile, MissingKeysTakeTheirDefaults) {
    TCaseTables T;
    // A section counts as class or server by the start of its name, in any letter case, so [Other]
    // is ignored although it has a Class key. The class name is built from the letter, as "Class
    // X" shows against the header's capitals. These defaults are not the proposals of the dialogs:
    // the maximum wait is 10 here and 9999 there.
    const TCaseDocumentData Data =
        ReadCaseText("[CLASS X]\r\nClass=X\r\n[Server 3]\r\nServerNbr=3\r\n[Other]\r\nClass=Q\r\n",
                     T.Custgrid, T.Servergrid);
    using TRows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(DataRows(T.Custgrid),
              (TRows{{"X", "Class X", "Exponential", "1", "", "10", "10", "0", "0", "", ""},
                     std::vector<std::string>(CustColCount)}));
    EXPECT_EQ(
        DataRows(T.Servergrid),
        (TRows{{"3", " Server #3", "*", "Exponential", "1", "", "0", "Class first", "", "", ""},
               std::vector<std::string>(ServerColCount)}));
    EXPECT_EQ(Data.Description, "No description");
    EXPECT_EQ(Data.RunTime, "1440");
    EXPECT_EQ(Data.Timeunits, 2);  // "Hours", not the start value "Minutes"
}

TEST(CaseFile, EmptyFileGivesEmptyTables) {
    TCaseTables T = ProposedCase();
    // Reading replaces the old content even when there is nothing to read: two fixed rows and one
    // empty row remain.
    ReadCaseText("", T.Custgrid, T.Servergrid);
    EXPECT_EQ(T.Custgrid.RowCount(), 3);
    EXPECT_EQ(T.Servergrid.RowCount(), 3);
    EXPECT_FALSE(T.Custgrid.IsEntry(2));
}

TEST(CaseFile, OutOfRangeWholeValuesCountAsMissing) {
    // Protocols run from 0 to 1 and units from 0 to 4; other values fall back to Class first and
    // Hours (2). Since protocol 0 gives the same name as the fallback, it is "1" and the
    // hexadecimal "0x1" that show the value is really used.
    const struct {
        const char* Protocol;
        const char* Units;
        const char* ProtocolName;
        int Timeunits;
    } Cases[] = {{"0", "0", "Class first", 0},    {"1", "4", "Time first", 4},
                 {"2", "5", "Class first", 2},    {"-1", "-1", "Class first", 2},
                 {"0x1", "0x3", "Time first", 3}, {"one", "", "Class first", 2}};
    for (const auto& Case : Cases) {
        TCaseTables T;
        const std::string File = std::string("[Server 1A]\r\nServerNbr=1\r\nSelectionProtocol=") +
                                 Case.Protocol + "\r\n[General]\r\nTimeunits=" + Case.Units +
                                 "\r\n";
        const TCaseDocumentData Data = ReadCaseText(File, T.Custgrid, T.Servergrid);
        EXPECT_EQ(T.Servergrid.Cell(ServerCol::Protocol, 2), Case.ProtocolName) << Case.Protocol;
        EXPECT_EQ(Data.Timeunits, Case.Timeunits) << Case.Units;
    }
}

TEST(CaseFile, CommaFileOpensTheSameUnderAPointLocale) {
    TCaseTables T;
    // A comma is accepted in a file whatever the settings, unlike in a cell, where "2,5" is an
    // error under the point. The cell receives "2.5", which can be built under either separator.
    ReadCaseText("[Class A]\r\nClass=A\r\nMeanInterArrivalTime=2,5\r\n", T.Custgrid, T.Servergrid,
                 TFormatSettings{});
    EXPECT_EQ(T.Custgrid.Cell(CustCol::MeanInterarrival, 2), "2.5");
}

TEST(CaseFile, NumbersAreWrittenWithAPointUnderACommaLocale) {
    TFormatSettings Comma;
    Comma.DecimalSeparator = ",";
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2,5", "", "10", "0", "0", "0"});
    TSim Sim;
    // SavedText takes no format settings, so the build is done here with the comma. CaseFileText
    // gets none either: it writes the numbers of the model with a point.
    BuildModel(Sim, T.Custgrid, T.Servergrid, 3, Comma);
    const std::string Text = CaseFileText(Sim, {"", "1,5", 3});
    EXPECT_NE(Text.find("MeanInterArrivalTime=2.5\r\n"), std::string::npos);
    EXPECT_NE(Text.find("RunTime=1,5\r\n"), std::string::npos);  // the run length as typed
    TCaseTables Read;
    ReadCaseText(Text, Read.Custgrid, Read.Servergrid, Comma);
    // Even when read under the comma settings, the cell shows a point. That still builds, because
    // the conversion accepts a point under any separator.
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::MeanInterarrival, 2), "2.5");
}

TEST(CaseFile, TimeFirstOnTheLastLineGoesToEveryLine) {
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2", "", "10", "0", "0", "0"});
    T.Class({"B", "", "Exponential", "2", "", "10", "0", "0", "0"});
    T.Line({"1", "S", "A", "Exponential", "1", "", "0", "Class first"});
    T.Line({"1", "S", "B", "Exponential", "1", "", "0", "Time first"});
    const std::string Text = SavedText(T, {"", "1", 3});
    // Searching for the header together with its keys ties the protocol to line A, which was typed
    // as "Class first". The server's last line sets the value for both sections.
    EXPECT_NE(Text.find("[Server  1A]\r\nServerNbr=1\r\nServerName=S\r\nClass=A\r\n"
                        "SelectionProtocol=1\r\n"),
              std::string::npos);
    TCaseTables Read;
    ReadCaseText(Text, Read.Custgrid, Read.Servergrid);
    EXPECT_EQ(Read.Servergrid.Cell(ServerCol::Protocol, 2), "Time first");
    EXPECT_EQ(Read.Servergrid.Cell(ServerCol::Protocol, 3), "Time first");
}

TEST(CaseFile, OldFileWithLooseDescriptionLinesOpensWithTheFirstLine) {
    TCaseTables T;
    const TCaseDocumentData Data = ReadCaseText(
        "[General]\r\nDescription=Bank lobby\r\nTwo tellers\r\nopen all day\r\nRunTime=60\r\n"
        "Timeunits=4\r\n",
        T.Custgrid, T.Servergrid);
    EXPECT_EQ(Data.Description, "Bank lobby");
    EXPECT_EQ(Data.RunTime, "60");
    EXPECT_EQ(Data.Timeunits, 4);
}

TEST(CaseFile, TextEncodingKeepsUnknownBackslashPairs) {
    // A backslash is doubled and line breaks become \r and \n, which keeps a description of
    // several lines on one line of the file.
    EXPECT_EQ(EncodeIniText("a\\b\r\nc\n"), "a\\\\b\\r\\nc\\n");
    EXPECT_EQ(DecodeIniText("C:\\temp\\\\x\\n\\"), "C:\\temp\\x\n\\");
}

TEST(CaseFile, MissingFileReadsAsEmpty) {
    // The second path runs through a file, not a folder: it cannot exist either.
    for (const char* Path : {"/nonexistent-folder/none.sim", "/dev/null/none.sim"}) {
        // Starting from filled tables shows that a missing file also clears them and gives the
        // defaults of an empty text, without an error.
        TCaseTables T = ProposedCase();
        const TCaseDocumentData Data = ReadCaseFile(Path, T.Custgrid, T.Servergrid);
        EXPECT_EQ(Data.Description, "No description") << Path;
        EXPECT_EQ(T.Custgrid.RowCount(), 3) << Path;
    }
}

TEST(CaseFile, UnreadableFileSaysSo) {
    TCaseTables T;
    try {
        // The root folder exists but cannot be read as a file, which must raise ECaseFileError
        // instead of passing for an empty case. The message has to quote the path.
        ReadCaseFile("/", T.Custgrid, T.Servergrid);
        FAIL() << "a folder was read as a case file";
    } catch (const ECaseFileError& Error) {
        EXPECT_NE(std::string(Error.what()).find("\"/\""), std::string::npos) << Error.what();
    }
}

}  // namespace

namespace {

// The CV keys: written right after the distribution, only for the kinds that take one and
// only when a CV is given; read back into the CV cells.
TEST(CaseFile, CVKeysRoundTripAndStayAwayFromTheOtherKinds) {
    TCaseTables T;
    T.Class({"A", "Calls", "Gamma", "2", "0.5", "10", "0", "0", "0"});
    T.Class({"B", "Walk-in", "Lognormal", "3", "", "10", "0", "0", "0"});  // CV missing
    T.Class({"C", "Post", "Exponential", "4", "7", "10", "0", "0", "0"});  // CV not taken
    T.Line({"1", "Desk", "A", "Hyperexponential", "1", "2.25", "0", "Time first"});
    T.Line({"1", "Desk", "B", "Uniform", "1", "3", "0", "Time first"});
    const std::string Text = SavedText(T, {"", "100", 3});
    // The search text includes the key before and the key after, so it fixes the place of the CV
    // as well as its value.
    EXPECT_NE(Text.find("QDist=Gamma\r\nQDistCV=0.5\r\nMeanInterArrivalTime=2\r\n"),
              std::string::npos);
    EXPECT_NE(Text.find("ProcessDist=Hyperexponential\r\nProcessCV=2.25\r\nMeanProcessTime=1\r\n"),
              std::string::npos);
    // One CV key of each name: B has none, C and the uniform line take none.
    EXPECT_EQ(Text.find("QDistCV", Text.find("QDistCV") + 1), std::string::npos);
    EXPECT_EQ(Text.find("ProcessCV", Text.find("ProcessCV") + 1), std::string::npos);

    TCaseTables Read;
    ReadCaseText(Text, Read.Custgrid, Read.Servergrid);
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::ArrivalCV, 2), "0.5");
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::ArrivalCV, 3), "");
    // The 7 typed for the exponential class is not saved, so its cell is empty after reading.
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::ArrivalCV, 4), "");
    EXPECT_EQ(Read.Servergrid.Cell(ServerCol::ProcessCV, 2), "2.25");
    EXPECT_EQ(Read.Servergrid.Cell(ServerCol::ProcessCV, 3), "");
    EXPECT_EQ(SavedText(Read, {"", "100", 3}), Text);
}

TEST(CaseFile, AnUnreadableCVOpensAsAMissingOne) {
    TCaseTables Read;
    ReadCaseText("[Class A]\r\nClass=A\r\nQDist=Gamma\r\nQDistCV=much\r\n", Read.Custgrid,
                 Read.Servergrid);
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::ArrivalDist, 2), "Gamma");
    // The text "much" is dropped instead of being kept or raising an error; the distribution
    // itself stays Gamma.
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::ArrivalCV, 2), "");
}

}  // namespace

namespace {

// Patience: the key is written only for exponential patience, after the maximum wait, and an
// old file without it opens with the described constant patience (an empty cell).
TEST(CaseFile, PatienceKeyOnlyWhenNotConstant) {
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2", "", "10", "0", "0", "0", "Exponential"});
    T.Class({"B", "", "Exponential", "2", "", "10", "0", "0", "0", "Constant"});
    T.Class({"C", "", "Exponential", "2", "", "10", "0", "0", "0", ""});
    T.Line({"1", "S", "A", "Exponential", "1", "", "0", "Time first"});
    const std::string Text = SavedText(T, {"", "1", 3});
    // Ending the search text with the next header shows that the patience key is the last one in
    // the section of class A.
    EXPECT_NE(Text.find("MaxWait=10\r\nPatienceDist=Exponential\r\n[Class B]"), std::string::npos);
    EXPECT_EQ(Text.find("PatienceDist", Text.find("PatienceDist") + 1), std::string::npos);
    TCaseTables Read;
    ReadCaseText(Text, Read.Custgrid, Read.Servergrid);
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::Patience, 2), "Exponential");
    // A typed "Constant" comes back as an empty cell, just like the empty cell of class C.
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::Patience, 3), "");
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::Patience, 4), "");
    TSim Sim;
    BuildModel(Sim, Read.Custgrid, Read.Servergrid, 3);
    EXPECT_EQ(Sim.Classes[0]->PatienceDist, TDistKind::Exponential);
    // The model reads the empty cell as constant patience, so dropping the word on saving changes
    // nothing in the simulation.
    EXPECT_EQ(Sim.Classes[1]->PatienceDist, TDistKind::Constant);
    EXPECT_EQ(SavedText(Read, {"", "1", 3}), Text);
}

}  // namespace

namespace {

TEST(CaseFile, ProfileKeyInItsNormalFormAndOnlyWithAProfile) {
    TCaseTables T;
    T.Class(
        {"A", "", "Exponential", "2", "", "10", "0", "0", "0", "", " 0:0.20; 8:1.5;12:2;17:0.6"});
    T.Class({"B", "", "Exponential", "2", "", "10", "0", "0", "0", "", "8:x"});  // kept as typed
    T.Class({"C", "", "Exponential", "2", "", "10", "0", "0", "0", "", ""});
    T.Line({"1", "S", "A", "Exponential", "1", "", "0", "Time first"});
    const std::string Text = SavedText(T, {"", "1", 2});
    // The profile follows the maximum wait directly, because this class has no patience key
    // between them.
    EXPECT_NE(Text.find("MaxWait=10\r\nProfile=0:0.2;8:1.5;12:2;17:0.6\r\n[Class B]"),
              std::string::npos);
    EXPECT_NE(Text.find("Profile=8:x\r\n[Class C]"), std::string::npos);
    EXPECT_EQ(Text.find("Profile", Text.find("[Class C]")), std::string::npos);
    TCaseTables Read;
    ReadCaseText(Text, Read.Custgrid, Read.Servergrid);
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::Profile, 2), "0:0.2;8:1.5;12:2;17:0.6");
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::Profile, 3), "8:x");
    EXPECT_EQ(Read.Custgrid.Cell(CustCol::Profile, 4), "");
    // Built in hours, the profile is laid on a day of 24 units; the broken one is left as text.
    TSim Sim;
    // Unlike a bad number cell, the broken profile does not stop the build: its class gets no
    // Profile object but keeps the text, which is how "8:x" can be saved again.
    BuildModel(Sim, Read.Custgrid, Read.Servergrid, 2);
    ASSERT_TRUE(Sim.Classes[0]->Profile);
    EXPECT_EQ(Sim.Classes[0]->Profile->DayLength(), 24);
    EXPECT_FALSE(Sim.Classes[1]->Profile);
    EXPECT_EQ(Sim.Classes[1]->ProfileText, "8:x");
    EXPECT_EQ(SavedText(Read, {"", "1", 2}), Text);
}

}  // namespace

namespace {

TEST(CaseFile, ShiftsKeyOnTheServersFirstLineAndOnlyWithShifts) {
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2", "", "10", "0", "0", "0", "", ""});
    T.Class({"B", "", "Exponential", "2", "", "10", "0", "0", "0", "", ""});
    // Server 1's shifts typed on its second line still belong to the server: they are written
    // with its first line. Server 2's broken text is kept as typed; server 3 has none.
    T.Line({"1", "S", "A", "Exponential", "1", "", "0", "Time first", "", "", ""});
    T.Line({"1", "S", "B", "Exponential", "1", "", "0", "Time first", " 8 - 12; 13-17"});
    T.Line({"2", "R", "A", "Exponential", "1", "", "0", "Time first", "8-x"});
    T.Line({"3", "Q", "A", "Exponential", "1", "", "0", "Time first", "", "", ""});
    const std::string Text = SavedText(T, {"", "1", 2});
    EXPECT_NE(Text.find("CostRate=0\r\nShifts=8-12;13-17\r\n[Server  1B]"), std::string::npos);
    EXPECT_NE(Text.find("Shifts=8-x\r\n[Server  3A]"), std::string::npos);
    EXPECT_EQ(Text.find("Shifts", Text.find("[Server  1B]")), Text.find("Shifts=8-x"));
    EXPECT_EQ(Text.find("Shifts", Text.find("[Server  3A]")), std::string::npos);
    TCaseTables Read;
    ReadCaseText(Text, Read.Custgrid, Read.Servergrid);
    // Read back, every line of server 1 carries its shifts, as it carries its name.
    EXPECT_EQ(Read.Servergrid.Cell(ServerCol::Shifts, 2), "8-12;13-17");
    EXPECT_EQ(Read.Servergrid.Cell(ServerCol::Shifts, 3), "8-12;13-17");
    EXPECT_EQ(Read.Servergrid.Cell(ServerCol::Shifts, 4), "8-x");
    EXPECT_EQ(Read.Servergrid.Cell(ServerCol::Shifts, 5), "");
    TSim Sim;
    BuildModel(Sim, Read.Custgrid, Read.Servergrid, 2);
    // Guards the access to DayLength on the next line. Index 2 is Hours, so the day has 24 units.
    ASSERT_TRUE(Sim.Servers[0]->Shifts);
    EXPECT_EQ(Sim.Servers[0]->Shifts->DayLength(), 24);
    // Servers 2 and 3 both end up without a Shifts object; only the text kept for server 2 tells
    // broken shifts from none.
    EXPECT_FALSE(Sim.Servers[1]->Shifts);
    EXPECT_EQ(Sim.Servers[1]->ShiftsText, "8-x");
    EXPECT_FALSE(Sim.Servers[2]->Shifts);
    EXPECT_EQ(SavedText(Read, {"", "1", 2}), Text);
    // Without shifts not a byte of the file changes: no key anywhere.
    TCaseTables Plain;
    Plain.Class({"A", "", "Exponential", "2", "", "10", "0", "0", "0", "", ""});
    Plain.Line({"1", "S", "A", "Exponential", "1", "", "0", "Time first", "", "", ""});
    EXPECT_EQ(SavedText(Plain, {"", "1", 2}).find("Shifts"), std::string::npos);
}

}  // namespace
