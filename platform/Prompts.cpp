/*
 * Keeps one pointer to the prompts in use, which is never null because SetPrompts puts the silent
 * object in place of nullptr.
 */
#include "platform/Prompts.h"

namespace {

class TSilentPrompts final : public IPrompts {
public:
    void Message(const std::string&) override {}
    void Error(const std::string&) override {}
    TAnswer Confirm(const std::string&, TButtons) override { return TAnswer::Cancel; }
    std::optional<std::string> OpenFile(const TFileDialogRequest&) override { return {}; }
    std::optional<std::string> SaveFile(const TFileDialogRequest&) override { return {}; }
    void Beep() override {}
};

TSilentPrompts Silent;
IPrompts* Installed = &Silent;

}  // namespace

IPrompts& Prompts() { return *Installed; }

IPrompts* SetPrompts(IPrompts* NewPrompts) {
    // The silent object is reported as nullptr, so passing the result back to SetPrompts restores
    // the earlier state.
    IPrompts* Old = Installed == &Silent ? nullptr : Installed;
    Installed = NewPrompts ? NewPrompts : &Silent;
    return Old;
}
