#pragma once

// What every fuzz target shares: the input cut into pieces as a network or
// a file reader might deliver it, the piece size taken from the first byte,
// and log lines kept quiet.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Log.h"

namespace yarvo::fuzz {

// Silences the log once per process: parsers log what they drop, which at
// thousands of inputs a second would be all the fuzzer prints.
inline void quietLog() {
  static const bool quiet = [] {
    platform::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
}

// The input as text.
inline std::string_view textOf(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input less its first byte, cut into pieces of 1 to 256 bytes as the
// first byte says (0: one piece).
inline std::vector<std::string_view> pieces(const uint8_t* data, size_t size) {
  std::vector<std::string_view> out;
  if (size == 0) return out;
  const size_t piece = data[0] == 0 ? size : data[0];
  const std::string_view rest = textOf(data + 1, size - 1);
  for (size_t at = 0; at < rest.size(); at += piece) out.push_back(rest.substr(at, std::min(piece, rest.size() - at)));
  return out;
}

}  // namespace yarvo::fuzz
