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

void YVIdIndex::append(std::span<const Value> entries) {
  for (const Value& entry : entries) {
    const auto arrival = static_cast<uint32_t>(m_positionOf.size());
    m_positionOf.push_back(static_cast<uint32_t>(m_arrivalAt.size()));
    m_arrivalAt.push_back(arrival);
    auto key = keyOf(idOf(entry));
    if (!key) {
      m_unkeyed.push_back(arrival);
      continue;
    }
    if (!m_first.emplace(std::move(*key), arrival).second) m_shared.insert(*keyOf(idOf(entry)));
  }
}

void YVIdIndex::permuteHead(const std::vector<uint32_t>& order) {
  std::vector<uint32_t> head;
  head.reserve(order.size());
  for (uint32_t from : order) head.push_back(m_arrivalAt[from]);
  for (size_t i = 0; i < head.size(); ++i) {
    m_arrivalAt[i] = head[i];
    m_positionOf[head[i]] = static_cast<uint32_t>(i);
  }
}

void YVIdIndex::clear() {
  m_arrivalAt.clear();
  m_positionOf.clear();
  m_first.clear();
  m_shared.clear();
  m_unkeyed.clear();
}

void YVIdIndex::rebuild(std::span<const Value> entries) {
  clear();
  m_first.reserve(entries.size());
  append(entries);
}

std::optional<size_t> YVIdIndex::walk(std::span<const Value> entries, const Value& id) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (YVNumericCompare::compare(idOf(entries[i]), id) == 0) return i;
  }
  return std::nullopt;
}

std::optional<size_t> YVIdIndex::find(std::span<const Value> entries, const Value& id) const {
  const auto key = keyOf(id);
  if (!key || m_shared.count(*key)) return walk(entries, id);
  std::optional<size_t> found;
  if (auto it = m_first.find(*key); it != m_first.end()) found = m_positionOf[it->second];
  for (uint32_t arrival : m_unkeyed) {
    const uint32_t position = m_positionOf[arrival];
    if ((!found || position < *found) && YVNumericCompare::compare(idOf(entries[position]), id) == 0) {
      found = position;
    }
  }
  return found;
}

}  // namespace yarvo
