#include "cli/LocaleSeparators.h"

#include <langinfo.h>
#include <locale.h>

#include <array>

namespace {

struct TKnownLocale {
    const char* Language;  // language_TERRITORY, or a language alone for every territory
    const char* Decimal;
    const char* Thousand;
};

// The separators of some common locales, as the desktop program takes them from the toolkit's
// locale data (the Unicode CLDR), so that a report of the batch runner reads as the window does:
// French groups with a narrow no-break space, Swedish and South African English with a
// no-break space, Swiss German with a right single quotation mark. Exact names come before
// language-wide entries.
#define NBSP "\u00a0"
#define NNBSP "\u202f"
constexpr std::array<TKnownLocale, 29> KnownLocales = {{
    // The C locale groups no digits.
    {"C", ".", ""},        {"POSIX", ".", ""},   {"de_CH", ".", "\u2019"}, {"de_AT", ",", NBSP},
    {"fr_CH", ",", NNBSP}, {"fr_CA", ",", NBSP}, {"it_CH", ".", "\u2019"}, {"en_ZA", ",", NBSP},
    {"pt_PT", ",", NBSP},  {"es_MX", ".", ","},  {"es_US", ".", ","},      {"en", ".", ","},
    {"ja", ".", ","},      {"zh", ".", ","},     {"de", ",", "."},         {"nl", ",", "."},
    {"it", ",", "."},      {"es", ",", "."},     {"pt", ",", "."},         {"da", ",", "."},
    {"fr", ",", NNBSP},    {"sv", ",", NBSP},    {"nb", ",", NBSP},        {"fi", ",", NBSP},
    {"pl", ",", NBSP},     {"ru", ",", NBSP},    {"cs", ",", NBSP},        {"uk", ",", NBSP},
    {"tr", ",", "."},
}};
#undef NBSP
#undef NNBSP

// "de_DE.UTF-8@euro" -> "de_DE".
std::string BaseName(const std::string& Name) {
    const std::size_t Cut = Name.find_first_of(".@");
    return Name.substr(0, Cut);
}

std::optional<TFormatSettings> FromSystem(const std::string& Name) {
    locale_t Locale = newlocale(LC_NUMERIC_MASK, Name.c_str(), static_cast<locale_t>(nullptr));
    if (Locale == static_cast<locale_t>(nullptr)) return std::nullopt;
    TFormatSettings Settings;
    Settings.DecimalSeparator = nl_langinfo_l(RADIXCHAR, Locale);
    Settings.ThousandSeparator = nl_langinfo_l(THOUSEP, Locale);
    freelocale(Locale);
    if (Settings.DecimalSeparator.empty()) Settings.DecimalSeparator = ".";
    return Settings;
}

}  // namespace

std::optional<TFormatSettings> SeparatorsForLocale(const std::string& Name) {
    const std::string Base = BaseName(Name);
    if (Base.empty()) return std::nullopt;
    const std::string Language = Base.substr(0, Base.find('_'));
    for (const bool WholeName : {true, false}) {
        for (const TKnownLocale& Known : KnownLocales) {
            if ((WholeName ? Base : Language) != Known.Language) continue;
            TFormatSettings Settings;
            Settings.DecimalSeparator = Known.Decimal;
            Settings.ThousandSeparator = Known.Thousand;
            return Settings;
        }
    }
    return FromSystem(Name);
}
