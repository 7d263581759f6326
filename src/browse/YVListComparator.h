#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "browse/YVCollation.h"
#include "browse/YVIgnoredArticles.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// How a list reads its entries for sorting and for its section index.
//
// Order: the local sort keys compared in turn, each entry's value read as
// text without leading ignored articles; "tracknum" compares as an integer,
// any other key by collation under the list's options. Instead of comparing
// entries directly, a list computes one binary key per entry when the entry
// arrives (appendSortKey); comparing two such keys byte by byte gives the
// same order as compare().
//
// Index: the entry's text under the index key, without leading articles.
//
// Immutable after construction; any thread.
class YVListComparator final {
 public:
  YVListComparator(std::vector<std::string> sortKeys, std::string indexKey, uint32_t options,
                   YVIgnoredArticles articles, const std::string& localeId = {});

  // The reading of a sort code: its local sort keys and index key; for the
  // server's own index (0x10000) no word counts as an article.
  static std::shared_ptr<const YVListComparator> forCode(int32_t code, uint32_t options,
                                                         const YVIgnoredArticles& articles,
                                                         const std::string& localeId = {});

  // False for codes that keep the server's order: every key is then empty.
  bool hasSortKeys() const { return !m_sortKeys.empty(); }
  const std::vector<std::string>& sortKeys() const { return m_sortKeys; }
  const std::string& indexKey() const { return m_indexKey; }
  const YVIgnoredArticles& articles() const { return m_articles; }
  const YVCollation& collation() const { return m_collation; }

  // Appends the entry's binary sort key to out.
  void appendSortKey(const Value& entry, std::string& out) const;
  std::string sortKey(const Value& entry) const;

  // The same order computed directly from the two entries: negative, zero
  // or positive. Slower than comparing keys; the reference for them.
  int compare(const Value& a, const Value& b) const;

  // The entry's text under the index key without leading articles (a view
  // into the entry); empty when the value is absent or not text.
  std::string_view indexText(const Value& entry) const;

  // An entry's value under a key as the comparison reads it: absent or null
  // give the empty text, other non-texts their description ("7", "1").
  static std::string entryText(const Value& entry, const std::string& key);
  // An entry's text under a key as the index reads it: the empty text when
  // absent or not text. A view into the entry.
  static std::string_view textUnder(const Value& entry, const std::string& key);

 private:
  std::vector<std::string> m_sortKeys;
  std::string m_indexKey;
  YVIgnoredArticles m_articles;
  YVCollation m_collation;
};

}  // namespace yarvo
