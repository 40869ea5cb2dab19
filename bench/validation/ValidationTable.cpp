// Writes the theory-versus-simulation tables of docs/validation.md to stdout (Markdown):
// the validation cases with the seed the tests use, and how often the 95% intervals hold the
// theory over many seeds, which shows whether the intervals are honest.
// Usage: validation_table [seeds-for-coverage]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "tests/validation/ValidationCases.h"

namespace {

constexpr std::uint64_t TestSeed = 4;  // the seed of tests/validation

}  // namespace

int main(int Argc, char** Argv) {
    // atoi returns 0 for text that is not a number, which skips the coverage part just as an
    // explicit 0 does.
    const int CoverageSeeds = Argc > 1 ? std::atoi(Argv[1]) : 40;
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one
    // thread.
    const int Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<TValidationCase> Cases = ValidationCases();

    std::printf(
        "| case | quantity | theory | simulated (95%% CI) | replications x run length | jobs "
        "measured: arrived in | holds |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    // rfind with position 0 tests for a prefix: quantities starting with "table:" are reported
    // over the whole run, the others over the case's window as a half-open interval. The temporary
    // strings behind c_str() live until printf returns.
    for (const TValidationCase& Case : Cases)
        for (const TValidationResult& R : RunValidationCase(Case, TestSeed, Threads))
            std::printf("| %s | %s | %.4f | %.4f ± %.4f | %d x %.0f | %s | %s |\n", R.Case.c_str(),
                        R.Quantity.c_str(), R.Theory, R.Simulated.Mean, R.Simulated.HalfWidth,
                        Case.Replications, Case.RunLength,
                        R.Quantity.rfind("table:", 0) == 0
                            ? "the whole run"
                            : ("[" + std::to_string(static_cast<long>(Case.Window.From)) + ", " +
                               std::to_string(static_cast<long>(Case.Window.To)) + ")")
                                  .c_str(),
                        R.Covered() ? "yes" : "**no**");

    std::printf("\nTheory used:\n\n");
    for (const TValidationCase& Case : Cases)
        std::printf("- %s: %s\n", Case.Name.c_str(), Case.Formula.c_str());

    if (CoverageSeeds <= 0) return 0;
    // Held counts the hits per case and quantity but iterates in sorted order, so Order remembers
    // the keys as first seen and the table's rows follow the order of the cases.
    std::map<std::pair<std::string, std::string>, int> Held;
    std::vector<std::pair<std::string, std::string>> Order;
    int Total = 0;
    int TotalHeld = 0;
    // Seeds start at 1001, so none of them repeats TestSeed.
    for (int Seed = 1; Seed <= CoverageSeeds; ++Seed)
        for (const TValidationCase& Case : Cases)
            for (const TValidationResult& R :
                 RunValidationCase(Case, 1000 + static_cast<std::uint64_t>(Seed), Threads)) {
                const auto Key = std::make_pair(R.Case, R.Quantity);
                // This check has to come before the next line, whose operator[] creates the entry;
                // the other way round, Order would stay empty and no rows would be printed.
                if (!Held.count(Key)) Order.push_back(Key);
                // Covered() adds 1 or 0, so a key that never holds still gets an entry and a row.
                Held[Key] += R.Covered();
                ++Total;
                TotalHeld += R.Covered();
            }
    std::printf(
        "\nCoverage over %d further seeds (1001 to %d): how often the 95%% interval held "
        "the theoretical value.\n\n",
        CoverageSeeds, 1000 + CoverageSeeds);
    std::printf("| case | quantity | intervals holding the theory |\n|---|---|---|\n");
    // The denominator relies on each case and quantity pair turning up once per seed.
    for (const auto& Key : Order)
        std::printf("| %s | %s | %d of %d |\n", Key.first.c_str(), Key.second.c_str(), Held[Key],
                    CoverageSeeds);
    // The 100.0 makes the division floating-point: 380 of 400 prints as 95.0%, about what honest
    // 95% intervals should reach.
    std::printf("| all | | %d of %d (%.1f%%) |\n", TotalHeld, Total, 100.0 * TotalHeld / Total);
    return 0;
}
