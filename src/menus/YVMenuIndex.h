#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browse/YVIndexElement.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// The section index of a menu: its sections and the titles of its index
// column, made from the rows in their shown order.
//
// A short menu (at most 25 rows by the row count) is one section; a longer
// one under a numbered code is made of blocks of 25 rows (50 above 1000
// rows), each titled "."; under the server's own index (0x10000) a section
// per letter title "#", "A" .. "Z" from the rows' "textkey" (or their
// parameters'); under a letter code a section per letter from the first
// word of the rows' index key. Letter sections stand at their title's
// place; a title without rows has a placeholder. Pure; any thread.
struct YVMenuIndex {
  std::vector<YVIndexElement> sections;
  std::vector<std::string> titles;

  // rowCount: the list's row count (the server's total once reported);
  // compareOptions: the list's (YVCompareOptions bits).
  static YVMenuIndex make(const std::vector<Value>& rows, int32_t sortCode, int32_t rowCount, uint32_t compareOptions);
};

}  // namespace yarvo
