/*
 * Turns ids into text keys so that a hash lookup can stand in for comparing entry by entry.
 * append() records the arrival number of the first entry under each key and sets aside the ids a
 * key cannot answer for. find() translates arrivals to positions through the caller's table, so
 * entries and table must describe the same order.
 */
#include "browse/YVIdIndex.h"

#include "browse/YVNumericCompare.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

const Value& idOf(const Value& entry) {
  static const Value none;
  if (!entry.is_object()) return none;
  auto it = entry.find("id");
  return it == entry.end() ? none : *it;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> YVIdIndex::keyOf(const Value& id) {
  if (id.is_number_float()) return std::nullopt;
  // The numeric comparison of texts: runs of digits by their value (leading
  // zeros do not count), every other byte as it is. Runs are bracketed by
  // \x01 and \x02 and those bytes escaped by \x03, so distinct texts stay
  // distinct keys.
  const std::string text = descriptionOf(id).value_or(std::string());
  std::string key;
  key.reserve(text.size() + 4);
  for (size_t i = 0; i < text.size();) {
    if (isDigit(text[i])) {
      size_t end = i;
      while (end < text.size() && isDigit(text[end])) ++end;
      size_t start = i;
      while (start < end && text[start] == '0') ++start;
      // For example "a07" and "a7" both give a, \x01, 7, \x02. A run of zeros leaves nothing
      // between the brackets, so "0" and "00" also share a key.
      key += '\x01';
      key.append(text, start, end - start);
      key += '\x02';
      i = end;
      continue;
    }
    if (text[i] == '\x01' || text[i] == '\x02' || text[i] == '\x03') key += '\x03';
    key += text[i];
    ++i;
  }
  return key;
}

void YVIdIndex::append(std::span<const Value> entries, uint32_t firstArrival) {
  uint32_t arrival = firstArrival;
  for (const Value& entry : entries) {
    auto key = keyOf(idOf(entry));
    if (!key) {
      // The arrival number advances for unkeyed entries too; otherwise every later entry would map
      // to the wrong position.
      m_unkeyed.push_back(arrival++);
      continue;
    }
    // emplace leaves an existing key untouched, so m_first keeps the earliest arrival.
    auto [it, fresh] = m_first.emplace(std::move(*key), arrival++);
    if (!fresh) m_shared.insert(it->first);
  }
}

void YVIdIndex::clear() {
  m_first.clear();
  m_shared.clear();
  m_unkeyed.clear();
}

std::optional<size_t> YVIdIndex::walk(std::span<const Value> entries, const Value& id) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (YVNumericCompare::compare(idOf(entries[i]), id) == 0) return i;
  }
  return std::nullopt;
}

std::optional<size_t> YVIdIndex::find(std::span<const Value> entries, std::span<const uint32_t> positionOf,
                                      const Value& id) const {
  const auto key = keyOf(id);
  // After a sort the earliest arrival of a shared key need not be the first in list order, so only
  // the walk can tell which entry comes first.
  if (!key || m_shared.count(*key)) return walk(entries, id);
  std::optional<size_t> found;
  if (auto it = m_first.find(*key); it != m_first.end()) found = positionOf[it->second];
  for (uint32_t arrival : m_unkeyed) {
    const uint32_t position = positionOf[arrival];
    // Positions behind the best match so far are skipped without a comparison, since they could
    // not win.
    if ((!found || position < *found) && YVNumericCompare::compare(idOf(entries[position]), id) == 0) {
      found = position;
    }
  }
  return found;
}

}  // namespace yarvo
