// Helpers for the batch runner's tests: case files in a scratch folder and a run of the runner
// in this process with its streams captured.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/BatchRun.h"

struct TCliResult {
    int Code = -1;
    std::string Out;
    std::string Err;
};

// Runs waitline-run with these arguments (the program name is added in front).
inline TCliResult RunCli(const std::vector<std::string>& Args) {
    std::vector<const char*> Argv = {"waitline-run"};
    for (const std::string& Arg : Args) Argv.push_back(Arg.c_str());
    std::ostringstream Out;
    std::ostringstream Err;
    TCliResult Result;
    Result.Code = RunBatchMain(static_cast<int>(Argv.size()), Argv.data(), Out, Err);
    Result.Out = Out.str();
    Result.Err = Err.str();
    return Result;
}

// One class (exponential arrivals every 2, give-up after 9999) and one server line
// (exponential, mean 1), run length 480 minutes: the dialogs' proposals.
inline const char* const ProposedCaseText =
    "[Class A]\r\nClass=A\r\nClassname=Walk-in\r\nQDist=Exponential\r\n"
    "MeanInterArrivalTime=2\r\nGiveUpCost=1\r\nJobProfit=3\r\nWaitCostRate=0.1\r\nMaxWait=9\r\n"
    "[Server  1A]\r\nServerNbr=1\r\nServerName=Desk\r\nClass=A\r\nSelectionProtocol=1\r\n"
    "ProcessDist=Exponential\r\nMeanProcessTime=1.8\r\nCostRate=0.5\r\n"
    "[Server  2A]\r\nServerNbr=2\r\nServerName=Desk two\r\nClass=A\r\nSelectionProtocol=1\r\n"
    "ProcessDist=Uniform\r\nMeanProcessTime=2.5\r\nCostRate=0.5\r\n"
    "[General]\r\nDescription=Test case\r\nRunTime=480\r\nTimeunits=3\r\n";

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart checkouts that run the suite at the same time.
        const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        Dir = std::filesystem::temp_directory_path() /
              ("waitline-cli-" + std::string(Info->test_suite_name()) + "-" + Info->name() + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    std::string Write(const std::string& Name, const std::string& Text) const {
        const std::string Path = (Dir / Name).string();
        std::ofstream(Path, std::ios::binary) << Text;
        return Path;
    }
    std::string Proposed() const { return Write("proposed.sim", ProposedCaseText); }
    static std::string Read(const std::string& Path) {
        std::ifstream In(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path Dir;
};

// Lines of a text, without their line ends.
inline std::vector<std::string> LinesOf(const std::string& Text) {
    std::vector<std::string> Lines;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
    return Lines;
}

// The rows of a CSV table without quoted fields, each by its header's column names.
using TCsvRow = std::map<std::string, std::string>;
inline std::vector<TCsvRow> CsvRowsOf(const std::string& Text) {
    auto Cells = [](const std::string& Line) {
        std::vector<std::string> Result;
        std::stringstream Row(Line);
        for (std::string Cell; std::getline(Row, Cell, ',');) Result.push_back(Cell);
        if (!Line.empty() && Line.back() == ',') Result.emplace_back();
        return Result;
    };
    const std::vector<std::string> Lines = LinesOf(Text);
    std::vector<TCsvRow> Rows;
    if (Lines.empty()) return Rows;
    const std::vector<std::string> Header = Cells(Lines[0]);
    for (std::size_t L = 1; L < Lines.size(); ++L) {
        const std::vector<std::string> Row = Cells(Lines[L]);
        TCsvRow Named;
        for (std::size_t C = 0; C < Header.size(); ++C)
            Named[Header[C]] = C < Row.size() ? Row[C] : "<missing>";
        Rows.push_back(Named);
    }
    return Rows;
}

// The first row of a study's tidy table with this figure id and, where given, these cells.
inline const TCsvRow* CsvFigure(const std::vector<TCsvRow>& Rows, const std::string& Id,
                                const TCsvRow& Where = {}) {
    for (const TCsvRow& Row : Rows) {
        if (Row.at("figure") != Id) continue;
        bool Match = true;
        for (const auto& [Column, Cell] : Where) Match = Match && Row.at(Column) == Cell;
        if (Match) return &Row;
    }
    return nullptr;
}
