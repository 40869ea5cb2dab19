#include "results/DetailCsv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "results/ResultReport.h"

const char* const DetailCsvHeader = "job,class,arrival,wait,processed,start,process,end,warm_up";

namespace {

// Rows of a block: enough that a block's text (about 1.7 MB) makes few calls of the system's
// write and a worker's hand-over costs nothing beside its formatting.
constexpr std::size_t BlockRows = 1 << 14;
// Blocks given but not yet handed on, per worker: enough to keep every worker busy while one
// waits for its turn to hand on, few enough that the memory stays small.
constexpr std::size_t InFlightPerWorker = 2;
// Formatting a row takes about twice to three times what the run takes for its job; more
// workers than this would only wait for the run.
constexpr int MostWorkers = 4;

void Number(std::string& Text, double Value) {
    if (!std::isfinite(Value)) return;  // an empty cell reads as missing
    char Digits[32];
    const auto End = std::to_chars(Digits, Digits + sizeof Digits, Value).ptr;
    Text.append(Digits, End);
}

int DefaultWorkers() {
    // One core is the run's own; on a machine with one, the caller formats.
    const int Cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(Cores - 1, 0, MostWorkers);
}

}  // namespace

TDetailCsv::TDetailCsv(TOutput Output, int Workers)
    : FOutput(std::move(Output)), FWantedWorkers(Workers < 0 ? DefaultWorkers() : Workers) {
    FBlock.Rows.reserve(BlockRows);
    std::string Header(DetailCsvHeader);
    Header += '\n';
    Hand(Header);
}

TDetailCsv::~TDetailCsv() {
    {
        std::unique_lock<std::mutex> Hold(FLock);
        FChanged.wait(Hold, [&] { return FInFlight == 0; });
    }
    {
        const std::lock_guard<std::mutex> Hold(FLock);
        FClosing = true;
    }
    FChanged.notify_all();
    for (std::thread& Worker : FWorkers) Worker.join();
}

void TDetailCsv::Row(std::string_view Letter, const TJobDetailRow& Job, bool WarmUp) {
    // Rows of one class follow each other often; the others are looked up.
    if (!FLastLetter || *FLastLetter != Letter) {
        const auto Known = FLetterOf.find(Letter);
        if (Known != FLetterOf.end()) {
            FLastLetter = Known->second;
        } else {
            FLastLetter = &FLetters.emplace_back(Letter);
            FLetterOf.emplace(*FLastLetter, FLastLetter);
        }
    }
    FBlock.Rows.push_back(TPending{FLastLetter, Job, WarmUp});
    ++FRows;
    if (FBlock.Rows.size() >= BlockRows) Submit();
}

void TDetailCsv::Format(const TBlock& Block, std::string& Text) const {
    Text.clear();
    std::size_t Row = Block.FirstRow;
    for (const TPending& Pending : Block.Rows) {
        const TJobDetailRow& Job = Pending.Job;
        char Digits[24];
        const auto End = std::to_chars(Digits, Digits + sizeof Digits, ++Row).ptr;
        Text.append(Digits, End);
        Text += ',';
        // A case file may hold any text for a letter.
        const std::string& Letter = *Pending.Letter;
        if (Letter.find_first_of(",\"\r\n") == std::string::npos)
            Text += Letter;
        else
            Text += CsvField(Letter);
        Text += ',';
        Number(Text, Job.Arrival);
        Text += ',';
        Number(Text, Job.Wait);
        Text += Job.Processed ? ",true," : ",false,";
        Number(Text, Job.Arrival + Job.Wait);
        Text += ',';
        Number(Text, Job.Process);
        Text += ',';
        Number(Text, Job.Arrival + Job.Wait + Job.Process);
        Text += Pending.WarmUp ? ",true\n" : ",false\n";
    }
}

void TDetailCsv::Hand(std::string_view Text) {
    // Only one block is ever handed on at a time (see Work).
    if (FFailed || Text.empty()) return;
    if (!FOutput(Text)) FFailed = true;
}

void TDetailCsv::Submit() {
    if (FBlock.Rows.empty()) return;
    FBlock.FirstRow = FRows - FBlock.Rows.size();
    // A short list (most runs, every test) never starts a thread.
    if (FWantedWorkers > 0 && FWorkers.empty() && FBlock.Rows.size() >= BlockRows) {
        try {
            for (int i = 0; i < FWantedWorkers; ++i) FWorkers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // No thread to be had: the workers started so far will do, or the caller formats.
        }
        FWantedWorkers = 0;
    }
    if (FWorkers.empty()) {
        Format(FBlock, FText);
        Hand(FText);
        FBlock.Rows.clear();
        return;
    }
    {
        std::unique_lock<std::mutex> Hold(FLock);
        FChanged.wait(Hold, [&] { return FInFlight < InFlightPerWorker * FWorkers.size(); });
        FBlock.Index = FNextIndex++;
        ++FInFlight;
        FQueue.push_back(std::move(FBlock));
    }
    FChanged.notify_all();
    FBlock = TBlock{};
    FBlock.Rows.reserve(BlockRows);
}

void TDetailCsv::Work() {
    std::string Text;
    for (;;) {
        TBlock Block;
        {
            std::unique_lock<std::mutex> Hold(FLock);
            FChanged.wait(Hold, [&] { return FClosing || !FQueue.empty(); });
            if (FQueue.empty()) return;
            Block = std::move(FQueue.front());
            FQueue.pop_front();
        }
        Text.clear();
        if (!FFailed) {
            try {
                Format(Block, Text);
            } catch (...) {
                // Out of memory for the text: the list cannot be whole, and says so.
                Text.clear();
                FFailed = true;
            }
        }
        {
            std::unique_lock<std::mutex> Hold(FLock);
            FChanged.wait(Hold, [&] { return FNextToHand == Block.Index; });
        }
        // Its turn: no other block is handed on until this one is.
        Hand(Text);
        {
            const std::lock_guard<std::mutex> Hold(FLock);
            ++FNextToHand;
            --FInFlight;
        }
        FChanged.notify_all();
    }
}

void TDetailCsv::Flush() {
    Submit();
    if (FWorkers.empty()) return;
    std::unique_lock<std::mutex> Hold(FLock);
    FChanged.wait(Hold, [&] { return FInFlight == 0; });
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
