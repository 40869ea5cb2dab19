#include "platform/Messages.h"

#include <atomic>

namespace {

// Read from worker threads too (a run's refusal is written there), set once at start-up.
std::atomic<TTranslator> Installed{nullptr};

}  // namespace

std::string Tr(const char* Context, const char* English) {
    const TTranslator Translator = Installed.load(std::memory_order_acquire);
    // An empty text (a blank caption cell) is no message: it stays empty in every language.
    return Translator && *English ? Translator(Context, English) : std::string(English);
}

TTranslator SetTranslator(TTranslator Translator) {
    return Installed.exchange(Translator, std::memory_order_acq_rel);
}

std::string TrArgs(std::string Text, std::initializer_list<std::string> Args) {
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '%' && i + 1 < Text.size() && Text[i + 1] >= '1' && Text[i + 1] <= '9') {
            const std::size_t Index = static_cast<std::size_t>(Text[i + 1] - '1');
            if (Index < Args.size()) {
                Out += *(Args.begin() + Index);
                ++i;
                continue;
            }
        }
        Out += Text[i];
    }
    return Out;
}
