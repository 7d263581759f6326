#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yarvo {

// The binary sort keys of consecutive list entries in one buffer. Filled on
// one thread, then shared read-only (the sort thread reads chunks the list
// keeps appending after).
class YVSortKeyChunk final {
 public:
  // The buffer a key is appended to; close it with endKey().
  std::string& buffer() { return m_bytes; }
  void endKey() { m_ends.push_back(static_cast<uint32_t>(m_bytes.size())); }
  void addKey(std::string_view key) {
    m_bytes.append(key);
    endKey();
  }
  void reserve(size_t keys, size_t bytes) {
    m_ends.reserve(keys);
    m_bytes.reserve(bytes);
  }

  size_t size() const { return m_ends.size(); }
  size_t byteSize() const { return m_bytes.size(); }
  std::string_view key(size_t i) const {
    const uint32_t begin = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_bytes).substr(begin, m_ends[i] - begin);
  }

 private:
  std::string m_bytes;
  std::vector<uint32_t> m_ends;  // end offset of each key in m_bytes
};

}  // namespace yarvo
