// Every kind of the distribution table, through everything the case side derives from it: the
// dialogs' lists, the Run check, the model build and the case file.
#include <gtest/gtest.h>

#include "CaseFixtures.h"
#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/RowDialogs.h"
#include "case/RunCheck.h"

namespace {

struct TKindCase {
    const char* Name;  // as typed into the tables
    const char* CV;    // a CV the kind takes ("" for none)
    bool Offered;      // in the dialogs' lists and accepted by the Run check
    bool CVKeys;       // QDistCV / ProcessCV written
};

TEST(DistributionTable, DrivesListsRefusalsBuildAndFileKeys) {
    const TKindCase Cases[] = {
        {"Exponential", "", true, false}, {"Uniform", "", true, false},
        {"Constant", "", true, false},    {"Gamma", "0.5", true, true},
        {"lognormal", "2", true, true},   {"Hyperexponential", "1.5", true, true},
        {"Unknown", "", false, false},    {"Weibull", "", false, false},
    };
    TComboText List;
    FillDistributionBox(List);
    EXPECT_EQ(List.Text, "Exponential");
    for (const TKindCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(List.Select(C.Name, true), C.Offered);
        EXPECT_EQ(DistTakesCV(C.Name), C.CVKeys);

        TCaseTables T;
        T.Class({"A", "", C.Name, "2", C.CV, "10", "0", "0", "0"});
        T.Line({"1", "S", "A", C.Name, "1", C.CV, "0", "Time first"});
        const std::string Refusal = RunRefusal(T.Custgrid, T.Servergrid);
        if (C.Offered)
            EXPECT_EQ(Refusal, "");
        else
            EXPECT_NE(Refusal.find("is not one of Exponential, Uniform, Constant, Gamma, "
                                   "Lognormal and Hyperexponential."),
                      std::string::npos)
                << Refusal;

        TSim Sim;
        BuildModel(Sim, T.Custgrid, T.Servergrid, DefaultUnitsIndex);
        EXPECT_EQ(static_cast<bool>(Sim.Classes[0]->Sampler), C.Offered);
        EXPECT_EQ(static_cast<bool>(Sim.Servers[0]->ClassLines[0].Process->Sampler), C.Offered);

        const std::string Text = CaseFileText(Sim, {"", "1", 3});
        EXPECT_EQ(Text.find("QDistCV=") != std::string::npos, C.CVKeys);
        EXPECT_EQ(Text.find("ProcessCV=") != std::string::npos, C.CVKeys);
        TCaseTables Read;
        ReadCaseText(Text, Read.Custgrid, Read.Servergrid);
        EXPECT_EQ(Read.Custgrid.Cell(CustCol::ArrivalCV, 2), C.CV);
        EXPECT_EQ(Read.Servergrid.Cell(ServerCol::ProcessCV, 2), C.CV);
    }
}

TEST(DistributionTable, TheCVCellIsConvertedOnlyForKindsThatTakeOne) {
    TCaseTables T;
    T.Class({"A", "", "Exponential", "2", "not read", "10", "0", "0", "0"});
    T.Class({"B", "", "Gamma", "2", "abc", "x", "0", "0", "0"});
    T.Line({"1", "S", "A", "Constant", "1", "", "0", "Time first"});
    TSim Sim;
    // The CV stands between the mean and the maximum wait, and is converted in that order.
    EXPECT_EQ(ConvertMessageOf([&] { BuildModel(Sim, T.Custgrid, T.Servergrid, 3); }),
              "'abc' is not a valid floating point value: row 2 of the Customer/Job Classes "
              "table, column \"CV\".");
    T.Custgrid.SetCell(CustCol::ArrivalCV, 3, "0.25");
    T.Custgrid.SetCell(CustCol::MaxWait, 3, "10");
    BuildModel(Sim, T.Custgrid, T.Servergrid, 3);
    EXPECT_EQ(Sim.Classes[1]->ArrivalCV, 0.25);
    EXPECT_TRUE(Sim.Classes[1]->Sampler);
}

}  // namespace
