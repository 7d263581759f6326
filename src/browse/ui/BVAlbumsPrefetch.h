#pragma once

#include <cstdint>
#include <vector>

namespace yarvo {

// Which album rows have their artwork asked for ahead of the scrolling:
// each configured row asks for the next 15 rows in the direction the rows
// are configured in, continuing from the frontier when the frontier is
// less than 15 rows ahead, and never past either end of the list. One for
// every album screen (the last row configured and the frontier are
// process-wide). Main thread only.
class BVAlbumsPrefetch final {
 public:
  static constexpr int32_t kRows = 15;

  // The rows to ask for after row r was configured in a list of count
  // entries, in the order to ask; updates the last row and the frontier.
  static std::vector<int32_t> rowsAfterConfiguring(int32_t row, int32_t count);

  static int32_t lastRow();
  static int32_t frontier();
  // Tests: both back to 0, or set.
  static void reset(int32_t lastRow = 0, int32_t frontier = 0);

  BVAlbumsPrefetch() = delete;
};

}  // namespace yarvo
