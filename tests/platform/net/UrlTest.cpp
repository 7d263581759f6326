/*
 * Checks URL parsing, the resolving of references against a base, and the percent-encoding
 * helpers. An invalid text yields an invalid URL object with an empty text, and that state carries
 * over to whatever is resolved from it.
 */
#include <gtest/gtest.h>

#include "platform/net/URL.h"

namespace yarvo::platform::net {
namespace {

TEST(Url, ParseKeepsTextAndGivesParts) {
  const URL url = URL::parse("http://Music.local:9000/imageproxy/x/image{resizeParams}.png");
  ASSERT_TRUE(url.isValid());
  // The text comes back as given, with its capital M and raw braces, while host() answers in lower
  // case.
  EXPECT_EQ(url.absoluteString(), "http://Music.local:9000/imageproxy/x/image{resizeParams}.png");
  EXPECT_EQ(url.scheme(), "http");
  EXPECT_EQ(url.host(), "music.local");
  EXPECT_EQ(url.port(), 9000);
  // A port of -1 means the text names none; effectivePort() then falls back on the scheme's
  // default.
  EXPECT_EQ(URL::parse("http://h/").port(), -1);
  EXPECT_EQ(URL::parse("http://h/").effectivePort(), 80);
  EXPECT_EQ(URL::parse("https://h/").effectivePort(), 443);
  EXPECT_FALSE(URL::parse("http://h/").hasUserInfo());
  EXPECT_TRUE(URL::parse("http://u:p@h/").hasUserInfo());
}

TEST(Url, InvalidTextsGiveInvalidUrls) {
  // The second and third texts have no scheme, and 99999 is beyond 65535, the highest port.
  for (const char* text : {"", "jsonrpc.js", "/music/1/cover.jpg", "http://h:99999/"}) {
    SCOPED_TRACE(text);
    const URL url = URL::parse(text);
    EXPECT_FALSE(url.isValid());
    EXPECT_EQ(url.absoluteString(), "");
    EXPECT_FALSE(url.resolved("x").isValid());
  }
}

TEST(Url, ResolvesReferencesAgainstBase) {
  struct Case {
    const char* base;
    const char* reference;
    const char* expected;
  };
  // A base without a path gains a slash, a leading slash replaces the whole path, and a plain name
  // replaces the last segment: /a/b with c.png gives /a/c.png. A full URL ignores the base.
  const Case cases[] = {
      {"http://h:9000", "jsonrpc.js", "http://h:9000/jsonrpc.js"},
      {"http://h:9000", "cometd", "http://h:9000/cometd"},
      {"http://h:9000/jsonrpc.js", "/music/12/cover_960x960_f", "http://h:9000/music/12/cover_960x960_f"},
      {"http://h:9000/a/b", "c.png", "http://h:9000/a/c.png"},
      {"http://h:9000/jsonrpc.js", "http://other:81/x.png", "http://other:81/x.png"},
      {"http://h:9000/jsonrpc.js", "/imageproxy/a/image{resizeParams}.png",
       "http://h:9000/imageproxy/a/image{resizeParams}.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const URL resolved = URL::parse(c.base).resolved(c.reference);
    ASSERT_TRUE(resolved.isValid());
    EXPECT_EQ(resolved.absoluteString(), c.expected);
    EXPECT_EQ(URL::parse(resolved.absoluteString()).absoluteString(), c.expected);
  }
}

TEST(Url, PercentEncodingRoundTrips) {
  // The second argument lists characters to leave alone, so the slash survives here. The two UTF-8
  // bytes of the umlaut are escaped one by one.
  EXPECT_EQ(percentEncode("a b/\xC3\xBC&x=1", "/"), "a%20b/%C3%BC%26x%3D1");
  EXPECT_EQ(percentEncode("-._~AZaz09"), "-._~AZaz09");
  EXPECT_EQ(percentDecode("a%20b/%C3%bc%26"), "a b/\xC3\xBC&");
  // Malformed escapes pass through unchanged: zz is not hexadecimal and %4 is cut short.
  EXPECT_EQ(percentDecode("100%zz%4"), "100%zz%4");
  const std::string text = "http://x/?q=Motörhead & Co";
  EXPECT_EQ(percentDecode(percentEncode(text)), text);
  // Pairs keep their order, and an empty value still gets its equals sign.
  EXPECT_EQ(encodedQuery({{"q", "a&b=c"}, {"sp ace", ""}, {"x", "\xC3\xBC"}}), "q=a%26b%3Dc&sp%20ace=&x=%C3%BC");
  EXPECT_EQ(encodedQuery({}), "");
}

}  // namespace
}  // namespace yarvo::platform::net
