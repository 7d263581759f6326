#include "browse/YVIgnoredArticles.h"

#include <algorithm>

namespace yarvo {

YVIgnoredArticles::YVIgnoredArticles(std::vector<std::string> words) : m_words(std::move(words)) {}

YVIgnoredArticles YVIgnoredArticles::fromValue(const Value& words) {
  std::vector<std::string> list;
  if (words.is_array()) {
    for (const Value& w : words) {
      if (w.is_string()) list.push_back(w.get<std::string>());
    }
  }
  return YVIgnoredArticles(std::move(list));
}

bool YVIgnoredArticles::contains(std::string_view word) const {
  return std::find(m_words.begin(), m_words.end(), word) != m_words.end();
}

std::string_view YVIgnoredArticles::strip(std::string_view text) const {
  if (m_words.empty()) return text;
  for (;;) {
    const size_t space = text.find(' ');
    // Splitting at single spaces and joining again with single spaces leaves
    // the rest of the text exactly as it was, so dropping a word is cutting
    // it and its space off the front.
    if (space == std::string_view::npos || !contains(text.substr(0, space))) return text;
    text.remove_prefix(space + 1);
  }
}

std::string_view YVIgnoredArticles::indexWord(std::string_view text) const {
  const std::string_view rest = strip(text);
  return rest.substr(0, rest.find(' '));
}

}  // namespace yarvo
