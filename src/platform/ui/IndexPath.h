#pragma once

#include <compare>

namespace yarvo::platform::ui {

// A row of a table: its section and its row within the section, both
// counted from 0.
struct IndexPath {
  int section = 0;
  int row = 0;
  friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

}  // namespace yarvo::platform::ui
