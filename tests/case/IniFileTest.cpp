#include <gtest/gtest.h>

#include "case/IniFile.h"

namespace {

TEST(IniDocument, SectionsInFileOrderNamesWithoutCase) {
    const auto Ini = TIniDocument::Parse(
        "[Zeta]\r\nQDist=Uniform\r\n[alpha]\nServerName=Desk\r\n[ZETA]\nMore=1\n");
    EXPECT_EQ(Ini.SectionNames(), (std::vector<std::string>{"Zeta", "alpha"}));
    EXPECT_EQ(Ini.ReadString("zeta", "Qdist", "-"), "Uniform");
    EXPECT_EQ(Ini.ReadString("ALPHA", "Servername", "-"), "Desk");
    EXPECT_EQ(Ini.ReadInteger("Zeta", "more", 0), 1);  // a repeated section is the same one
}

TEST(IniDocument, ValuesAndDefaults) {
    const auto Ini = TIniDocument::Parse(
        "stray=before any section\r\n[S]\r\nA=0x1f\r\nB=\r\nC=12abc\r\n  D = 2.5 \r\n"
        "E=2,5\r\nF=first\r\nF=second\r\nloose line\r\n;G=comment\r\nH=a=b\r\nI=$1F\r\n");
    EXPECT_EQ(Ini.ReadInteger("S", "A", 0), 31);
    EXPECT_EQ(Ini.ReadInteger("S", "B", 4), 4);
    EXPECT_EQ(Ini.ReadInteger("S", "C", 4), 4);
    EXPECT_EQ(Ini.ReadInteger("S", "I", 4), 4);  // hexadecimal only after "0x"
    EXPECT_EQ(Ini.ReadInteger("S", "missing", 4), 4);
    EXPECT_DOUBLE_EQ(Ini.ReadFloat("S", "D", 1, {}), 2.5);
    EXPECT_DOUBLE_EQ(Ini.ReadFloat("S", "E", 1, {}), 2.5);  // a decimal comma, any settings
    EXPECT_DOUBLE_EQ(Ini.ReadFloat("S", "B", 1, {}), 1);
    EXPECT_EQ(Ini.ReadString("S", "B", "x"), "");
    EXPECT_EQ(Ini.ReadString("S", "D", "x"), "2.5 ");  // the blanks around "=" separate
    EXPECT_EQ(Ini.ReadString("S", "F", "x"), "first");
    EXPECT_FALSE(Ini.HasKey("S", "G"));
    EXPECT_EQ(Ini.ReadString("S", "H", "x"), "a=b");
    EXPECT_EQ(Ini.SectionNames().size(), 1u);
}

// Blanks around a key never count; those after "=" belong to the separator only where there are
// blanks before it too, since a value written "key= text" means its leading blank.
TEST(IniDocument, BlanksOnBothSidesOfTheEqualsSignBelongToTheSeparator) {
    const struct {
        const char* Line;
        const char* Value;  // of the key "K"
    } Cases[] = {
        {"K = Exponential", "Exponential"},
        {"K\t=\tExponential", "Exponential"},
        {"  K  =   Exponential", "Exponential"},
        {"K= Server 1", " Server 1"},
        {"K =Desk", "Desk"},
        {"K = ", ""},
        {"K =  two  ", "two  "},
    };
    for (const auto& Case : Cases) {
        const auto Ini = TIniDocument::Parse(std::string("[S]\n") + Case.Line + "\n");
        EXPECT_EQ(Ini.ReadString("S", "K", "*"), Case.Value) << Case.Line;
    }
}

TEST(IniDocument, ByteOrderMarkDoesNotHideTheFirstSection) {
    const auto Ini = TIniDocument::Parse("\xEF\xBB\xBF[Class A]\r\nClass=A\r\n");
    EXPECT_EQ(Ini.SectionNames(), (std::vector<std::string>{"Class A"}));
    EXPECT_EQ(Ini.ReadString("Class A", "Class", "*"), "A");
}

TEST(IniDocument, WritesInOrderWithCrLf) {
    TIniDocument Ini;
    Ini.WriteString("B", "Key", "v");
    Ini.WriteFloat("B", "Real", 0.25);
    Ini.WriteInteger("A", "Whole", -3);
    Ini.WriteString("b", "KEY", "w");  // replaces in place
    EXPECT_EQ(Ini.Text(), "[B]\r\nKey=w\r\nReal=0.25\r\n[A]\r\nWhole=-3\r\n");
}

}  // namespace
