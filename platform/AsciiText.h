// Texts compared the way the model compares names: letters A-Z without regard to case, every
// other byte as it is, whatever the locale; and the first character of a UTF-8 text. Pure C++.
#pragma once

#include <string>
#include <string_view>

// Upper-cases ASCII letters only, as every name comparison of the model does.
std::string AsciiUpper(std::string_view Text);
bool SameTextAscii(std::string_view A, std::string_view B);

// First character (code point) of a UTF-8 text; empty for an empty text.
std::string FirstCharacter(std::string_view Text);
