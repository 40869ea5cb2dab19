// A server that stands for several identical agents: built as that many servers of its number,
// written once with its count (only when it is not one), read back onto every line, and refused
// by the Run check when the count is no sensible number of agents.
#include <gtest/gtest.h>

#include "CaseFixtures.h"
#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/RunCheck.h"

namespace {

// Server 1 has two lines that both carry the count 3, server 2 one line with the count left out.
// The first line of a table sits in grid row 2, which messages call row 1, so these three lines
// are grid rows 2, 3 and 4.
TCaseTables TwoLinesOfThree() {
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2", "", "10", "0", "0", "0"});
    T.Class({"B", "", "Exponential", "2", "", "10", "0", "0", "0"});
    T.Line({"1", "Desk", "A", "Exponential", "1", "", "5", "Class first", "8-12", "3"});
    T.Line({"1", "Desk", "B", "Constant", "2", "", "5", "Class first", "8-12", "3"});
    T.Line({"2", "Back", "B", "Exponential", "4", "", "1", "Time first"});
    return T;
}

TEST(Agents, AServerOfThreeIsBuiltAsThreeServersWithItsLinesNameAndShifts) {
    const TCaseTables T = TwoLinesOfThree();
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, 2);
    // Three agents of server 1 and the single server 2 make 3 + 1 = 4.
    ASSERT_EQ(Sim.Servers.size(), 4u);
    for (int I = 0; I < 3; ++I) {
        const TServer& Agent = *Sim.Servers[static_cast<std::size_t>(I)];
        EXPECT_EQ(Agent.ServerNbr, 1);
        EXPECT_EQ(Agent.ServerName, "Desk");
        EXPECT_EQ(Agent.Agents, 3);
        // Agents of one server share its number and differ in this index, which counts from 0.
        EXPECT_EQ(Agent.Agent, I);
        EXPECT_EQ(Agent.Protocol, TProtocol::ClassFirst);
        EXPECT_DOUBLE_EQ(Agent.CostRate, 5);
        // Every agent gets both lines of the server, not one line each.
        ASSERT_EQ(Agent.ClassLines.size(), 2u);
        EXPECT_EQ(Agent.ClassLines[1].Letter, "B");
        EXPECT_EQ(Agent.ClassLines[1].Process->ProcessDist, TDistKind::Constant);
        EXPECT_DOUBLE_EQ(Agent.ClassLines[1].Process->MeanProcessTime, 2);
        ASSERT_TRUE(Agent.Shifts.has_value());
        // The shift typed as 8-12 covers 9 o'clock.
        EXPECT_TRUE(Agent.Shifts->OnDutyAt(9));
    }
    // Server 2 comes after all agents of server 1, so its index is 3; its blank count is built as
    // 1.
    EXPECT_EQ(Sim.Servers[3]->ServerNbr, 2);
    EXPECT_EQ(Sim.Servers[3]->Agents, 1);
    // Several servers now carry the number 1; a search by number gives the first agent.
    EXPECT_EQ(Sim.FindServer(1), Sim.Servers[0].get());
    EXPECT_EQ(Sim.FindServer(2), Sim.Servers[3].get());
}

TEST(Agents, WrittenOnceWithTheFirstLineAndOnlyWhenNotOne) {
    const TCaseTables T = TwoLinesOfThree();
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, 2);
    const std::string Text = CaseFileText(Sim, TCaseDocumentData{});
    // First and last match at the same place mean there is no second one. Both searches would also
    // agree on finding nothing, which the assertion below rules out.
    EXPECT_EQ(Text.find("Agents=3"), Text.rfind("Agents=3"));
    const std::size_t Agents = Text.find("Agents=3");
    ASSERT_NE(Agents, std::string::npos);
    // The count has to stand between the two headings, that is, in the section of the server's
    // first line.
    EXPECT_LT(Text.find("[Server  1A]"), Agents);
    EXPECT_GT(Text.find("[Server  1B]"), Agents);
    // One section per line of the server, not per agent.
    EXPECT_EQ(Text.find("[Server  1A (2)]"), std::string::npos);
    EXPECT_EQ(Text.find("Agents=1"), std::string::npos);

    TCaseTables Back;
    ReadCaseText(Text, Back.Custgrid, Back.Servergrid);
    // The file holds the count once, yet reading fills it into both lines of server 1 (rows 2 and
    // 3) and leaves server 2 (row 4) blank.
    EXPECT_EQ(Back.Servergrid.Cell(ServerCol::Agents, 2), "3");
    EXPECT_EQ(Back.Servergrid.Cell(ServerCol::Agents, 3), "3");  // every line of the server
    EXPECT_EQ(Back.Servergrid.Cell(ServerCol::Agents, 4), "");
    TSim Again;
    BuildModel(Again, Back.Custgrid, Back.Servergrid, 2);
    // Writing, reading, building and writing again must give the same text, so nothing in the
    // tables is lost or added on the way.
    EXPECT_EQ(CaseFileText(Again, TCaseDocumentData{}), Text);
}

// A blank cell and a typed 1 build the same single server, so the saved text cannot tell them
// apart.
TEST(Agents, ACountOfOneOrNoneChangesNoByteOfTheFile) {
    TCaseTables Plain = ProposedCase();
    TCaseTables One = ProposedCase();
    One.Servergrid.SetCell(ServerCol::Agents, 2, "1");
    TSim A, B;
    BuildModel(A, Plain.Custgrid, Plain.Servergrid, 3);
    BuildModel(B, One.Custgrid, One.Servergrid, 3);
    EXPECT_EQ(CaseFileText(A, TCaseDocumentData{}), CaseFileText(B, TCaseDocumentData{}));
    EXPECT_EQ(B.Servers.size(), 1u);
}

TEST(Agents, TheRunCheckRefusesACountThatIsNoNumberOfAgents) {
    struct TCase {
        const char* Cell;
        bool Refused;
    };
    // The cases sit on both edges of the range: 0 and 100001 are just outside, 100000 is the
    // largest count accepted.
    for (const TCase& C : {TCase{"0", true}, TCase{"-2", true}, TCase{"100001", true},
                           TCase{"100000", false}, TCase{"7", false}}) {
        TCaseTables T = ProposedCase();
        T.Servergrid.SetCell(ServerCol::Agents, 2, C.Cell);
        const std::string Refusal = RunRefusal(T.Custgrid, T.Servergrid, TFormatSettings{});
        // An empty text from the check means that the run may start.
        EXPECT_EQ(!Refusal.empty(), C.Refused) << C.Cell << ": " << Refusal;
        if (C.Refused)
            EXPECT_EQ(Refusal, std::string("The agents \"") + C.Cell +
                                   "\" of the line of server 1 in row 1 of the Servers table "
                                   "must be a whole number from 1 to 100000.");
    }
    // A fraction never becomes a count: building the model already fails when it turns the cell
    // into an integer, and the message gives row 1 for grid row 2.
    TCaseTables Bad = ProposedCase();
    Bad.Servergrid.SetCell(ServerCol::Agents, 2, "2.5");
    TSim Sim;
    EXPECT_EQ(ConvertMessageOf([&] { BuildModel(Sim, Bad.Custgrid, Bad.Servergrid, 3); }),
              "'2.5' is not a valid integer value: row 1 of the Servers table, column \"Agents\".");
}

}  // namespace

namespace {

// The closing setting of a server's shifts: written once with its first line and only when set,
// read back onto every line, refused by the Run check when it names nothing.
TEST(Closing, WrittenOnlyWhenSetAndReadOntoEveryLine) {
    // The same three lines serve here, at first with no closing set, which must leave the setting
    // out of the file.
    TCaseTables T = TwoLinesOfThree();
    TSim Plain;
    BuildModel(Plain, T.Custgrid, T.Servergrid, 2);
    EXPECT_EQ(CaseFileText(Plain, TCaseDocumentData{}).find("AtClosing"), std::string::npos);
    // Only the second line is filled in and in lower case; the first stays blank, and the setting
    // still has to hold for the whole server.
    T.Servergrid.SetCell(ServerCol::Closing, 3, "serve");  // the server's second line
    TSim Sim;
    BuildModel(Sim, T.Custgrid, T.Servergrid, 2);
    EXPECT_EQ(Sim.Servers[0]->Closing, TClosing::Serve);
    EXPECT_EQ(Sim.Servers[2]->Closing, TClosing::Serve);  // every agent
    // Server 2 has no closing of its own and must not pick up that of server 1; blank means Wait.
    EXPECT_EQ(Sim.Servers[3]->Closing, TClosing::Wait);
    const std::string Text = CaseFileText(Sim, TCaseDocumentData{});
    ASSERT_NE(Text.find("AtClosing=Serve"), std::string::npos);
    // The first full match is also the last place the key occurs at all, so neither the second
    // line, the other agents nor server 2 wrote one.
    EXPECT_EQ(Text.find("AtClosing=Serve"), Text.rfind("AtClosing"));
    TCaseTables Back;
    ReadCaseText(Text, Back.Custgrid, Back.Servergrid);
    // What was typed as "serve" comes back in the file's spelling, and on the first line too,
    // which was blank before.
    EXPECT_EQ(Back.Servergrid.Cell(ServerCol::Closing, 2), "Serve");
    EXPECT_EQ(Back.Servergrid.Cell(ServerCol::Closing, 3), "Serve");
    EXPECT_EQ(Back.Servergrid.Cell(ServerCol::Closing, 4), "");

    // Both lines get the unknown word, and the refusal names the first of them, row 1.
    T.Servergrid.SetCell(ServerCol::Closing, 2, "Later");
    T.Servergrid.SetCell(ServerCol::Closing, 3, "Later");
    EXPECT_EQ(RunRefusal(T.Custgrid, T.Servergrid, TFormatSettings{}),
              "The closing \"Later\" of the line of server 1 in row 1 of the Servers table is not "
              "one of \"Serve\" (the jobs waiting at the end of the day's last shift are served in "
              "overtime) and \"Leave\" (they leave as given up).");
    // A text that names nothing is kept as typed when saved.
    TSim Kept;
    // Building accepts the unknown word without an exception; only the Run check refuses it, so a
    // half-finished case can still be saved.
    BuildModel(Kept, T.Custgrid, T.Servergrid, 2);
    EXPECT_NE(CaseFileText(Kept, TCaseDocumentData{}).find("AtClosing=Later"), std::string::npos);
}

}  // namespace
