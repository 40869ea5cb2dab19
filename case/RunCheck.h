// What the Run command checks before it lets the engine loose on a case, and how it reads the
// run length.
#pragma once

#include <string>
#include <string_view>

#include "platform/FormatSettings.h"
#include "platform/StringTable.h"

// The CVs a run takes, whatever the kind allows besides: the shapes of a CV outside them
// degenerate (times of exactly 0 or no number at all).
inline constexpr double MinCV = 1e-3;
inline constexpr double MaxCV = 100;

// The reason a case cannot be run soundly, as a sentence naming the table and the row the user
// sees (rows counted from 1 below the headers); empty when the case can run. Refused: a
// distribution that is none of the table's kinds, a missing CV or one the kind cannot take
// (for kinds that take one) or one outside MinCV..MaxCV, an arrival profile or shifts that
// cannot be used (factors above MaxProfileFactor among them), a mean time between arrivals of
// 0 or less, a negative maximum wait or mean process time, two classes with one letter
// (letters compared without regard to case, as servers match them), a server line without a
// class. The first refusal from the top of the class table, then of the server table, is
// reported.
// Call it after BuildModel has succeeded: a number cell that does not convert raises
// EConvertError here too.
std::string RunRefusal(const TStringTable& Custgrid, const TStringTable& Servergrid,
                       const TFormatSettings& Settings = FormatSettings);

// "class A (row 2 of the Customer/Job Classes table)": how a refusal names a class row.
std::string ClassRowText(const TStringTable& Custgrid, int Row);

// The one reading of a run length text, for the run length box, a case file's run time and the
// batch runner's --runtime alike: a decimal number with a point whatever the regional settings,
// blanks around it allowed.
struct TRunLengthReading {
    double Length = 0;  // the number the text is; 0 when it is none
    // Why the text is no run length, as a sentence naming the text; empty when it is one. Any
    // other text ("8 hours", "abc"), a number too large to hold ("1e400") or a number not
    // greater than 0 is refused, so that nothing runs for a length the user did not mean.
    std::string Refusal;
};
TRunLengthReading ParseRunLength(std::string_view Text);

// ParseRunLength's refusal and its length.
std::string RunLengthRefusal(std::string_view Text);
double ReadRunLength(std::string_view Text);
