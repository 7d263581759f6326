#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

// Finds a list's entry by its "id" in constant time, with the answers of
// the numeric comparison of ids (YVNumericCompare: 9, "9" and "09" are one
// id): the first entry in list order whose id compares equal, or none.
//
// Entries are known by their arrival number (YVListEntries), so a sort of
// the entries never rehashes. Ids that several entries share, and
// real-number ids (which compare with integers by value but with texts by
// their written form, so no one key stands for them), are looked up by a
// walk of the entries. Main thread; kept by YVListEntries.
class YVIdIndex final {
 public:
  // Entries that arrived with the numbers firstArrival on.
  void append(std::span<const Value> entries, uint32_t firstArrival);
  void clear();

  // The position of the first entry whose id equals the value; entries in
  // list order, positionOf maps arrival numbers to positions.
  std::optional<size_t> find(std::span<const Value> entries, std::span<const uint32_t> positionOf,
                             const Value& id) const;

  // The key two ids share exactly when they compare equal; none for a real
  // number. Any thread.
  static std::optional<std::string> keyOf(const Value& id);

 private:
  static std::optional<size_t> walk(std::span<const Value> entries, const Value& id);

  std::unordered_map<std::string, uint32_t> m_first;  // key -> arrival of its first entry
  std::unordered_set<std::string> m_shared;  // keys of more than one entry
  std::vector<uint32_t> m_unkeyed;  // arrivals of entries with real-number ids
};

}  // namespace yarvo
