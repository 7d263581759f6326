#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browse/YVCollation.h"
#include "browse/YVIgnoredArticles.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// The order of a list's entries: its local sort keys compared in turn, each
// entry's value read as text without leading ignored articles; "tracknum"
// compares as an integer, any other key by collation under the list's
// options. Instead of comparing entries directly, a list computes one binary
// key per entry when the entry arrives (appendSortKey); comparing two such
// keys byte by byte gives the same order as compare(). Immutable after
// construction; any thread.
class YVListComparator final {
 public:
  YVListComparator(std::vector<std::string> sortKeys, uint32_t options, YVIgnoredArticles articles,
                   const std::string& localeId = {});

  // False for codes that keep the server's order: every key is then empty.
  bool hasSortKeys() const { return !m_sortKeys.empty(); }
  const std::vector<std::string>& sortKeys() const { return m_sortKeys; }
  const YVIgnoredArticles& articles() const { return m_articles; }
  const YVCollation& collation() const { return m_collation; }

  // Appends the entry's binary sort key to out.
  void appendSortKey(const Value& entry, std::string& out) const;
  std::string sortKey(const Value& entry) const;

  // The same order computed directly from the two entries: negative, zero
  // or positive. Slower than comparing keys; the reference for them.
  int compare(const Value& a, const Value& b) const;

  // An entry's value under a key as the comparison reads it: absent or null
  // give the empty text, other non-texts their description ("7", "1").
  static std::string entryText(const Value& entry, const std::string& key);

 private:
  std::vector<std::string> m_sortKeys;
  YVIgnoredArticles m_articles;
  YVCollation m_collation;
};

}  // namespace yarvo
