/*
 * Small text helpers that work directly on bytes, mostly on UTF-8. The validating functions share
 * one strict decoder, validSequenceAt, while the UTF-16 measuring functions trust the lead byte
 * alone and do not check what follows it. Case, digit and white-space handling covers ASCII only,
 * so the result does not depend on the locale.
 */
#include "platform/foundation/Text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace yarvo::platform {

namespace {

// Length of the valid UTF-8 sequence starting at i, or 0 when invalid.
size_t validSequenceAt(std::string_view s, size_t i) {
  const auto b0 = static_cast<uint8_t>(s[i]);
  if (b0 < 0x80) return 1;
  size_t len;
  uint32_t cp;
  // C0 and C1 are left out because they could only lead overlong forms of ASCII characters.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, and this check also keeps the loop below
  // within bounds.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<uint8_t>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses values written in more bytes than they need (E0 80 80 decodes to 0), values above the
  // Unicode range, and surrogates, which UTF-8 may not carry.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return len;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = validSequenceAt(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string sanitizedUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = validSequenceAt(bytes, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a valid character right after a bad byte is kept. The cut-off
      // pair E2 82 therefore gives two replacement characters.
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string toLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string trimmedWhitespace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

std::vector<std::string> splitText(std::string_view text, std::string_view separator) {
  // An empty separator is found at every position without moving start forward, so the loop below
  // would never end.
  if (separator.empty()) return {std::string(text)};
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

// Each character separates on its own: splitting "a\r\nb" at "\r\n" gives "a", an empty part and
// "b".
std::vector<std::string> splitTextAtAnyOf(std::string_view text, std::string_view characters) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find_first_of(characters); at != std::string_view::npos;
       at = text.find_first_of(characters, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::string joinText(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

// Formats twice, first to measure and then to write. The first pass uses a copy of the arguments,
// because a va_list cannot be read again once vsnprintf has consumed it. A formatting error gives
// an empty text.
std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    // One byte more for the terminating zero that vsnprintf writes; it is cut off again
    // afterwards.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

}  // namespace yarvo::platform

namespace yarvo::platform {

// Walks both texts in step until both are used up. "4.9b" against "4.9" ties on 4 and on 9, then
// "b" sorts after the empty rest, so the answer is 1.
int compareVersionTexts(std::string_view a, std::string_view b) {
  // One dotted part at a time: its leading digits as a number (0 when
  // none), then the rest of the part as text.
  auto nextPart = [](std::string_view& s, unsigned long long& number, std::string_view& rest) {
    const size_t dot = s.find('.');
    std::string_view part = s.substr(0, dot);
    s = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    number = 0;
    size_t i = 0;
    while (i < part.size() && part[i] >= '0' && part[i] <= '9') {
      // Digits stop counting once the number has twelve significant ones, so a long run of digits
      // cannot overflow; the index still moves past them.
      if (number < 100000000000ULL) number = number * 10 + static_cast<unsigned>(part[i] - '0');
      ++i;
    }
    rest = part.substr(i);
  };
  while (!a.empty() || !b.empty()) {
    unsigned long long na = 0, nb = 0;
    std::string_view ra, rb;
    nextPart(a, na, ra);
    nextPart(b, nb, rb);
    if (na != nb) return na < nb ? -1 : 1;
    if (ra != rb) return ra < rb ? -1 : 1;
  }
  return 0;
}

namespace {

// Bytes of the UTF-8 sequence led by this byte (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

size_t utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    // The length is cut to the bytes that remain, so a truncated last character cannot carry the
    // index past the end.
    const size_t n = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    units += n == 4 ? 2 : 1;
    i += n;
  }
  return units;
}

// A character is taken whole or not at all: for "a" followed by an emoji and a limit of 2, the
// emoji would bring the count to 3, so only "a" is returned.
std::string utf16Prefix(std::string_view utf8, size_t units) {
  size_t used = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t n = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const size_t width = n == 4 ? 2 : 1;
    if (used + width > units) break;
    used += width;
    i += n;
  }
  return std::string(utf8.substr(0, i));
}

}  // namespace yarvo::platform
