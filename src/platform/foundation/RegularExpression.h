#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yarvo::platform {

// A regular expression in ICU's syntax, compiled once and shared (the
// compiled form is immutable, so any thread may match with it). Texts are
// UTF-8. Every match runs under a time limit: a pattern that would take
// too long on some text ends with the matches found so far.
class RegularExpression final {
 public:
  // Null for a pattern that does not compile (logged).
  static std::shared_ptr<const RegularExpression> compile(const std::string& pattern);
  // The same, compiled on first use and kept for the process (for the
  // few patterns a program uses again and again; null when it does not
  // compile).
  static std::shared_ptr<const RegularExpression> cached(const std::string& pattern);

  // Every match, left to right, without overlaps.
  std::vector<std::string> allMatches(std::string_view text) const;
  // Whether the pattern matches somewhere in the text.
  bool matches(std::string_view text) const;
  // The text of a capture group of the first match (group 0: the whole
  // match); nothing without a match or for a group the pattern lacks. A
  // group that took part in no match answers an empty text.
  std::optional<std::string> firstCapture(std::string_view text, int group = 1) const;

  ~RegularExpression();
  RegularExpression(const RegularExpression&) = delete;
  RegularExpression& operator=(const RegularExpression&) = delete;

  struct Impl;

 private:
  explicit RegularExpression(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace yarvo::platform
