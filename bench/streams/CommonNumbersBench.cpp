// How well common random numbers hold between two cases:
//   common_numbers_bench FIRST.sim SECOND.sim [REPLICATIONS [SEED]]
// runs both cases with the same replication seeds (as --compare does) and prints the mean wait
// of each, the 95% half-width of their difference paired by replication and unpaired (the two
// cases' half-widths combined as if the studies were independent), the ratio of the two, and the
// correlation of the replications' mean waits. A ratio well below 1 is what makes a comparison
// worth running paired.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/CaseTables.h"
#include "results/GeneralSummary.h"
#include "session/Replications.h"

namespace {

std::vector<double> MeanWaits(const char* Path, int Count, std::uint64_t Seed) {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    const TCaseDocumentData Data = ReadCaseFile(Path, Custgrid, Servergrid, TFormatSettings{});
    TReplicationPlan Plan;
    Plan.Count = Count;
    Plan.Threads = 4;
    Plan.BaseSeed = Seed;
    Plan.RunLength = std::atof(Data.RunTime.c_str());
    auto Build = [&](TSim& Sim) {
        BuildModel(Sim, Custgrid, Servergrid, Data.Timeunits, TFormatSettings{});
    };
    // The general summary's "Avg waiting time", as --compare compares it.
    const auto Row =
        static_cast<std::size_t>(std::find(GeneralSummaryLabels.begin(), GeneralSummaryLabels.end(),
                                           std::string_view("Avg waiting time")) -
                                 GeneralSummaryLabels.begin());
    std::vector<double> Waits;
    for (const auto& Run : RunReplications(Plan, Build)) Waits.push_back(Run->General.at(Row));
    return Waits;
}

double Correlation(const std::vector<double>& X, const std::vector<double>& Y) {
    const double N = static_cast<double>(X.size());
    double MX = 0, MY = 0;
    for (std::size_t I = 0; I < X.size(); ++I) MX += X[I] / N, MY += Y[I] / N;
    double SXY = 0, SXX = 0, SYY = 0;
    for (std::size_t I = 0; I < X.size(); ++I) {
        SXY += (X[I] - MX) * (Y[I] - MY);
        SXX += (X[I] - MX) * (X[I] - MX);
        SYY += (Y[I] - MY) * (Y[I] - MY);
    }
    return SXY / std::sqrt(SXX * SYY);
}

}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 3) {
        std::fprintf(stderr,
                     "usage: common_numbers_bench FIRST.sim SECOND.sim [REPLICATIONS [SEED]]\n");
        return 1;
    }
    const int Count = Argc > 3 ? std::atoi(Argv[3]) : 20;
    const std::uint64_t Seed = Argc > 4 ? std::strtoull(Argv[4], nullptr, 10) : 12;
    const std::vector<double> First = MeanWaits(Argv[1], Count, Seed);
    const std::vector<double> Second = MeanWaits(Argv[2], Count, Seed);
    std::vector<double> Difference;
    for (std::size_t I = 0; I < First.size(); ++I) Difference.push_back(Second[I] - First[I]);
    const TMeanCI A = MeanWithCI(First), B = MeanWithCI(Second), D = MeanWithCI(Difference);
    const double Unpaired = std::hypot(A.HalfWidth, B.HalfWidth);
    std::printf("replications %d, seed %llu\n", Count, static_cast<unsigned long long>(Seed));
    std::printf("mean wait: first %.4f +/- %.4f, second %.4f +/- %.4f\n", A.Mean, A.HalfWidth,
                B.Mean, B.HalfWidth);
    std::printf("difference %.4f: paired half-width %.4f, unpaired %.4f\n", D.Mean, D.HalfWidth,
                Unpaired);
    std::printf("ratio paired/unpaired %.3f, correlation %.3f\n", D.HalfWidth / Unpaired,
                Correlation(First, Second));
    return 0;
}
