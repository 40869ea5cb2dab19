/*
 * Converts between cell text and numbers without consulting the process locale. For a real,
 * ParseReal checks the form and rewrites it with '.' and 'e', PlainToDouble hands that to
 * from_chars, and the resulting TReal answers TryStrToFloat, IsTooLargeNumber and IsTooSmallNumber
 * alike, so the three agree on what counts as a number. Whole numbers go through WholeNumber, and
 * FloatToStr covers the way back. Of the settings, only DecimalSeparator is used here.
 */
#include "platform/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/Messages.h"

TFormatSettings FormatSettings;

namespace {

// Strips spaces and tabs only; a line break or a non-breaking space stays and makes the number
// parsers refuse the text.
std::string_view Trim(std::string_view Text) {
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
    return Text;
}

// TooLarge and TooSmall mean that the form is right but no double holds the value.
enum class TReal { Number, NotANumber, TooLarge, TooSmall };

// Whether a plain number text that does not fit a double overflows (its magnitude is at least 1
// and the exponent is too big) rather than underflows.
bool Overflows(std::string_view Plain) {
    const std::size_t E = Plain.find_first_of("eE");
    // Without an exponent E is npos, and substr then takes the whole text.
    const std::string_view Mantissa = Plain.substr(0, E);
    long long Exponent = 0;
    if (E != std::string_view::npos) {
        std::string_view Digits = Plain.substr(E + 1);
        const bool Negative = !Digits.empty() && Digits.front() == '-';
        if (!Digits.empty() && (Digits.front() == '-' || Digits.front() == '+'))
            Digits.remove_prefix(1);
        // The cap keeps an exponent of any length from overflowing long long; 100000 is already
        // far beyond the range of a double.
        for (const char C : Digits) Exponent = std::min(Exponent * 10 + (C - '0'), 100000LL);
        if (Negative) Exponent = -Exponent;
    }
    // The power of ten of the first digit that is not 0.
    const std::size_t Point = std::min(Mantissa.find('.'), Mantissa.size());
    const std::size_t First = Mantissa.find_first_of("123456789");
    if (First == std::string_view::npos) return false;
    // For "123.4" Point is 3 and First is 0, so Power is 2; for "0.005" they are 1 and 4, so Power
    // is -3. A leading sign shifts both alike and cancels out.
    const long long Power = First < Point ? static_cast<long long>(Point - First) - 1
                                          : -static_cast<long long>(First - Point);
    // Only texts already found out of range come here, so the sign of the sum decides: "0.001e400"
    // gives -3 + 400 and is too large, "1e-400" gives -400 and is too small.
    return Power + Exponent > 0;
}

// from_chars instead of strtod: the C library's number routines follow the process locale,
// which a toolkit may set to the user's (a comma would then end "2.5" after the 2).
TReal PlainToDouble(std::string_view Plain, double& Value) {
    // from_chars accepts a leading minus but not a plus.
    if (!Plain.empty() && Plain.front() == '+') Plain.remove_prefix(1);
    double Result = 0;
    const auto [End, Error] = std::from_chars(Plain.data(), Plain.data() + Plain.size(), Result);
    // On this error from_chars leaves Result unchanged, so the direction has to be worked out from
    // the text.
    if (Error == std::errc::result_out_of_range && End == Plain.data() + Plain.size())
        return Overflows(Plain) ? TReal::TooLarge : TReal::TooSmall;
    if (Error != std::errc() || End != Plain.data() + Plain.size()) return TReal::NotANumber;
    if (!std::isfinite(Result)) return TReal::TooLarge;
    // Value is written on success only; after any other outcome the caller's variable keeps what
    // it had.
    Value = Result;
    return TReal::Number;
}

// Accepts [sign] digits [sep digits] [e [sign] digits] with at least one digit in the mantissa,
// where sep is '.' or the regional separator.
TReal ParseReal(std::string_view Text, std::string_view Regional, double& Value) {
    Text = Trim(Text);
    std::string Plain;
    Plain.reserve(Text.size());
    std::size_t I = 0;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) Plain += Text[I++];
    bool Digits = false;
    while (I < Text.size() && Text[I] >= '0' && Text[I] <= '9') {
        Plain += Text[I++];
        Digits = true;
    }
    // Either separator becomes '.', the only one from_chars knows. The regional one is compared as
    // a whole because it may take several bytes. Thousand separators are not read: with "," as the
    // decimal separator, "1,000" is 1.
    if (I < Text.size()) {
        std::size_t SepLength = 0;
        if (Text[I] == '.')
            SepLength = 1;
        else if (!Regional.empty() && Text.substr(I, Regional.size()) == Regional)
            SepLength = Regional.size();
        if (SepLength) {
            I += SepLength;
            Plain += '.';
            while (I < Text.size() && Text[I] >= '0' && Text[I] <= '9') {
                Plain += Text[I++];
                Digits = true;
            }
        }
    }
    // Digits on one side of the separator are enough, so ".5" and "5." pass, while "." or a lone
    // sign is refused.
    if (!Digits) return TReal::NotANumber;
    if (I < Text.size() && (Text[I] == 'e' || Text[I] == 'E')) {
        Plain += 'e';
        ++I;
        if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) Plain += Text[I++];
        bool ExpDigits = false;
        while (I < Text.size() && Text[I] >= '0' && Text[I] <= '9') {
            Plain += Text[I++];
            ExpDigits = true;
        }
        // An exponent mark needs digits after it: "1e" and "1e+" are no numbers.
        if (!ExpDigits) return TReal::NotANumber;
    }
    // Anything left over refuses the whole text, such as the second point in "1.2.3" or the unit
    // in "2 kg".
    if (I != Text.size()) return TReal::NotANumber;
    return PlainToDouble(Plain, Value);
}

}  // namespace

bool TryStrToFloat(std::string_view Text, double& Value, const TFormatSettings& Settings) {
    return ParseReal(Text, Settings.DecimalSeparator, Value) == TReal::Number;
}

bool IsTooLargeNumber(std::string_view Text, const TFormatSettings& Settings) {
    double Ignored = 0;
    return ParseReal(Text, Settings.DecimalSeparator, Ignored) == TReal::TooLarge;
}

bool IsTooSmallNumber(std::string_view Text, const TFormatSettings& Settings) {
    double Ignored = 0;
    return ParseReal(Text, Settings.DecimalSeparator, Ignored) == TReal::TooSmall;
}

// The message quotes Text as it was given, with its blanks.
double StrToFloat(std::string_view Text, const TFormatSettings& Settings) {
    double Value = 0;
    if (!TryStrToFloat(Text, Value, Settings))
        throw EConvertError(TrArgs(Tr("Platform", "'%1' is not a valid floating point value"),
                                   {std::string(Text)}));
    return Value;
}

namespace {

bool WholeNumber(std::string_view Text, bool AllowHex, int& Value) {
    Text = Trim(Text);
    bool Negative = false;
    if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
        Negative = Text.front() == '-';
        Text.remove_prefix(1);
    }
    int Base = 10;
    // The size test leaves a bare "0x" to the decimal reading, which stops at the x and refuses
    // it.
    if (AllowHex && Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
        Base = 16;
        Text.remove_prefix(2);
    }
    if (Text.empty()) return false;
    long long Magnitude = 0;
    const auto [End, Error] =
        std::from_chars(Text.data(), Text.data() + Text.size(), Magnitude, Base);
    // from_chars takes a minus of its own, so "+-5" arrives here as -5; the test for a negative
    // Magnitude refuses it.
    if (Error != std::errc() || End != Text.data() + Text.size() || Magnitude < 0) return false;
    // The sign is applied in long long because 2147483648 does not fit an int but its negative,
    // INT_MIN, does. Hex is held to the same range: "0xFFFFFFFF" is 4294967295 and is refused, not
    // read as -1.
    const long long Signed = Negative ? -Magnitude : Magnitude;
    if (Signed < INT_MIN || Signed > INT_MAX) return false;
    Value = static_cast<int>(Signed);
    return true;
}

}  // namespace

bool TryStrToInt(std::string_view Text, int& Value) { return WholeNumber(Text, false, Value); }

bool TryStrToIntOrHex(std::string_view Text, int& Value) { return WholeNumber(Text, true, Value); }

int StrToInt(std::string_view Text) {
    int Value = 0;
    if (!TryStrToInt(Text, Value))
        throw EConvertError(
            TrArgs(Tr("Platform", "'%1' is not a valid integer value"), {std::string(Text)}));
    return Value;
}

// Fifteen digits hide binary rounding, so 0.1 + 0.2 gives "0.3"; the text therefore need not read
// back as exactly the same double.
std::string FloatToStr(double Value, const TFormatSettings& Settings) {
    if (Value == 0) Value = 0;  // no "-0"
    // Ample room: sign, 15 digits, point and exponent take fewer than 30 characters.
    char Buffer[64];
    // to_chars, not printf: independent of the process locale.
    const auto Result =
        std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::general, 15);
    // to_chars writes no terminating zero, so Result.ptr marks the end.
    std::string Text(Buffer, Result.ptr);
    // The general form writes its exponent with "E", without "+" and without leading zeros.
    if (const auto E = Text.find('e'); E != std::string::npos) {
        // to_chars gives at least two exponent digits and always a sign: "1e+20" becomes "1E20"
        // and "1.5e-05" becomes "1.5E-5".
        std::string Exponent = Text.substr(E + 1);
        std::string Sign;
        if (!Exponent.empty() && (Exponent[0] == '+' || Exponent[0] == '-')) {
            if (Exponent[0] == '-') Sign = "-";
            Exponent.erase(0, 1);
        }
        const auto FirstDigit = Exponent.find_first_not_of('0');
        // An exponent of zeros only keeps one; substr from npos would throw.
        Exponent = FirstDigit == std::string::npos ? "0" : Exponent.substr(FirstDigit);
        Text = Text.substr(0, E) + "E" + Sign + Exponent;
    }
    const auto Point = Text.find('.');
    if (Point != std::string::npos) Text.replace(Point, 1, Settings.DecimalSeparator);
    return Text;
}
