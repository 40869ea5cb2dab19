// A small INI document kept in memory: sections in file order, keys in the order written, names
// matched without regard to case (ASCII letters), lines ended with CR LF when written.
// We keep our own instead of a settings library because the case file needs exactly this order
// and plain values.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FormatSettings.h"

class TIniDocument {
public:
    TIniDocument() = default;
    // Reads any bytes: a UTF-8 byte order mark at the start is passed over; lines end with LF,
    // CR LF or CR; "[name]" opens a section (the name runs
    // to the last "]" of the line); "key=value" gives a value (blanks around the key are
    // dropped, the value is kept exactly); every other line is ignored, as are values before
    // the first section. A section that appears twice is one section; of two equal keys in a
    // section the first counts.
    static TIniDocument Parse(std::string_view Bytes);
    // The whole document, every line ended with CR LF.
    std::string Text() const;

    std::vector<std::string> SectionNames() const;
    bool HasKey(std::string_view Section, std::string_view Key) const;

    // Missing keys give the default.
    std::string ReadString(std::string_view Section, std::string_view Key,
                           std::string_view Default) const;
    // Missing, empty or not a whole number (decimal, or hexadecimal after "0x") gives the default.
    int ReadInteger(std::string_view Section, std::string_view Key, int Default) const;
    // Missing, empty or not a number gives the default. The point and the comma are accepted as
    // decimal separator whatever the regional settings, and so is the regional separator: files
    // never hold thousands separators, so a comma can only be a decimal comma, and a file then
    // opens the same everywhere.
    double ReadFloat(std::string_view Section, std::string_view Key, double Default,
                     const TFormatSettings& Settings = FormatSettings) const;

    // A write replaces the key's value in place, or appends the key (and the section) at the end.
    void WriteString(std::string_view Section, std::string_view Key, std::string_view Value);
    void WriteInteger(std::string_view Section, std::string_view Key, int Value);
    // Always with a point, so that the file reads the same under any regional settings.
    void WriteFloat(std::string_view Section, std::string_view Key, double Value);

private:
    struct TKey {
        std::string Name;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TKey> Keys;
        std::unordered_map<std::string, std::size_t> Index;  // upper-cased key name -> Keys index
    };
    const std::string* Find(std::string_view Section, std::string_view Key) const;
    TSection& SectionFor(std::string_view Section);

    std::vector<TSection> FSections;
    std::unordered_map<std::string, std::size_t> FIndex;  // upper-cased name -> FSections index
};
