/*
 * Text helpers that fold only the letters a to z and treat other bytes as they are, so the result
 * does not depend on the locale and UTF-8 sequences stay whole.
 */
#include "platform/AsciiText.h"

#include <algorithm>

std::string AsciiUpper(std::string_view Text) {
    std::string Result(Text);
    for (char& C : Result)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return Result;
}

bool SameTextAscii(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I) {
        char X = A[I], Y = B[I];
        if (X >= 'a' && X <= 'z') X = static_cast<char>(X - 'a' + 'A');
        if (Y >= 'a' && Y <= 'z') Y = static_cast<char>(Y - 'a' + 'A');
        if (X != Y) return false;
    }
    return true;
}

// The lead byte gives the length: C3 A9 starts at C0 or above, so both bytes are returned.
std::string FirstCharacter(std::string_view Text) {
    if (Text.empty()) return {};
    const auto Lead = static_cast<unsigned char>(Text[0]);
    std::size_t Length = 1;
    if (Lead >= 0xF0)
        Length = 4;
    else if (Lead >= 0xE0)
        Length = 3;
    else if (Lead >= 0xC0)
        Length = 2;
    // Text cut short inside a sequence must not be read past its end.
    Length = std::min(Length, Text.size());
    // Continuation bytes only; a broken sequence falls back to its first byte.
    for (std::size_t I = 1; I < Length; ++I)
        if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80) Length = 1;
    return std::string(Text.substr(0, Length));
}
