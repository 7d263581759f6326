/*
 * Feeds text to HttpResponseHead::parse, checks which State comes back, and after Complete
 * compares what the accessors answer. The caller passes the whole buffer from its first byte on
 * each call, so one parser can be called again as the buffer grows. Incomplete asks for more
 * bytes, while Rejected means that more bytes would not help. The static realmOf is checked apart
 * from parsing, on bare challenge texts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/net/HttpResponseHead.h"

namespace yarvo::platform::net {
namespace {

using State = HttpResponseHead::State;

// The text ends right after the blank line, so its size is exactly the length a parser must report
// for the head.
const std::string kStreamHead =
    "HTTP/1.1 200 OK\r\n"
    "Server: Music Server (7.9.2 - 1234)\r\n"
    "transfer-encoding: chunked\r\n"
    "Set-Cookie: a=1\r\n"
    "Set-Cookie: b=2\r\n"
    "\r\n";

TEST(HttpResponseHeadTest, ReadsStatusAndFieldsCaseInsensitively) {
  HttpResponseHead head;
  // The extra "1a\r\n" is the start of a chunked body. length() must stop before it, because that
  // is where the caller begins to read the body.
  ASSERT_EQ(head.parse(kStreamHead + "1a\r\n"), State::Complete);
  EXPECT_EQ(head.length(), kStreamHead.size());
  EXPECT_EQ(head.version(), "HTTP/1.1");
  EXPECT_EQ(head.statusCode(), 200);
  EXPECT_EQ(head.reason(), "OK");
  EXPECT_EQ(head.header("TRANSFER-ENCODING"), "chunked");
  // Fields that share a name are joined in order of arrival with ", ".
  EXPECT_EQ(head.header("set-cookie"), "a=1, b=2");
  EXPECT_EQ(head.header("Content-Length"), std::nullopt);
  EXPECT_EQ(head.server(), "Music Server (7.9.2 - 1234)");
  EXPECT_TRUE(head.isChunked());
  EXPECT_FALSE(head.demandsAuthentication());
}

TEST(HttpResponseHeadTest, ResumesAsBytesArrive) {
  HttpResponseHead head;
  // The loop stops one byte short of the full text, so even a head that lacks just its last line
  // feed must answer Incomplete. The first round passes an empty view.
  for (size_t n = 0; n < kStreamHead.size(); ++n) {
    ASSERT_EQ(head.parse(std::string_view(kStreamHead).substr(0, n)), State::Incomplete) << n;
  }
  EXPECT_EQ(head.parse(kStreamHead), State::Complete);
  EXPECT_EQ(head.length(), kStreamHead.size());
  EXPECT_EQ(head.header("server"), "Music Server (7.9.2 - 1234)");
}

TEST(HttpResponseHeadTest, FramingFields) {
  struct Case {
    std::string fields;
    bool chunked;
    std::optional<uint64_t> length;
  };
  // The last transfer coding decides: "gzip, chunked" is chunked, "chunked, gzip" is not. Repeated
  // equal lengths such as "12, 12" collapse to 12, and a length of 0 stays distinct from no length
  // at all.
  const Case cases[] = {
      {"Transfer-Encoding: chunked\r\n", true, std::nullopt},
      {"Transfer-Encoding: Chunked\r\n", true, std::nullopt},
      {"Transfer-Encoding: gzip, chunked\r\n", true, std::nullopt},
      {"Transfer-Encoding: chunked, gzip\r\n", false, std::nullopt},
      {"Content-Length: 27\r\n", false, 27},
      {"Content-Length:  0 \r\n", false, 0},
      {"Content-Length: 12, 12\r\n", false, 12},
      {"X-Other: 1\r\n", false, std::nullopt},
  };
  for (const auto& c : cases) {
    HttpResponseHead head;
    ASSERT_EQ(head.parse("HTTP/1.1 200 OK\r\n" + c.fields + "\r\n"), State::Complete) << c.fields;
    EXPECT_EQ(head.isChunked(), c.chunked) << c.fields;
    EXPECT_EQ(head.contentLength(), c.length) << c.fields;
  }
}

TEST(HttpResponseHeadTest, BareLineFeedsAndFoldedValues) {
  HttpResponseHead head;
  // A line that starts with a space continues the value before it, so "Basic" and " realm=..."
  // become one value with a single space between them.
  ASSERT_EQ(head.parse("HTTP/1.0 401 Unauthorized\nWWW-Authenticate: Basic\n realm=\"Home\"\n\n"), State::Complete);
  EXPECT_EQ(head.version(), "HTTP/1.0");
  EXPECT_TRUE(head.demandsAuthentication());
  EXPECT_EQ(head.wwwAuthenticate(), "Basic realm=\"Home\"");
  EXPECT_EQ(head.realm(), "Home");
}

TEST(HttpResponseHeadTest, StatusesWithoutBody) {
  // These statuses carry no body whatever the fields say, so the Content-Length of 5 must not
  // count.
  for (const int status : {100, 204, 304}) {
    HttpResponseHead head;
    ASSERT_EQ(head.parse("HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: 5\r\n\r\n"), State::Complete);
    EXPECT_FALSE(head.hasBody()) << status;
  }
  HttpResponseHead ok;
  // The status line may end right after the code, which leaves the reason empty.
  ASSERT_EQ(ok.parse("HTTP/1.1 200\r\n\r\n"), State::Complete);
  EXPECT_TRUE(ok.hasBody());
  EXPECT_EQ(ok.reason(), "");
}

TEST(HttpResponseHeadTest, RejectsWhatIsNotAResponseHead) {
  // Two lengths that differ, 10 and 11, are refused, unlike the equal pair accepted above. A
  // carriage return inside a value and a folded line with no field before it are refused too.
  const std::string cases[] = {
      "HTTP/2 200 OK\r\n\r\n",
      "GET / HTTP/1.1\r\n\r\n",
      "{\"channel\":\"/meta/connect\"}\r\n\r\n",
      "HTTP/1.1 2000 OK\r\n\r\n",
      "HTTP/1.1 20 OK\r\n\r\n",
      "HTTP/1.1 200 OK\r\nNo colon here\r\n\r\n",
      "HTTP/1.1 200 OK\r\n: empty name\r\n\r\n",
      "HTTP/1.1 200 OK\r\nBad Name: x\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Length: 11\r\n\r\n",
      "HTTP/1.1 200 OK\r\nX: a\rInjected: b\r\n\r\n",
      "HTTP/1.1 200 OK\r\n folded first\r\n\r\n",
  };
  for (const auto& c : cases) {
    HttpResponseHead head;
    EXPECT_EQ(head.parse(c), State::Rejected) << c;
  }
  // Rejected as soon as the first bytes show it, without waiting for more.
  HttpResponseHead early;
  EXPECT_EQ(early.parse("HTTX"), State::Rejected);
  HttpResponseHead endless;
  // The run of letters alone is kMaxLength long, so the head passes the limit without ending.
  // Answering Incomplete here would let a caller buffer without bound.
  EXPECT_EQ(endless.parse("HTTP/1.1 200 OK\r\nX: " + std::string(HttpResponseHead::kMaxLength, 'a')), State::Rejected);
}

TEST(HttpResponseHeadTest, RealmOfTheChallenge) {
  struct Case {
    std::string challenge;
    std::optional<std::string> realm;
  };
  // An unquoted realm ends at a space or a quote, so "Music Library" without quotes gives "Music".
  // When two challenges carry a realm the last one wins, and an empty or unclosed one gives
  // nullopt instead of an empty text.
  const Case cases[] = {
      {"Basic realm=\"Music Library\"", "Music Library"},
      {"Basic realm=Music Library", "Music"},
      {"Basic realm=  Home  ", "Home"},
      {"Basic realm=Home\"x", "Home"},
      {"Basic realm=\"a\", Digest realm=\"b\"", "b"},
      {"Basic realm=\"\"", std::nullopt},
      {"Basic realm=\"unclosed", std::nullopt},
      {"Basic realm=", std::nullopt},
      {"Basic", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HttpResponseHead::realmOf(c.challenge), c.realm) << c.challenge;
}

}  // namespace
}  // namespace yarvo::platform::net
