// Matching with the compiled expressions: captures of the first match.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/RegularExpression.h"

namespace yarvo::platform {
namespace {

TEST(RegularExpression, FirstCaptureOfTheFirstMatch) {
  // The slash before the question mark is optional, and the outer group is not numbered, so group
  // 1 is the text up to the next "&": "abc" from "v=abc&t=1".
  const auto watch = RegularExpression::compile(R"((?:watch/?\?v=)([^&]+))");
  ASSERT_TRUE(watch);
  const struct {
    const char* text;
    int group;
    std::optional<std::string> capture;
  } cases[] = {
      {"http://v.example/watch?v=abc&t=1", 1, "abc"},
      {"http://v.example/watch/?v=x1&then=watch?v=x2", 1, "x1"},
      {"http://v.example/watch?v=abc&t=1", 0, "watch?v=abc"},
      {"http://v.example/user/abc", 1, std::nullopt},
      {"http://v.example/watch?v=abc", 2, std::nullopt},  // no such group
      {"http://v.example/watch?v=abc", -1, std::nullopt},
  };
  // Group 0 is the whole match. The second text holds two matches and answers "x1" from the first.
  // No match, a group past the last one and a negative group all answer nothing.
  for (const auto& c : cases) EXPECT_EQ(watch->firstCapture(c.text, c.group), c.capture) << c.text << " " << c.group;

  // A group that takes no part in the match is empty, not absent.
  const auto optional = RegularExpression::compile("a(x)?b");
  ASSERT_TRUE(optional);
  EXPECT_EQ(optional->firstCapture("ab"), "");
  EXPECT_EQ(optional->firstCapture("axb"), "x");
}

TEST(RegularExpression, UnicodeTextsComeBackWhole) {
  const auto expression = RegularExpression::compile("listen/([^&]+)");
  ASSERT_TRUE(expression);
  // The letter ö takes two bytes, C3 B6. The capture has to keep both and still end right before
  // the "&".
  EXPECT_EQ(expression->firstCapture("http://l.example/listen/M\xc3\xb6tley&x"), "M\xc3\xb6tley");
  EXPECT_TRUE(expression->matches("listen/\xe2\x99\xaa"));
  // A pattern that does not compile gives a result that tests false.
  EXPECT_FALSE(RegularExpression::compile("(unclosed"));
}

}  // namespace
}  // namespace yarvo::platform
