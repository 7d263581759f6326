/*
 * Checks the text conversions behind the browser screen: typed text into a link, any text into the
 * inside of a JavaScript string, a track text into the script that pastes it, and a desktop link
 * into its mobile form. The first two run as tables, one test per row. The last depends on service
 * settings, which hold only as long as the scoped object lives.
 */
#include <gtest/gtest.h>

#include <string>

#include "social/SocialTestSupport.h"
#include "web/WebHosts.h"
#include "web/WebPageText.h"

namespace yarvo {
namespace {

struct TypedCase {
  const char* typed;
  const char* link;  // nullptr: no URL
};

class TypedLinkTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedLinkTest, BecomesTheLinkOrNothing) {
  const auto url = WebPageText::linkForTypedText(GetParam().typed);
  if (!GetParam().link) {
    EXPECT_FALSE(url.has_value()) << GetParam().typed;
  } else {
    ASSERT_TRUE(url.has_value()) << GetParam().typed;
    EXPECT_EQ(url->absoluteString(), GetParam().link);
  }
}

// A typed scheme stays as typed, capitals included. Text that starts with two slashes gets only
// http: in front, a bare host gets the slashes as well. A scheme without a host, an empty text and
// a text with a space give no URL.
INSTANTIATE_TEST_SUITE_P(Table, TypedLinkTest,
                         ::testing::Values(TypedCase{"http://example.org/a", "http://example.org/a"},
                                           TypedCase{"https://example.org/b?x=1", "https://example.org/b?x=1"},
                                           TypedCase{"HTTPS://example.org/", "HTTPS://example.org/"},
                                           TypedCase{"//example.org/c", "http://example.org/c"},
                                           TypedCase{"example.org", "http://example.org"},
                                           TypedCase{"", nullptr}, TypedCase{"http://", nullptr},
                                           TypedCase{"two words", nullptr}));

struct LiteralCase {
  std::string text;
  std::string literal;
};

class LiteralTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralTest, EscapesWhatWouldEndTheString) {
  EXPECT_EQ(WebPageText::javaScriptLiteral(GetParam().text), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(Table, LiteralTest,
                         ::testing::Values(LiteralCase{"plain text", "plain text"},
                                           LiteralCase{"it's \"quoted\"", "it\\'s \\\"quoted\\\""},
                                           LiteralCase{"back\\slash", "back\\\\slash"},
                                           LiteralCase{"line\xE2\x80\xA8sep", "line\\u2028sep"},
                                           LiteralCase{"para\xE2\x80\xA9sep", "para\\u2029sep"},
                                           LiteralCase{std::string("nul\0bell\x07", 9), "nul\\u0000bell\\u0007"},
                                           LiteralCase{"tab\tline\ncr\r", "tab\\tline\\ncr\\r"},
                                           LiteralCase{"caf\xC3\xA9 \xE2\x99\xAA", "caf\xC3\xA9 \xE2\x99\xAA"},
                                           LiteralCase{"\x7F", "\\u007F"}));

TEST(PasteTrackScriptTest, AppendsTheTextOnOneLineInsideTheLiteral) {
  // The newline turns into a dash between spaces here, not into \n as in the table above; the
  // quotes and the final backslash are escaped as there.
  EXPECT_EQ(WebPageText::pasteTrackScript("A 'quote'\nhttp://x/\\"),
            "sel = document.activeElement.value += 'A \\'quote\\' - http://x/\\\\';");
}

TEST(ReplacementLinkTest, DesktopLinksOfTheConfiguredSiteBecomeMobileLinks) {
  const auto parse = platform::net::URL::parse;
  const auto link = parse("https://desk.example/artist/track");
  EXPECT_EQ(WebPageText::replacementLink(link), link);  // unconfigured: unchanged
  test::ScopedServiceSettings settings{{{"web", "soundcloud_desktop"}, "desk.example"},
                                       {{"web", "soundcloud_mobile"}, "m.desk.example"}};
  // Only the host is exchanged: the scheme, https or http, and the path are kept.
  EXPECT_EQ(WebPageText::replacementLink(link).absoluteString(), "https://m.desk.example/artist/track");
  EXPECT_EQ(WebPageText::replacementLink(parse("http://desk.example/x")).absoluteString(), "http://m.desk.example/x");
  const auto other = parse("https://other.example/desk.example");
  // The site's name stands in the path here, not as the host, so the link is left alone.
  EXPECT_EQ(WebPageText::replacementLink(other), other);
  // Split in more than two parts: left as it is.
  const auto twice = parse("https://desk.example/go?to=https://desk.example/y");
  EXPECT_EQ(WebPageText::replacementLink(twice), twice);
}

}  // namespace
}  // namespace yarvo
