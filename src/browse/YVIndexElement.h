#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace yarvo {

// One table section of a list's index: the rows first .. first + count - 1.
// A placeholder (first -1, count 0, no key) stands for an index title that
// has no entries. In a meta index the same fields count sections, not rows.
struct YVIndexElement {
  int32_t first = -1;
  int32_t count = 0;
  std::optional<std::string> key;

  static YVIndexElement placeholder() { return {}; }
  bool isPlaceholder() const { return first < 0; }
  bool operator==(const YVIndexElement&) const = default;
};

}  // namespace yarvo
