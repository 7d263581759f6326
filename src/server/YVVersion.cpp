#include "server/YVVersion.h"

#include <cctype>
#include <cstdint>

namespace yarvo {

namespace {

// The leading number of the part starting at pos; pos moves past the part.
uint64_t nextPart(std::string_view text, size_t& pos) {
  uint64_t value = 0;
  size_t i = pos;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    if (value < 1000000000000ULL) value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    ++i;
  }
  const size_t dot = text.find('.', pos);
  pos = dot == std::string_view::npos ? text.size() : dot + 1;
  return value;
}

}  // namespace

int compareVersions(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() || j < b.size()) {
    const uint64_t x = i < a.size() ? nextPart(a, i) : 0;
    const uint64_t y = j < b.size() ? nextPart(b, j) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace yarvo
