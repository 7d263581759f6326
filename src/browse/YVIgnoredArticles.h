#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

// The leading words ("The", "A") that sorting and indexing skip, as the
// server's "ignoredarticles" preference lists them. Words match exactly,
// case included, and texts are split at single spaces. Immutable after
// construction; any thread.
class YVIgnoredArticles final {
 public:
  YVIgnoredArticles() = default;
  explicit YVIgnoredArticles(std::vector<std::string> words);
  // The texts of an array value; anything else gives no articles.
  static YVIgnoredArticles fromValue(const Value& words);

  bool empty() const { return m_words.empty(); }
  bool contains(std::string_view word) const;

  // The text without its leading articles; the last word always stays, so
  // "The" alone remains "The".
  std::string_view strip(std::string_view text) const;
  // The first word that is not an article (the last word when all are).
  std::string_view indexWord(std::string_view text) const;

 private:
  std::vector<std::string> m_words;
};

}  // namespace yarvo
