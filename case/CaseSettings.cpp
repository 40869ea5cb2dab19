/*
 * Changes single values in the text of a case file before that text is read as a case.
 * ParseCaseSetting splits a setting at its punctuation and knows nothing of sections or keys;
 * ApplyCaseSettings checks it against the sections present and the key tables here, then writes it
 * into a parsed copy of the text. Settings work on the same copy one after another, so a later one
 * sees what an earlier one wrote. A refusal leaves by exception, so the caller gets either the
 * text with all settings applied or none.
 */
#include "case/CaseSettings.h"

#include <stdexcept>

#include "case/CaseFile.h"
#include "case/IniFile.h"
#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"

namespace {

enum class TValueKind { Text, Real, Whole };

struct TKeyKind {
    const char* Key;
    TValueKind Kind;
    bool OfServer = false;  // belongs to the server, not to one line
};

// The keys the reader takes from each kind of section, as the file writes them.
const TKeyKind ClassKeys[] = {{"Class", TValueKind::Text},
                              {"Classname", TValueKind::Text},
                              {"QDist", TValueKind::Text},
                              {"QDistCV", TValueKind::Real},
                              {"MeanInterArrivalTime", TValueKind::Real},
                              {"GiveUpCost", TValueKind::Real},
                              {"JobProfit", TValueKind::Real},
                              {"WaitCostRate", TValueKind::Real},
                              {"MaxWait", TValueKind::Real},
                              {"PatienceDist", TValueKind::Text},
                              {"Profile", TValueKind::Text}};
// The last three are marked as the server's own, so ApplyCaseSettings writes them to all sections
// with the same ServerNbr. The other keys change in the named section alone.
const TKeyKind ServerKeys[] = {
    {"ServerNbr", TValueKind::Whole},      {"ServerName", TValueKind::Text},
    {"Class", TValueKind::Text},           {"SelectionProtocol", TValueKind::Whole},
    {"ProcessDist", TValueKind::Text},     {"ProcessCV", TValueKind::Real},
    {"MeanProcessTime", TValueKind::Real}, {"CostRate", TValueKind::Real},
    {"Shifts", TValueKind::Text, true},    {"Agents", TValueKind::Whole, true},
    {"AtClosing", TValueKind::Text, true}};
// RunTime, Seed, Replications and WarmUp are Text because the case data holds them as typed; they
// pass here without a number check.
const TKeyKind GeneralKeys[] = {{"Description", TValueKind::Text},  {"RunTime", TValueKind::Text},
                                {"Timeunits", TValueKind::Whole},   {"Seed", TValueKind::Text},
                                {"Replications", TValueKind::Text}, {"WarmUp", TValueKind::Text}};

// Only Name is put in capitals, so Prefix must be given in capitals already.
bool HasPrefix(std::string_view Name, std::string_view Prefix) {
    return Name.size() >= Prefix.size() && AsciiUpper(Name.substr(0, Prefix.size())) == Prefix;
}

// Names collects the keys passed on the way. It is the full list only when nothing matched, which
// is when the refusal needs it.
template <std::size_t N>
const TKeyKind* FindKey(const TKeyKind (&Keys)[N], std::string_view Key, std::string& Names) {
    for (const TKeyKind& Entry : Keys) {
        Names += std::string(Names.empty() ? "" : ", ") + Entry.Key;
        if (SameTextAscii(Entry.Key, Key)) return &Entry;
    }
    return nullptr;
}

// Callers go on to use the key pointer right after a failed check, so this must never return.
[[noreturn]] void Refuse(const TCaseSetting& Setting, const std::string& Why) {
    throw std::invalid_argument("--set '" + Setting.Text + "': " + Why);
}

}  // namespace

TCaseSetting ParseCaseSetting(std::string_view Text) {
    TCaseSetting Setting;
    Setting.Text = std::string(Text);
    const std::size_t Equals = Text.find('=');
    // Searching backwards from the equals sign keeps points in the value out of it: "Class
    // A.MaxWait=2.5" splits at the point before MaxWait. A section name may itself contain points,
    // a key may not.
    const std::size_t Dot =
        Equals == std::string_view::npos ? std::string_view::npos : Text.rfind('.', Equals);
    // Besides a missing sign, an empty section (".Seed=1") and an empty key ("General.=1") are
    // refused. An empty value passes, and so does one with further equals signs.
    if (Dot == std::string_view::npos || Dot == 0 || Dot + 1 == Equals)
        throw std::invalid_argument("'" + Setting.Text +
                                    "' is not a setting of the form SECTION.KEY=VALUE, such as "
                                    "'Server  1A.Agents=9'");
    Setting.Section = std::string(Text.substr(0, Dot));
    Setting.Key = std::string(Text.substr(Dot + 1, Equals - Dot - 1));
    Setting.Value = std::string(Text.substr(Equals + 1));
    return Setting;
}

std::string ApplyCaseSettings(std::string_view FileText,
                              const std::vector<TCaseSetting>& Settings) {
    TIniDocument Ini = TIniDocument::Parse(FileText);
    for (const TCaseSetting& Setting : Settings) {
        std::string Section;
        std::string Sections;
        for (const std::string& Name : Ini.SectionNames()) {
            Sections += std::string(Sections.empty() ? "" : ", ") + "'" + Name + "'";
            // Takes over the file's own spelling of the name, which the lookups and writes below
            // then use.
            if (SameTextAscii(Name, Setting.Section)) Section = Name;
        }
        if (Section.empty())
            Refuse(Setting, "the case has no section '" + Setting.Section + "'; its sections are " +
                                Sections + ".");
        std::string Names;
        const TKeyKind* Key =
            HasPrefix(Section, "CLASS")         ? FindKey(ClassKeys, Setting.Key, Names)
            : HasPrefix(Section, "SERVER")      ? FindKey(ServerKeys, Setting.Key, Names)
            : SameTextAscii(Section, "General") ? FindKey(GeneralKeys, Setting.Key, Names)
                                                : nullptr;
        // Names is still empty only when the section's kind has no key table; otherwise the search
        // filled it, and the message can list the keys.
        if (!Key)
            Refuse(Setting, Names.empty()
                                ? "the section '" + Section + "' is not read as part of the case."
                                : "'" + Setting.Key + "' is not a key of the section '" + Section +
                                      "'; its keys are " + Names + ".");
        int Whole = 0;
        double Real = 0;
        // The parsed numbers serve only as a check. What goes into the file is the text as given.
        if (Key->Kind == TValueKind::Whole && !TryStrToIntOrHex(Setting.Value, Whole))
            Refuse(Setting, std::string(Key->Key) + " takes a whole number, such as 9.");
        // Fresh format settings, not the shared FormatSettings, keep the check independent of
        // changes made to those.
        if (Key->Kind == TValueKind::Real && !TryStrToFloat(Setting.Value, Real, TFormatSettings{}))
            Refuse(Setting, std::string(Key->Key) + " takes a number, such as 2.5.");
        // Encoding keeps a value with line breaks on one line of the file; unencoded, its second
        // line would be parsed as a line of its own.
        const std::string Value =
            Key->Kind == TValueKind::Text ? EncodeIniText(Setting.Value) : Setting.Value;
        if (!Key->OfServer) {
            Ini.WriteString(Section, Key->Key, Value);
            continue;
        }
        // The server is found by its number, not by the section's name. With "Server  1A" and
        // "Server  1B" both holding ServerNbr=1, "Server  1A.Agents=9" writes 9 into both and
        // leaves a section with ServerNbr=2 alone. A section without the key counts as "0".
        const std::string Number = Ini.ReadString(Section, "ServerNbr", "0");
        for (const std::string& Name : Ini.SectionNames())
            if (HasPrefix(Name, "SERVER") && Ini.ReadString(Name, "ServerNbr", "0") == Number)
                Ini.WriteString(Name, Key->Key, Value);
    }
    return Ini.Text();
}
