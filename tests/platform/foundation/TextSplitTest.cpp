// Texts split at separators as links are taken apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Text.h"

namespace yarvo::platform {
namespace {

using Parts = std::vector<std::string>;

// A text with n separators gives n + 1 parts. Empty ones are kept, because joining could not
// restore the text without them.
TEST(TextSplit, EveryOccurrenceWithEmptyParts) {
  const struct {
    const char* text;
    const char* separator;
    Parts parts;
  } cases[] = {
      {"http://a.example/track/1", "/", {"http:", "", "a.example", "track", "1"}},
      {"a=b", "=", {"a", "b"}},
      {"x?sid=", "sid=", {"x?", ""}},
      {"sid=1sid=2", "sid=", {"", "1", "2"}},
      {"none here", "/", {"none here"}},
      {"", "/", {""}},
      {"abc", "", {"abc"}},
  };
  for (const auto& c : cases) {
    // "sid=1sid=2" starts with its separator, so its first part is empty. An empty separator
    // splits nothing and gives the whole text.
    EXPECT_EQ(splitText(c.text, c.separator), c.parts) << c.text;
    // Joining the parts again gives the text back.
    EXPECT_EQ(joinText(c.parts, c.separator), c.text) << c.text;
  }
  // No parts and one empty part both join to an empty text.
  EXPECT_EQ(joinText({}, ","), "");
}

TEST(TextSplit, AtAnyOfTheCharacters) {
  // Each character of the second argument separates on its own: "a,b/tracks" gives three parts.
  EXPECT_EQ(splitTextAtAnyOf("http://m.example/a,b/tracks/7", "/,"),
            (Parts{"http:", "", "m.example", "a", "b", "tracks", "7"}));
  EXPECT_EQ(splitTextAtAnyOf("plain", "/,"), (Parts{"plain"}));
  EXPECT_EQ(splitTextAtAnyOf(",", "/,"), (Parts{"", ""}));
}

}  // namespace
}  // namespace yarvo::platform
