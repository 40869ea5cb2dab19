// The detail job list as data for other programs: one header, then one row per finished job in
// order of arrival, every time in the case's time unit as a number in full (never a clock text,
// never regional separators), and a column that says whether the job arrived in the warm-up.
// The totals and averages belong to the report, not to these rows.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "results/JobDetails.h"

// "job,class,arrival,wait,processed,start,process,end,warm_up"
extern const char* const DetailCsvHeader;
// About what a row takes in the file, for the guard against a file that cannot fit its disk
// (measured: 80-120 bytes with the times in full).
inline constexpr double DetailCsvBytesPerJob = 100;

// Formats rows into a buffer and hands it on in large pieces, so that a list of millions of
// jobs can go to a file as the run makes it, without being held as text.
class TDetailCsv {
public:
    // Takes the next bytes; false when they could not be written (nothing more is handed on).
    using TOutput = std::function<bool(std::string_view)>;
    // Writes the header first.
    explicit TDetailCsv(TOutput Output);
    TDetailCsv(const TDetailCsv&) = delete;
    TDetailCsv& operator=(const TDetailCsv&) = delete;
    // The next job's row; its number is its place in the list.
    void Row(std::string_view Letter, const TJobDetailRow& Job, bool WarmUp);
    // Hands on what is buffered; call once the last row is written.
    void Flush();
    std::size_t Rows() const { return FRows; }
    // The output refused bytes: the list is incomplete.
    bool Failed() const { return FFailed; }

private:
    void Number(double Value);
    TOutput FOutput;
    std::string FBuffer;
    std::size_t FRows = 0;
    bool FFailed = false;
};

// The whole list as rows of TDetailCsv.
void WriteDetailsCsv(std::ostream& Out, const TJobDetailList& Details);
