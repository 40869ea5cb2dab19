/*
 * Turns INI text into an ordered list of sections and keys, answers lookups on it and writes it
 * back as text. Parse and WriteString both get their section from SectionFor, which creates it at
 * its first mention; the typed readers go through Find and the typed writers through WriteString.
 * The vectors hold the order, and hash maps from upper-cased names to vector positions serve the
 * lookups. Those positions stay right because sections and keys are only appended, not removed or
 * reordered.
 */
#include "case/IniFile.h"

#include "engine/SimUnit.h"
#include "platform/AsciiText.h"

namespace {

std::string_view TrimBlanks(std::string_view Text) {
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
    return Text;
}

}  // namespace

TIniDocument TIniDocument::Parse(std::string_view Bytes) {
    TIniDocument Doc;
    // Points into Doc's section vector, which may move its elements when it grows. The pointer
    // stays valid because only the SectionFor call below adds sections, and its result replaces
    // the pointer at once.
    TSection* Current = nullptr;
    std::size_t Start = 0;
    // An editor may have saved the file with a UTF-8 byte order mark; it would hide the first
    // section.
    if (Bytes.substr(0, 3) == "\xEF\xBB\xBF") Start = 3;
    while (Start < Bytes.size()) {
        std::size_t End = Bytes.find_first_of("\r\n", Start);
        if (End == std::string_view::npos) End = Bytes.size();
        // Only the front is trimmed: a value keeps its blanks at the end.
        std::string_view Line = Bytes.substr(Start, End - Start);
        while (!Line.empty() && (Line.front() == ' ' || Line.front() == '\t'))
            Line.remove_prefix(1);
        Start = End;
        // CR LF is passed in one step, and a lone CR or LF by one of the two tests. Start moves
        // forward on each pass, so the loop ends.
        if (Start < Bytes.size() && Bytes[Start] == '\r') ++Start;
        if (Start < Bytes.size() && Bytes[Start] == '\n') ++Start;

        if (!Line.empty() && Line.front() == '[') {
            const std::size_t Close = Line.rfind(']');
            // A header without its bracket leaves Current alone, so the keys below it join the
            // section before it.
            if (Close == std::string_view::npos || Close == 0) continue;  // no closing bracket
            Current = &Doc.SectionFor(Line.substr(1, Close - 1));
            continue;
        }
        const std::size_t Equals = Line.find('=');
        // An empty line has no "=", so the condition is settled before front() could be called on
        // empty text.
        if (!Current || Equals == std::string_view::npos || Line.front() == ';') continue;
        const std::string_view Key = TrimBlanks(Line.substr(0, Equals));
        if (Key.empty()) continue;
        // "key = value", as Python's configparser and many editors write it: the blanks on both
        // sides of the "=" are the separator's. With none before it the value keeps its text,
        // so that "ServerName= Server 1" keeps the blank a server's default name begins with.
        std::string_view Value = Line.substr(Equals + 1);
        const auto Blank = [](char C) { return C == ' ' || C == '\t'; };
        if (Equals > 0 && Blank(Line[Equals - 1]))
            if (!Value.empty() && Blank(Value.front()))
                while (!Value.empty() && Blank(Value.front())) Value.remove_prefix(1);
        std::string Upper = AsciiUpper(Key);
        if (Current->Index.count(Upper)) continue;  // the first of two equal keys counts
        // The size before the push is the position the new key gets, so the index entry is made
        // first.
        Current->Index.emplace(std::move(Upper), Current->Keys.size());
        Current->Keys.push_back({std::string(Key), std::string(Value)});
    }
    return Doc;
}

// Lines that Parse ignored, comments among them, are not in the document and do not come back. No
// blank is written before the "=", so that Parse keeps a value's leading blanks, as in " Server
// 1".
std::string TIniDocument::Text() const {
    std::string Out;
    for (const TSection& Section : FSections) {
        Out += '[';
        Out += Section.Name;
        Out += "]\r\n";
        for (const TKey& Key : Section.Keys) {
            Out += Key.Name;
            Out += '=';
            Out += Key.Value;
            Out += "\r\n";
        }
    }
    return Out;
}

std::vector<std::string> TIniDocument::SectionNames() const {
    std::vector<std::string> Names;
    Names.reserve(FSections.size());
    for (const TSection& Section : FSections) Names.push_back(Section.Name);
    return Names;
}

// The pointer leads into the document and may dangle after a write, so the readers copy or convert
// the value at once. A key with an empty value is found; null means that the section or the key is
// missing.
const std::string* TIniDocument::Find(std::string_view Section, std::string_view Key) const {
    const auto S = FIndex.find(AsciiUpper(Section));
    if (S == FIndex.end()) return nullptr;
    const TSection& Found = FSections[S->second];
    const auto K = Found.Index.find(AsciiUpper(Key));
    return K == Found.Index.end() ? nullptr : &Found.Keys[K->second].Value;
}

bool TIniDocument::HasKey(std::string_view Section, std::string_view Key) const {
    return Find(Section, Key) != nullptr;
}

std::string TIniDocument::ReadString(std::string_view Section, std::string_view Key,
                                     std::string_view Default) const {
    const std::string* Value = Find(Section, Key);
    return Value ? *Value : std::string(Default);
}

int TIniDocument::ReadInteger(std::string_view Section, std::string_view Key, int Default) const {
    const std::string* Value = Find(Section, Key);
    int Result = 0;
    return Value && TryStrToIntOrHex(*Value, Result) ? Result : Default;
}

double TIniDocument::ReadFloat(std::string_view Section, std::string_view Key, double Default,
                               const TFormatSettings& Settings) const {
    const std::string* Value = Find(Section, Key);
    if (!Value) return Default;
    double Result = 0;
    static const TFormatSettings Comma{.DecimalSeparator = ","};
    // Comma is tried only on a text that Settings refused.
    if (TryStrToFloat(*Value, Result, Settings) || TryStrToFloat(*Value, Result, Comma))
        return Result;
    return Default;
}

// The first spelling of a name is the one kept and written. The reference holds until another
// section is added, as that may move the vector's elements.
TIniDocument::TSection& TIniDocument::SectionFor(std::string_view Section) {
    std::string Upper = AsciiUpper(Section);
    if (const auto Found = FIndex.find(Upper); Found != FIndex.end())
        return FSections[Found->second];
    FIndex.emplace(std::move(Upper), FSections.size());
    FSections.push_back({std::string(Section), {}, {}});
    return FSections.back();
}

void TIniDocument::WriteString(std::string_view Section, std::string_view Key,
                               std::string_view Value) {
    TSection& Target = SectionFor(Section);
    std::string Upper = AsciiUpper(Key);
    if (const auto Found = Target.Index.find(Upper); Found != Target.Index.end()) {
        // The key keeps its place and its first spelling: writing "WIDTH" over "Width" leaves
        // "Width" in the text.
        Target.Keys[Found->second].Value = std::string(Value);
        return;
    }
    Target.Index.emplace(std::move(Upper), Target.Keys.size());
    Target.Keys.push_back({std::string(Key), std::string(Value)});
}

void TIniDocument::WriteInteger(std::string_view Section, std::string_view Key, int Value) {
    WriteString(Section, Key, std::to_string(Value));
}

void TIniDocument::WriteFloat(std::string_view Section, std::string_view Key, double Value) {
    WriteString(Section, Key, FloatToStr(Value, TFormatSettings{}));
}
