#pragma once

#include <string_view>

#include "platform/foundation/Value.h"

namespace yarvo {

// Ordering of ids that may arrive as numbers or as texts ("9" before "10"),
// for the albums' id index (YVIdIndex) and the comparisons of ids. Pure
// functions; any thread.
class YVNumericCompare {
 public:
  // A number against a number compares by value; anything else compares
  // both written out as text with numericText(). Null reads as the empty
  // text. Negative, zero or positive.
  static int compare(const Value& a, const Value& b);
  // Byte order, except that runs of decimal digits compare by their value.
  static int numericText(std::string_view a, std::string_view b);
};

}  // namespace yarvo
