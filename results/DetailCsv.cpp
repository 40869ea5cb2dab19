#include "results/DetailCsv.h"

#include <charconv>
#include <cmath>

#include "results/ResultReport.h"

const char* const DetailCsvHeader = "job,class,arrival,wait,processed,start,process,end,warm_up";

namespace {

// Enough rows at a time that the system's write is called rarely.
constexpr std::size_t FlushAt = 1 << 16;

}  // namespace

TDetailCsv::TDetailCsv(TOutput Output) : FOutput(std::move(Output)) {
    FBuffer.reserve(FlushAt + 512);
    FBuffer += DetailCsvHeader;
    FBuffer += '\n';
}

void TDetailCsv::Number(double Value) {
    if (!std::isfinite(Value)) return;  // an empty cell reads as missing
    char Text[32];
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    FBuffer.append(Text, End);
}

void TDetailCsv::Row(std::string_view Letter, const TJobDetailRow& Job, bool WarmUp) {
    char Text[24];
    const auto End = std::to_chars(Text, Text + sizeof Text, ++FRows).ptr;
    FBuffer.append(Text, End);
    FBuffer += ',';
    // A case file may hold any text for a letter.
    if (Letter.find_first_of(",\"\r\n") == std::string_view::npos)
        FBuffer += Letter;
    else
        FBuffer += CsvField(std::string(Letter));
    FBuffer += ',';
    Number(Job.Arrival);
    FBuffer += ',';
    Number(Job.Wait);
    FBuffer += Job.Processed ? ",true," : ",false,";
    Number(Job.Arrival + Job.Wait);
    FBuffer += ',';
    Number(Job.Process);
    FBuffer += ',';
    Number(Job.Arrival + Job.Wait + Job.Process);
    FBuffer += WarmUp ? ",true\n" : ",false\n";
    if (FBuffer.size() >= FlushAt) Flush();
}

void TDetailCsv::Flush() {
    if (FBuffer.empty()) return;
    if (!FFailed) FFailed = !FOutput(FBuffer);
    FBuffer.clear();
}

void WriteDetailsCsv(std::ostream& Out, const TJobDetailList& Details) {
    TDetailCsv Csv([&](std::string_view Bytes) {
        return static_cast<bool>(
            Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size())));
    });
    Details.ForEachRow([&](std::string_view Letter, const TJobDetailRow& Job, bool WarmUp) {
        Csv.Row(Letter, Job, WarmUp);
    });
    Csv.Flush();
}
