#include "results/TextForms.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Fixed or scientific digits of Value with the given precision, like "%.*f" / "%.*e" but always
// with a point: the desktop program runs under the user's C locale, which may use a comma.
std::string Digits(std::chars_format Form, int Precision, double Value) {
    char Buffer[512];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, Form, Precision);
    return std::string(Buffer, Result.ptr);
}

// Decimal exponent of |Value| after rounding it to P significant digits. Taken from the
// formatted text rather than log10, which is off by one near powers of ten.
int RoundedExponent(double Magnitude, int P) {
    const std::string Text = Digits(std::chars_format::scientific, P - 1, Magnitude);
    return std::atoi(Text.c_str() + Text.find('e') + 1);
}

std::string GroupThousands(std::string_view Digits, const std::string& Separator) {
    std::string Out;
    Out.reserve(Digits.size() + Digits.size() / 3 * Separator.size());
    for (std::size_t I = 0; I < Digits.size(); ++I) {
        if (I > 0 && (Digits.size() - I) % 3 == 0) Out += Separator;
        Out += Digits[I];
    }
    return Out;
}

// Scientific form of the digits Int.Frac (already rounded): first significant digit, the
// rest without trailing zeros, "E" and the power of ten.
std::string Scientific(std::string_view Int, std::string_view Frac, bool Negative,
                       const TFormatSettings& Settings) {
    std::string All(Int);
    All += Frac;
    const std::size_t First = All.find_first_not_of('0');
    if (First == std::string::npos) return "0";
    const int Power = static_cast<int>(Int.size()) - 1 - static_cast<int>(First);
    std::string Significant = All.substr(First);
    while (Significant.size() > 1 && Significant.back() == '0') Significant.pop_back();
    std::string Out = Negative ? "-" : "";
    Out += Significant[0];
    if (Significant.size() > 1) Out += Settings.DecimalSeparator + Significant.substr(1);
    Out += "E" + std::to_string(Power);
    return Out;
}

}  // namespace

std::string FormatNumber(double Value, int P, int D, const TFormatSettings& Settings) {
    if (!std::isfinite(Value)) return "-";
    if (P < 1) P = 1;
    if (D < 0) D = 0;
    const bool Negative = std::signbit(Value);
    const double Magnitude = std::fabs(Value);
    const int Exponent = Magnitude == 0 ? 0 : RoundedExponent(Magnitude, P);
    // The lowest decimal position kept: 10^Position.
    const int Position = std::max(Exponent - P + 1, -D);

    std::string Int;
    std::string Frac;
    if (Position > 0) {
        // Rounding left of the point: the P significant digits, then zeros.
        const std::string Text = Digits(std::chars_format::scientific, P - 1, Magnitude);
        std::string Mantissa = Text.substr(0, Text.find('e'));
        Mantissa.erase(
            Mantissa.find('.') == std::string::npos ? Mantissa.size() : Mantissa.find('.'), 1);
        Int = Mantissa + std::string(static_cast<std::size_t>(Exponent + 1 - P), '0');
    } else {
        const std::string Text = Digits(std::chars_format::fixed, -Position, Magnitude);
        const std::size_t Point = Text.find('.');
        Int = Text.substr(0, Point);
        if (Point != std::string::npos) Frac = Text.substr(Point + 1);
    }
    const bool Zero = Int.find_first_not_of('0') == std::string::npos &&
                      Frac.find_first_not_of('0') == std::string::npos;
    const bool Minus = Negative && !Zero;
    if (static_cast<int>(Int.size()) > P) return Scientific(Int, Frac, Minus, Settings);

    std::string Out = Minus ? "-" : "";
    Out += GroupThousands(Int, Settings.ThousandSeparator);
    if (D > 0) {
        Frac.resize(static_cast<std::size_t>(D), '0');
        Out += Settings.DecimalSeparator + Frac;
    }
    return Out;
}

std::string ClockText(double Seconds, const TFormatSettings& Settings) {
    // Beyond this the milliseconds no longer fit a 64-bit count.
    if (!std::isfinite(Seconds) || std::fabs(Seconds) > 9e15) return "-";
    const long long Millis = std::llround(Seconds * 1000.0);
    const bool Negative = Millis < 0;
    const long long Whole = std::llabs(Millis) / 1000;
    char Buffer[64];
    const std::string& Sep = Settings.TimeSeparator;
    std::snprintf(Buffer, sizeof Buffer, "%s%02lld%s%02lld%s%02lld", Negative ? "-" : "",
                  Whole / 3600, Sep.c_str(), Whole / 60 % 60, Sep.c_str(), Whole % 60);
    return Buffer;
}
