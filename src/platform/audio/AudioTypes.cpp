/*
 * Turns packed codes into log text, reading the bytes from the high end down with shifts of 24,
 * 16, 8 and 0.
 */
#include "platform/audio/AudioTypes.h"

namespace yarvo::platform::audio {

std::string fourCCText(FourCharCode code) {
  std::string text(4, '?');
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<unsigned char>((code >> (24 - 8 * i)) & 0xFF);
    if (c >= 0x20 && c < 0x7F) text[size_t(i)] = static_cast<char>(c);
  }
  return text;
}

std::string statusText(Status status) {
  const auto code = static_cast<FourCharCode>(status);
  // A single byte outside 0x20 to 0x7E makes the whole status a plain number: -50 is 0xFFFFFFCE,
  // so it prints as "-50".
  bool printable = true;
  for (int i = 0; i < 4; ++i) {
    const auto c = (code >> (24 - 8 * i)) & 0xFF;
    if (c < 0x20 || c >= 0x7F) printable = false;
  }
  if (!printable) return std::to_string(status);
  return "'" + fourCCText(code) + "' (" + std::to_string(status) + ")";
}

}  // namespace yarvo::platform::audio
