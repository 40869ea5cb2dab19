// The seam the core's texts pass through: places filled in the order a translation puts them,
// and the English itself when no translator is installed.
#include <gtest/gtest.h>

#include "platform/Messages.h"

namespace {

std::string Reversed(const char*, const char* English) {
    return std::string(English).rfind("%1 of %2", 0) == 0 ? "%2 hat %1" : English;
}

}  // namespace

TEST(Messages, PlacesAreFilledWhereverTheTextPutsThem) {
    struct TCase {
        const char* Text;
        std::initializer_list<std::string> Args;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"%1 of %2", {"3", "7"}, "3 of 7"},
        {"%2 hat %1", {"3", "7"}, "7 hat 3"},
        {"%1, %1 and %3", {"a", "b", "c"}, "a, a and c"},
        // A place without an argument, a lone percent sign and a percent after a number stay.
        {"%1 and %2", {"only"}, "only and %2"},
        {"Waiting time %1%", {"90"}, "Waiting time 90%"},
        {"95% half-width, 100%", {}, "95% half-width, 100%"},
        {"%0 %a %", {"x"}, "%0 %a %"},
        // An argument is put in as it is, never read for places of its own.
        {"%1 %2", {"%2", "b"}, "%2 b"},
        {"", {"x"}, ""},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(TrArgs(Case.Text, Case.Args), Case.Expected) << Case.Text;
}

TEST(Messages, WithoutATranslatorTheEnglishIsShownAndATranslatorReordersIt) {
    ASSERT_EQ(SetTranslator(nullptr), nullptr);
    EXPECT_EQ(TrArgs(Tr("Results", "%1 of %2"), {"3", "7"}), "3 of 7");
    SetTranslator(Reversed);
    EXPECT_EQ(TrArgs(Tr("Results", "%1 of %2"), {"3", "7"}), "7 hat 3");
    // An empty caption cell stays empty in every language.
    EXPECT_EQ(Tr("Results", ""), "");
    EXPECT_EQ(SetTranslator(nullptr), Reversed);
    EXPECT_EQ(Tr("Results", "%1 of %2"), "%1 of %2");
    // A table's mark gives its text back untouched for the table to keep.
    static_assert(TrNoop("Case", "Class")[0] == 'C');
}
