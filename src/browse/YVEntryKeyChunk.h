#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yarvo {

// What a list computes once per entry when the entry arrives, for
// consecutive entries: the binary sort key and the index text (the value
// the section index reads, without leading articles). Filled on one thread,
// then shared read-only: a sort thread reads chunks while the list keeps
// appending new ones, and the sorted chunk it hands back holds the entries'
// keys and texts in the new order, so that the index reads them in sequence.
class YVEntryKeyChunk final {
 public:
  // The sort key of the entry being added is appended here; endEntry()
  // closes the entry.
  std::string& sortKeyBuffer() { return m_keys; }
  void endEntry(std::string_view indexText) {
    m_texts.append(indexText);
    m_ends.push_back({static_cast<uint32_t>(m_keys.size()), static_cast<uint32_t>(m_texts.size())});
  }
  void addEntry(std::string_view sortKey, std::string_view indexText) {
    m_keys.append(sortKey);
    endEntry(indexText);
  }
  void reserve(size_t entries, size_t keyBytes, size_t textBytes) {
    m_ends.reserve(entries);
    m_keys.reserve(keyBytes);
    m_texts.reserve(textBytes);
  }

  size_t size() const { return m_ends.size(); }
  size_t keyBytes() const { return m_keys.size(); }
  size_t textBytes() const { return m_texts.size(); }
  std::string_view sortKey(size_t i) const {
    const uint32_t begin = i == 0 ? 0 : m_ends[i - 1].key;
    return std::string_view(m_keys).substr(begin, m_ends[i].key - begin);
  }
  std::string_view indexText(size_t i) const {
    const uint32_t begin = i == 0 ? 0 : m_ends[i - 1].text;
    return std::string_view(m_texts).substr(begin, m_ends[i].text - begin);
  }

 private:
  struct Ends {
    uint32_t key;
    uint32_t text;
  };
  std::string m_keys;
  std::string m_texts;
  std::vector<Ends> m_ends;  // end offsets of each entry's key and text
};

}  // namespace yarvo
