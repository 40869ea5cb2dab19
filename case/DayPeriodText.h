// Reading and writing the small texts of periods of the day (arrival profiles, shifts): plain
// numbers with a point, whatever the locale, so that a case file opens the same everywhere.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace DayPeriodText {

inline std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
    return Text;
}

// A plain decimal number with a point, the whole text.
inline bool ReadNumber(std::string_view Text, double& Value) {
    Text = Trimmed(Text);
    if (Text.empty()) return false;
    const char* End = Text.data() + Text.size();
    const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
    return Ec == std::errc() && Ptr == End && std::isfinite(Value);
}

inline std::string NumberText(double Value) {
    char Buffer[32];
    const auto [Ptr, Ec] = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return Ec == std::errc() ? std::string(Buffer, Ptr) : std::string("0");
}

}  // namespace DayPeriodText
