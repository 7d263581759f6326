#pragma once

#include <string>
#include <string_view>

namespace yarvo::platform {

bool isValidUtf8(std::string_view bytes);

// The bytes with every invalid UTF-8 sequence replaced by U+FFFD.
std::string sanitizedUtf8(std::string_view bytes);

std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);

// printf-style formatting into a std::string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace yarvo::platform
