/*
 * Checks the sign that YVNumericCompare::compare gives for pairs of numbers, texts and a null,
 * then uses the same comparison to sort ids of mixed type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "browse/YVNumericCompare.h"

namespace yarvo {
namespace {

// Folds a result to -1, 0 or 1, so the cases don't depend on its size: 5 gives 1 - 0 = 1.
int sign(int v) { return (v > 0) - (v < 0); }

TEST(NumericCompare, IdsAsNumbersAndTexts) {
  struct Case {
    Value a;
    Value b;
    int expected;
  };
  const std::vector<Case> cases = {
      {"9", "10", -1},
      {"10", "9", 1},
      {"007", "7", 0},
      {"a9b", "a10b", -1},
      {"a10", "a10b", -1},
      {"abc", "abd", -1},
      {"B", "a", -1},  // byte order outside digits
      {9, 10, -1},
      {-3, 2, -1},
      {Value(18446744073709551615ull), -1, 1},
      {-1, Value(18446744073709551615ull), -1},
      {2.5, 2, 1},
      {9, "10", -1},  // a number against a text: both as text
      {"10", 9, 1},
      {Value(), "0", -1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(YVNumericCompare::compare(c.a, c.b)), c.expected) << c.a.dump() << " vs " << c.b.dump();
  }
}

TEST(NumericCompare, SortsMixedIdsForBinarySearch) {
  std::vector<Value> ids = {"100", 20, "3", 1000, "21", 4};
  std::sort(ids.begin(), ids.end(), [](const Value& a, const Value& b) { return YVNumericCompare::compare(a, b) < 0; });
  // Numbers and texts interleave by value; plain byte order would put "100" first.
  EXPECT_EQ(ids, (std::vector<Value>{"3", 4, 20, "21", "100", 1000}));
}

}  // namespace
}  // namespace yarvo
