/*
 * Picks which album rows to ask artwork for as rows are configured, by comparing each row with the
 * last one and moving a process-wide frontier.
 */
#include "browse/ui/BVAlbumsPrefetch.h"

namespace yarvo {

namespace {

struct State {
  int32_t previous = 0;
  int32_t frontier = 0;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

std::vector<int32_t> BVAlbumsPrefetch::rowsAfterConfiguring(int32_t r, int32_t count) {
  State& st = state();
  const int32_t p = st.previous;
  const int32_t f = st.frontier;
  st.previous = r;
  std::vector<int32_t> rows;
  int32_t s = 0;
  int32_t e = 0;
  // With count 100 and both values at 0, row 1 asks for 2 to 16; row 2 finds the frontier 14 ahead
  // and asks for 16 to 30, the frontier row included.
  if (r > p) {
    s = f > r && f - r < kRows ? f : r + 1;
    e = s + kRows - 1;
    if (e >= count - 1) e = count - 1;
    st.frontier = e;
    for (int32_t i = s; i <= e; ++i) {
      if (i >= 0 && i < count) rows.push_back(i);
    }
  } else {
    s = f < r && r - f < kRows ? f : r - 1;
    e = s - (kRows - 1);
    if (e <= 0) e = 0;
    st.frontier = e;
    for (int32_t i = s; i >= e; --i) {
      if (i >= 0 && i < count) rows.push_back(i);
    }
  }
  return rows;
}

int32_t BVAlbumsPrefetch::lastRow() { return state().previous; }
int32_t BVAlbumsPrefetch::frontier() { return state().frontier; }

void BVAlbumsPrefetch::reset(int32_t lastRow, int32_t frontier) {
  state().previous = lastRow;
  state().frontier = frontier;
}

}  // namespace yarvo
