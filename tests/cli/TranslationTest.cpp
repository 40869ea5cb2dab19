// The core's texts in another language: what a person reads passes through the installed
// translator, what another program or a later run reads does not.
#include <gtest/gtest.h>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/CaseTables.h"
#include "case/RunCheck.h"
#include "engine/Sim.h"
#include "platform/Messages.h"
#include "results/ResultTables.h"
#include "tests/cli/CliFixtures.h"

namespace {

// Ignores its first argument and prefixes the English text, so a text put together from two
// translated pieces shows "DE:" once for each piece.
std::string Marked(const char*, const char* English) { return "DE:" + std::string(English); }

// Installs the marking translator for the scope; English again after it.
struct TMarkedLanguage {
    // The translator is state shared by the whole process, so an instance must be a named local: a
    // temporary would put English back at the end of its own statement.
    TMarkedLanguage() { SetTranslator(Marked); }
    // Also runs when a failed ASSERT returns early from a test, so the marking cannot leak into
    // the next one.
    ~TMarkedLanguage() { SetTranslator(nullptr); }
};

// Reads the case into fresh tables and checks those; no model is built and nothing is simulated.
std::string Refusal(const std::string& CaseText) {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    ReadCaseText(CaseText, Custgrid, Servergrid);
    return RunRefusal(Custgrid, Servergrid);
}

// Takes a case through reading, model building and writing, so a translated text picked up at any
// of these steps would show in the result.
std::string SavedText(const std::string& CaseText) {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    const TCaseDocumentData Data = ReadCaseText(CaseText, Custgrid, Servergrid);
    TSim Sim;
    BuildModel(Sim, Custgrid, Servergrid, Data.Timeunits);
    return CaseFileText(Sim, Data);
}

}  // namespace

TEST(Translation, RefusalsAndTableCaptionsPassThroughTheTranslator) {
    std::string Case = ProposedCaseText;
    const std::string Mean = "MeanInterArrivalTime=2";
    // Only the first match changes, which is class A in row 1. If the key were not found, replace
    // would throw std::out_of_range.
    Case.replace(Case.find(Mean), Mean.size(), "MeanInterArrivalTime=0");
    const std::string English = Refusal(Case);
    ASSERT_EQ(English,
              "The average time between arrivals of class A (row 1 of the Customer/Job Classes "
              "table) must be greater than 0.");
    const TMarkedLanguage German;
    // The sentence and the row it names are translated each as a whole.
    EXPECT_EQ(Refusal(Case),
              "DE:The average time between arrivals of DE:class A (row 1 of the Customer/Job "
              "Classes table) must be greater than 0.");

    // Constructed after the translator is installed, since the captions checked below are already
    // in place once construction ends.
    const TResultTables Tables;
    EXPECT_EQ(Tables.GeneralSumryGrid.Cell(0, 4), "DE:Avg waiting time");
    EXPECT_EQ(Tables.ServerSumryGrid.Cell(0, 0), "DE:Server #");
    EXPECT_EQ(Tables.JobSumryGrid.Cell(1, 1), "DE:System");
    // The empty corner cell stays empty instead of becoming a bare "DE:".
    EXPECT_EQ(Tables.JobSumryGrid.Cell(0, 1), "");
    EXPECT_EQ(Tables.DetailGrid.Cell(4, 0), "DE:Processed?");
    // The general summary's labels stay the English names the batch runner's options take.
    EXPECT_STREQ(GeneralSummaryLabels[4], "Avg waiting time");
}

TEST_F(CliTest, MachineOutputsAndSavedCasesStayTheSameInEveryLanguage) {
    const std::string Case = Proposed();
    const std::vector<std::vector<std::string>> Runs = {
        {Case, "--seed", "5", "--format", "json"},
        {Case, "--seed", "5", "--format", "csv"},
        {Case, "--seed", "5", "--format", "json", "--replications", "3", "--target", "1"},
        {Case, "--seed", "5", "--format", "csv", "--replications", "3", "--target", "1"}};
    std::vector<TCliResult> English;
    for (const auto& Args : Runs) English.push_back(RunCli(Args));
    const std::string EnglishSaved = SavedText(ProposedCaseText);

    const TMarkedLanguage German;
    for (std::size_t I = 0; I < Runs.size(); ++I) {
        ASSERT_EQ(English[I].Code, 0) << English[I].Err;
        const TCliResult Translated = RunCli(Runs[I]);
        EXPECT_EQ(Translated.Out, English[I].Out) << I;
        EXPECT_EQ(Translated.Out.find("DE:"), std::string::npos) << I;
    }
    EXPECT_EQ(SavedText(ProposedCaseText), EnglishSaved);
}
