#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/FormatSettings.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/QtPrompts.h"

namespace {

TEST(QtFileFilter, PairsBecomeQtFilters) {
    struct Case {
        const char* In;
        const char* Out;
    } Cases[] = {
        {"Simulation Case(*.sim)|*.sim|All Cases(*.*)|*.*",
         "Simulation Case(*.sim);;All Cases(*.*)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"", ""},
    };
    for (const auto& C : Cases) EXPECT_EQ(QtFileFilter(C.In).toStdString(), C.Out) << C.In;
}

class TRecordingPrompts final : public IPrompts {
public:
    std::vector<std::string> Errors;
    void Message(const std::string&) override {}
    void Error(const std::string& Text) override { Errors.push_back(Text); }
    TAnswer Confirm(const std::string&, TButtons) override { return TAnswer::Cancel; }
    std::optional<std::string> OpenFile(const TFileDialogRequest&) override { return {}; }
    std::optional<std::string> SaveFile(const TFileDialogRequest&) override { return {}; }
    void Beep() override {}
};

TEST(Guarded, ShowsTheMessageOfARaisedErrorAndStops) {
    TRecordingPrompts Recorder;
    IPrompts* Old = SetPrompts(&Recorder);
    bool After = false;
    EXPECT_FALSE(Guarded([&] {
        StrToFloat("abc");
        After = true;
    }));
    EXPECT_FALSE(Guarded([] { throw std::out_of_range("Grid index out of range: row 9"); }));
    EXPECT_TRUE(Guarded([] {}));
    SetPrompts(Old);
    EXPECT_FALSE(After);
    ASSERT_EQ(Recorder.Errors.size(), 2u);
    EXPECT_EQ(Recorder.Errors[0], "'abc' is not a valid floating point value");
    EXPECT_EQ(Recorder.Errors[1], "Grid index out of range: row 9");
}

}  // namespace
