/*
 * Keeps one status line up to date in place, using carriage returns instead of new lines. Update
 * and Step decide whether a write is due, Write pads and prints, and Finish blanks what is left,
 * also from the destructor. The number helpers make text for such a line.
 */
#include "cli/ProgressLine.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr auto ShowAfter = std::chrono::seconds(1);
constexpr auto Interval = std::chrono::milliseconds(250);
}  // namespace

std::string ProgressNumber(double Value) {
    if (std::isnan(Value)) return "not a number";
    if (std::isinf(Value)) return Value > 0 ? "infinity" : "minus infinity";
    char Buffer[64];
    const double Size = std::fabs(Value);
    // Six significant digits would turn 12345678 into 1.23457e+07; up to 10^15 the whole number
    // still reads better and is exact.
    std::snprintf(Buffer, sizeof Buffer, Size >= 1e6 && Size < 1e15 ? "%.0f" : "%.6g", Value);
    return Buffer;
}

std::string SimulatedTimeText(double SimTime, double RunLength) {
    return "simulated time " + ProgressNumber(SimTime) + " of " + ProgressNumber(RunLength);
}

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

TProgressLine::TProgressLine(std::ostream& Err, bool Enabled) : FErr(Err), FEnabled(Enabled) {}

TProgressLine::~TProgressLine() { Finish(); }

void TProgressLine::Update(double Fraction, const std::string& Text) {
    if (!FEnabled) return;
    const auto Now = TClock::now();
    if (Now - FStart < ShowAfter || Now - FLastWrite < Interval) return;
    FLastWrite = Now;
    // The cast cuts rather than rounds, so 0.999 shows as 99%, and 100% appears only once the
    // fraction reaches 1.
    const int Percent = static_cast<int>(std::clamp(Fraction, 0.0, 1.0) * 100);
    Write(Text + " (" + std::to_string(Percent) + "%)");
}

void TProgressLine::Step(const std::string& Text) {
    if (!FEnabled || TClock::now() - FStart < ShowAfter) return;
    // Step skips the interval check but stamps the time, so the next Update leaves its text up for
    // at least 250 ms.
    FLastWrite = TClock::now();
    Write(Text);
}

void TProgressLine::Write(std::string Line) {
    Line = "waitline-run: " + Line;
    const std::size_t Length = Line.size();
    // Length leaves out the padding: after a line of 40 characters, one of 30 gets 10 blanks to
    // cover the old tail, and 30 is remembered.
    if (Length < FLastLength) Line += std::string(FLastLength - Length, ' ');
    FErr << '\r' << Line << std::flush;
    FLastLength = Length;
    FShown = true;
}

void TProgressLine::Finish() {
    if (!FShown) return;
    FErr << '\r' << std::string(FLastLength, ' ') << '\r' << std::flush;
    FShown = false;
}
