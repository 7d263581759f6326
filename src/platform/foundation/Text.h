#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yarvo::platform {

bool isValidUtf8(std::string_view bytes);

// The bytes with every invalid UTF-8 sequence replaced by U+FFFD.
std::string sanitizedUtf8(std::string_view bytes);

std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);
// The text without white space (blanks, tabs, line breaks) at either end.
std::string trimmedWhitespace(std::string_view text);

// The value of a hexadecimal digit (either case); -1 for any other character.
int hexDigitValue(char c);

// Compares version texts number by number ("4.10" is above "4.9"; a
// missing part counts as 0, so "4" equals "4.0"); a part's text after its
// digits decides between equal numbers. Answers -1, 0 or 1.
int compareVersionTexts(std::string_view a, std::string_view b);

// The parts of a text between the occurrences of a separator, empty parts
// included (a text without it is one part; an empty separator gives the
// text whole).
std::vector<std::string> splitText(std::string_view text, std::string_view separator);
// The same at every one of the characters.
std::vector<std::string> splitTextAtAnyOf(std::string_view text, std::string_view characters);
// The parts with the separator between each two: splitText's inverse.
std::string joinText(const std::vector<std::string>& parts, std::string_view separator);

// The length of UTF-8 text in UTF-16 code units (a character beyond the
// basic plane counts two, as the phone platform's string lengths do).
size_t utf16Length(std::string_view utf8);
// The longest beginning of the text of at most `units` UTF-16 code units
// that ends between two characters (no pair of surrogates, no UTF-8
// sequence is split).
std::string utf16Prefix(std::string_view utf8, size_t units);

// printf-style formatting into a std::string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace yarvo::platform
