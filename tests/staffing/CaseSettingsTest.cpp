/*
 * Checks how settings written as section.key=value change the text of a case before it is read. A
 * setting is parsed into its three parts and laid on a fixed sample text, and the text that
 * results is read into the class and server tables, whose cells show which lines changed. Refusals
 * are compared word for word, since the message also has to list what would have been accepted.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "case/CaseFile.h"
#include "case/CaseSettings.h"
#include "case/CaseTables.h"

namespace {

// The server sections have two spaces before the number, which a setting must repeat. Server 1 has
// two lines, A and B, so that a change to one line can be told from a change to the whole server.
const char* const TwoLines =
    "[Class A]\r\nClass=A\r\nMeanInterArrivalTime=2\r\n"
    "[Server  1A]\r\nServerNbr=1\r\nClass=A\r\nMeanProcessTime=1\r\n"
    "[Server  1B]\r\nServerNbr=1\r\nClass=B\r\nMeanProcessTime=3\r\n"
    "[Server  2A]\r\nServerNbr=2\r\nClass=A\r\n"
    "[General]\r\nRunTime=480\r\nTimeunits=3\r\n";

std::string Applied(std::vector<std::string> Texts) {
    std::vector<TCaseSetting> Settings;
    for (const std::string& Text : Texts) Settings.push_back(ParseCaseSetting(Text));
    return ApplyCaseSettings(TwoLines, Settings);
}

TEST(CaseSettings, TheSectionIsNamedAsInTheFileAndTheKeyAfterItsLastDot) {
    // The first = ends the key, so the dot in 0.5 is not taken for the last one, and the second =
    // stays in the value.
    const TCaseSetting S = ParseCaseSetting("Class A.MeanInterArrivalTime=0.5=x");
    EXPECT_EQ(S.Section, "Class A");
    EXPECT_EQ(S.Key, "MeanInterArrivalTime");
    EXPECT_EQ(S.Value, "0.5=x");
    // In turn: no dot, an empty section, an empty key, no = at all.
    for (const char* Bad : {"Agents=9", ".Agents=9", "Server  1A.=9", "Server  1A.Agents"})
        EXPECT_THROW(ParseCaseSetting(Bad), std::invalid_argument) << Bad;
}

TEST(CaseSettings, ALineKeyChangesItsLineAndAServerKeyEveryLineOfTheServer) {
    TStringTable Cust = NewCustTable(), Server = NewServerTable();
    ReadCaseText(
        Applied({"server  1b.meanprocesstime=4.5", "Server  1B.Agents=9", "General.RunTime=60"}),
        Cust, Server);
    EXPECT_EQ(Server.Cell(ServerCol::MeanProcessTime, 2), "1");
    EXPECT_EQ(Server.Cell(ServerCol::MeanProcessTime, 3), "4.5");
    EXPECT_EQ(Server.Cell(ServerCol::Agents, 2), "9");
    EXPECT_EQ(Server.Cell(ServerCol::Agents, 3), "9");
    EXPECT_EQ(Server.Cell(ServerCol::Agents, 4), "");  // server 2 is another server
    // A key the file does not have yet is added to its section.
    TStringTable C2 = NewCustTable(), S2 = NewServerTable();
    EXPECT_EQ(ReadCaseText(Applied({"General.RunTime=60"}), C2, S2).RunTime, "60");
    // Applied starts from TwoLines again, so the 60 of the line before is gone and RunTime is back
    // at 480.
    EXPECT_EQ(ReadCaseText(Applied({"Class A.Profile=0:1;8:2"}), C2, S2).RunTime, "480");
    EXPECT_EQ(C2.Cell(CustCol::Profile, 2), "0:1;8:2");
}

TEST(CaseSettings, RefusesWithTheSettingAndTheReason) {
    struct TCase {
        const char* Setting;
        const char* Message;
    };
    const TCase Cases[] = {
        {"Server 1A.Agents=3",
         "--set 'Server 1A.Agents=3': the case has no section 'Server 1A'; its sections are "
         "'Class A', 'Server  1A', 'Server  1B', 'Server  2A', 'General'."},
        {"Server  1A.Agent=3",
         "--set 'Server  1A.Agent=3': 'Agent' is not a key of the section 'Server  1A'; its keys "
         "are ServerNbr, ServerName, Class, SelectionProtocol, ProcessDist, ProcessCV, "
         "MeanProcessTime, CostRate, Shifts, Agents, AtClosing."},
        {"Server  1A.Agents=2.5",
         "--set 'Server  1A.Agents=2.5': Agents takes a whole number, such as 9."},
        {"Class A.MaxWait=long",
         "--set 'Class A.MaxWait=long': MaxWait takes a number, such as 2.5."},
    };
    for (const TCase& C : Cases) {
        try {
            Applied({C.Setting});
            ADD_FAILURE() << C.Setting;
        } catch (const std::invalid_argument& Error) {
            EXPECT_EQ(std::string(Error.what()), C.Message);
        }
    }
}

}  // namespace
