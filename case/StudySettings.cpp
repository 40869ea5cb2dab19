/*
 * Reads the seed, replications and warm-up texts of a study into settings, and swaps the
 * replications text between its box form and its file form. ReadStudySettings parses a text only
 * when the matching default test says no, so a default leaves the field as TStudySettings starts
 * it. WarmUpRefusal stands apart because it needs the run length as well.
 */
#include "case/StudySettings.h"

#include <charconv>
#include <cmath>

#include "platform/FormatSettings.h"
#include "platform/Messages.h"

// The literal is split because a hex escape takes every hex digit that follows: joined up, the 2
// would become part of \xB1. The two bytes are the plus-minus sign in UTF-8.
const char* const UntilPrecisionText =
    "until \xC2\xB1"
    "2%";
const char* const UntilPrecisionFileText = "until 2%";

namespace {

std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
    return Text;
}

// A number with a point and nothing else around it; none for any other text.
std::optional<double> PlainNumber(std::string_view Text) {
    Text = Trimmed(Text);
    // from_chars does not accept a leading plus, so one is taken off here.
    if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
    double Value = 0;
    const char* End = Text.data() + Text.size();
    const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
    // Stop short of End means other text follows, as in "60 min". from_chars also reads "inf" and
    // "nan", which the finite test turns away.
    if (Text.empty() || Error != std::errc() || Stop != End || !std::isfinite(Value))
        return std::nullopt;
    return Value;
}

// A value too large for T is an error and does not wrap round, and "2.5" is refused because
// reading stops at the point. With an unsigned T, a minus sign is refused too.
template <typename T>
std::optional<T> WholeNumber(std::string_view Text) {
    Text = Trimmed(Text);
    if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
    T Value = 0;
    const char* End = Text.data() + Text.size();
    const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
    if (Text.empty() || Error != std::errc() || Stop != End) return std::nullopt;
    return Value;
}

// "until 2%", "until ±2%" (any case, blanks between the parts): the fraction 0.02.
std::optional<double> UntilFraction(std::string_view Text) {
    Text = Trimmed(Text);
    constexpr std::string_view Word = "until";
    if (Text.size() < Word.size()) return std::nullopt;
    // Setting bit 0x20 makes an ASCII capital small: 'U' (0x55) becomes 'u' (0x75). The size test
    // above keeps the index in range.
    for (std::size_t I = 0; I < Word.size(); ++I)
        if ((Text[I] | 0x20) != Word[I]) return std::nullopt;
    Text = Trimmed(Text.substr(Word.size()));
    // The sign may be missing; when present it is two bytes long.
    if (Text.starts_with("\xC2\xB1")) Text.remove_prefix(2);
    if (!Text.ends_with('%')) return std::nullopt;
    Text.remove_suffix(1);
    const std::optional<double> Percent = PlainNumber(Text);
    // Both ends are excluded, so 0% and 100% are refused.
    if (!Percent || !(*Percent > 0) || !(*Percent < 100)) return std::nullopt;
    return *Percent / 100;
}

std::string Quoted(std::string_view Text) { return "'" + std::string(Text) + "'"; }

}  // namespace

bool IsDefaultSeedText(std::string_view Text) { return Trimmed(Text).empty(); }

// Compares text, not numbers: another spelling of the default goes on to be parsed.
bool IsDefaultReplicationsText(std::string_view Text) {
    Text = Trimmed(Text);
    return Text.empty() || Text == DefaultReplicationsText;
}

// Compares the number, so "0.0" counts as the default like "0". A text that is no number does not,
// and so reaches its refusal.
bool IsDefaultWarmUpText(std::string_view Text) {
    if (Trimmed(Text).empty()) return true;
    const std::optional<double> Value = PlainNumber(Text);
    return Value && *Value == 0;
}

// Only the exact preset text is exchanged; any other, such as "until 5%", passes unchanged.
std::string ReplicationsFileText(std::string_view BoxText) {
    return BoxText == UntilPrecisionText ? UntilPrecisionFileText : std::string(BoxText);
}

std::string ReplicationsBoxText(std::string_view FileText) {
    return FileText == UntilPrecisionFileText ? UntilPrecisionText : std::string(FileText);
}

std::string ReadStudySettings(std::string_view SeedText, std::string_view ReplicationsText,
                              std::string_view WarmUpText, TStudySettings& Settings,
                              const TStudyTextPlaces& Places) {
    // Filled in place of Settings, so a refusal of any of the three texts leaves the caller's
    // settings untouched.
    TStudySettings Read;
    if (!IsDefaultSeedText(SeedText)) {
        Read.Seed = WholeNumber<std::uint64_t>(SeedText);
        if (!Read.Seed)
            return TrArgs(Tr("Case",
                             "The seed %1 in %2 is not a whole number from 0 to "
                             "18446744073709551615; leave it empty to seed every run from "
                             "the clock."),
                          {Quoted(SeedText), Places.Seed});
    }
    if (!IsDefaultReplicationsText(ReplicationsText)) {
        // A text refused as a precision, such as "until 0%", falls through to the whole number
        // test, whose sentence names both forms.
        if (const std::optional<double> Fraction = UntilFraction(ReplicationsText)) {
            Read.Precision = *Fraction;
            // A run until a precision still gets a limit on its replications.
            Read.Replications = DefaultMaxReplications;
        } else {
            const std::optional<int> Count = WholeNumber<int>(ReplicationsText);
            if (!Count || *Count < 1 || *Count > 1000000)
                return TrArgs(Tr("Case",
                                 "The number of replications %1 in %2 is not a whole "
                                 "number from 1 to 1000000 or \"%3\"."),
                              {Quoted(ReplicationsText), Places.Replications, UntilPrecisionText});
            Read.Replications = *Count;
        }
    }
    if (!IsDefaultWarmUpText(WarmUpText)) {
        const std::optional<double> WarmUp = PlainNumber(WarmUpText);
        if (!WarmUp || *WarmUp < 0)
            return TrArgs(Tr("Case",
                             "The warm-up %1 in %2 is not a time of 0 or more; give it in "
                             "the case's time unit, such as 60."),
                          {Quoted(WarmUpText), Places.WarmUp});
        Read.WarmUp = *WarmUp;
    }
    // Replaces the whole struct, including whatever the caller had set in it.
    Settings = Read;
    return {};
}

std::string WarmUpRefusal(double WarmUp, double RunLength, const std::string& Where) {
    // A warm-up equal to the run length is refused too: 60 of 60 leaves nothing to measure.
    if (WarmUp < RunLength) return {};
    const TFormatSettings Point{};
    return TrArgs(Tr("Case",
                     "The warm-up %1 in %2 is not shorter than the run length %3, so "
                     "nothing would be measured; give a shorter warm-up or a longer run."),
                  {FloatToStr(WarmUp, Point), Where, FloatToStr(RunLength, Point)});
}
