// A progress line on stderr for long runs: shown only when stderr is a terminal and only once a
// run has taken more than about a second, rewritten in place, and wiped when the run ends.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

class TProgressLine {
public:
    TProgressLine(std::ostream& Err, bool Enabled);
    ~TProgressLine();
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    bool Enabled() const { return FEnabled; }
    // Fraction done, 0 to 1; Text says of what ("simulated time", "replications 3 of 20").
    // Cheap to call often: it writes at most a few times a second.
    void Update(double Fraction, const std::string& Text);
    // A step without a fraction ("computing the result tables"), written at once if the run
    // has already taken long enough to show a line.
    void Step(const std::string& Text);
    // Wipes the line if it was ever written.
    void Finish();

private:
    void Write(std::string Line);
    using TClock = std::chrono::steady_clock;
    std::ostream& FErr;
    bool FEnabled;
    bool FShown = false;
    TClock::time_point FStart = TClock::now();
    TClock::time_point FLastWrite{};
    std::size_t FLastLength = 0;
};

// A number for the progress line: at most six significant digits, no exponent below 10^15
// (long runs show their whole time units), and "infinity" for an endless run length.
std::string ProgressNumber(double Value);

// "simulated time T of L" for a single run's progress line.
std::string SimulatedTimeText(double SimTime, double RunLength);

// Whether the program's stderr is a terminal.
bool StderrIsTerminal();
