/*
 * Orders two ids, pairs of numbers by value and everything else as text. numericText walks both
 * texts in step and compares digit runs without converting them, so a run may be longer than any
 * integer type holds.
 */
#include "browse/YVNumericCompare.h"

#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <class T>
int order(T x, T y) {
  return (x > y) - (x < y);
}

// The reader keeps non-negative integers unsigned and negative ones signed.
int compareNumbers(const Value& a, const Value& b) {
  if (a.is_number_float() || b.is_number_float()) return order(a.get<double>(), b.get<double>());
  const bool ua = a.is_number_unsigned();
  const bool ub = b.is_number_unsigned();
  if (ua && ub) return order(a.get<uint64_t>(), b.get<uint64_t>());
  if (!ua && !ub) return order(a.get<int64_t>(), b.get<int64_t>());
  const int64_t signedOne = ua ? b.get<int64_t>() : a.get<int64_t>();
  const uint64_t unsignedOne = ua ? a.get<uint64_t>() : b.get<uint64_t>();
  // The sign is tested before the cast, which would turn -1 into the largest unsigned value. The
  // result is seen from the unsigned side, hence the flip below: for a = -1 and b = 5 it is 1, and
  // -1 is returned.
  const int unsignedFirst = signedOne < 0 ? 1 : order(unsignedOne, static_cast<uint64_t>(signedOne));
  return ua ? unsignedFirst : -unsignedFirst;
}

}  // namespace

int YVNumericCompare::numericText(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    // In "a10" against "a9" the letters match, then two digits beat one. "007" and "7" compare
    // equal, as leading zeros are skipped.
    if (isDigit(a[i]) && isDigit(b[j])) {
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      size_t ei = i;
      size_t ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      // Without leading zeros the longer run is the larger number.
      if (ei - i != ej - j) return ei - i < ej - j ? -1 : 1;
      if (const int r = a.substr(i, ei - i).compare(b.substr(j, ej - j)); r != 0) return r < 0 ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    // Unsigned, so that bytes above 127 sort after ASCII whether or not char is signed.
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[j]);
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  const bool aLeft = i < a.size();
  const bool bLeft = j < b.size();
  return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

int YVNumericCompare::compare(const Value& a, const Value& b) {
  if (a.is_number() && b.is_number()) return compareNumbers(a, b);
  return numericText(descriptionOf(a).value_or(std::string()), descriptionOf(b).value_or(std::string()));
}

}  // namespace yarvo
