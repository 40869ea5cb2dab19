// Time of the steps a large but legal case goes through, one case per call, so that a whole
// process can be timed from outside as well:
//   large_cases_bench classes [N]          N classes (100,000): run checks, build, save, open
//   large_cases_bench servers [N]          N one-line servers (100,000): the same
//   large_cases_bench lines [N] [JOBS] [class-first]
//                                          one server with N class lines (1000), run until
//                                          about JOBS jobs (10^6) have arrived
// Each step's seconds are printed on a line of its own.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/CaseTables.h"
#include "case/RunCheck.h"
#include "engine/SimUnit.h"

namespace {

const TFormatSettings Point{};

// Class letters beyond A-Z: code points from U+10000 up, four bytes of UTF-8 each, none of them
// a letter that changes with ASCII case.
std::string LetterOf(int Index) {
    const unsigned Code = 0x10000u + static_cast<unsigned>(Index);
    std::string Text(4, '\0');
    Text[0] = static_cast<char>(0xF0 | (Code >> 18));
    Text[1] = static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Text[2] = static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Text[3] = static_cast<char>(0x80 | (Code & 0x3F));
    return Text;
}

// Rows are filled by column name, so that a column added to a table does not shift them.
void AddClass(TStringTable& Custgrid, const std::string& Letter, const std::string& Mean) {
    const int Row = Custgrid.RowCount();
    Custgrid.InsertRow(Row);
    Custgrid.SetCell(CustCol::Letter, Row, Letter);
    Custgrid.SetCell(CustCol::Name, Row, "Class");
    Custgrid.SetCell(CustCol::ArrivalDist, Row, "Exponential");
    Custgrid.SetCell(CustCol::MeanInterarrival, Row, Mean);
    Custgrid.SetCell(CustCol::MaxWait, Row, "20");
    Custgrid.SetCell(CustCol::JobProfit, Row, "1");
    Custgrid.SetCell(CustCol::GiveUpCost, Row, "1");
    Custgrid.SetCell(CustCol::WaitCostRate, Row, "0.1");
}

void AddLine(TStringTable& Servergrid, int Number, const std::string& Letter,
             const std::string& Mean, const char* Protocol = "Time first") {
    const int Row = Servergrid.RowCount();
    Servergrid.InsertRow(Row);
    Servergrid.SetCell(ServerCol::Number, Row, std::to_string(Number));
    Servergrid.SetCell(ServerCol::Name, Row, "Desk");
    Servergrid.SetCell(ServerCol::Letter, Row, Letter);
    Servergrid.SetCell(ServerCol::ProcessDist, Row, "Exponential");
    Servergrid.SetCell(ServerCol::MeanProcessTime, Row, Mean);
    Servergrid.SetCell(ServerCol::CostRate, Row, "0.5");
    Servergrid.SetCell(ServerCol::Protocol, Row, Protocol);
}

template <typename F>
void Step(const char* Name, F&& Action) {
    const auto Start = std::chrono::steady_clock::now();
    Action();
    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    std::printf("%-28s %9.3f s\n", Name, Seconds);
    std::fflush(stdout);
}

// The steps every edit and every save of the case takes: the run checks, the build, the text
// of the saved file; and reading that file back.
void CheckBuildSave(const TStringTable& Custgrid, const TStringTable& Servergrid) {
    std::string Refusal;
    Step("run checks", [&] { Refusal = RunRefusal(Custgrid, Servergrid, Point); });
    if (!Refusal.empty()) std::printf("refused: %s\n", Refusal.c_str());
    TSim Sim;
    Step("build", [&] { BuildModel(Sim, Custgrid, Servergrid, 3, Point); });
    std::string Text;
    Step("save text", [&] { Text = CaseFileText(Sim, TCaseDocumentData{}); });
    std::printf("%zu classes, %zu servers, %zu bytes saved\n", Sim.Classes.size(),
                Sim.Servers.size(), Text.size());
    // Open: the saved text read back into tables.
    char Path[] = "/tmp/large-case-XXXXXX";
    const int Fd = ::mkstemp(Path);
    if (Fd < 0 || ::write(Fd, Text.data(), Text.size()) != static_cast<ssize_t>(Text.size()))
        return;
    ::close(Fd);
    TStringTable Classes = NewCustTable();
    TStringTable Servers = NewServerTable();
    Step("open", [&] { ReadCaseFile(Path, Classes, Servers, Point); });
    ::unlink(Path);
}

void ManyClasses(int Count) {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    for (int I = 0; I < Count; ++I) AddClass(Custgrid, LetterOf(I), "1000");
    AddLine(Servergrid, 1, LetterOf(0), "1");
    CheckBuildSave(Custgrid, Servergrid);
}

void ManyServers(int Count) {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    AddClass(Custgrid, "A", "1");
    for (int I = 1; I <= Count; ++I) AddLine(Servergrid, I, "A", "1000");
    CheckBuildSave(Custgrid, Servergrid);
}

void ManyLines(int Count, double Jobs, bool ClassFirst) {
    // Arrivals at 0.9 per time unit spread over the classes, one server at rate 1: the server
    // is busy nine tenths of the time and a queue forms now and then.
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    const std::string Mean = std::to_string(Count / 0.9);
    for (int I = 0; I < Count; ++I) {
        AddClass(Custgrid, LetterOf(I), Mean);
        AddLine(Servergrid, 1, LetterOf(I), "1", ClassFirst ? "Class first" : "Time first");
    }
    TSim Sim;
    Sim.FixedSeed = 42;
    Step("build", [&] { BuildModel(Sim, Custgrid, Servergrid, 3, Point); });
    Step("run", [&] { Sim.Run(Jobs / 0.9); });
    std::printf("%zu finished jobs, %s\n", Sim.DoneQueue.Count(),
                ClassFirst ? "Class first" : "Time first");
}

int Arg(int Argc, char** Argv, int Index, int Default) {
    return Argc > Index ? std::atoi(Argv[Index]) : Default;
}

}  // namespace

int main(int Argc, char** Argv) {
    const std::string_view Case = Argc > 1 ? Argv[1] : "";
    if (Case == "classes") {
        ManyClasses(Arg(Argc, Argv, 2, 100000));
    } else if (Case == "servers") {
        ManyServers(Arg(Argc, Argv, 2, 100000));
    } else if (Case == "lines") {
        const bool ClassFirst = Argc > 4 && std::string_view(Argv[4]) == "class-first";
        ManyLines(Arg(Argc, Argv, 2, 1000), Argc > 3 ? std::atof(Argv[3]) : 1e6, ClassFirst);
    } else {
        std::fprintf(stderr,
                     "usage: large_cases_bench classes [N] | servers [N] | lines [N] [JOBS] "
                     "[class-first]\n");
        return 2;
    }
    return 0;
}
