#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Text.h"
#include "server/YVServerURL.h"

namespace yarvo {
namespace {

TEST(ServerURL, NormalisationAndIdentityTable) {
  struct Case {
    const char* text;
    std::optional<std::string> normalized;
    std::optional<std::string> identity;
  };
  const Case cases[] = {
      {"h", "http://h:9000", "http://h"},
      {"h:9000", "http://h:9000", "http://h"},
      {"http://h:9000/", "http://h:9000", "http://h"},
      {"h/", "http://h:9000", "http://h"},
      {"h///", "http://h:9000", "http://h//"},
      {"h:", "http://h:9000", "http://h:"},
      {"HTTP://h", "http://h:9000", "http://h"},
      {"Http://h:9000/", "http://h:9000", "http://h"},
      {"h:9002", "http://h:9002", "http://h:9002"},
      {"http://h:9002/", "http://h:9002", "http://h:9002"},
      {"h:12345", "http://h:12345", "http://h:12345"},
      {"h:123456", "http://h:123456:9000", "http://h:123456"},
      {"192.168.1.5:90a", "http://192.168.1.5:90a:9000", "http://192.168.1.5:90a"},
      {"user@h", "http://user@h:9000", "http://user@h"},
      {"https://h", std::nullopt, std::nullopt},
      {"HTTPS://h:9000", std::nullopt, std::nullopt},
      {"ftp://h", std::nullopt, std::nullopt},
      {"", std::nullopt, "http://"},
      {"http://", std::nullopt, "http://http:/"},
      {"///", std::nullopt, "http:////"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(YVServerURL::normalizeURL(c.text), c.normalized);
    EXPECT_EQ(YVServerURL::identityKey(c.text), c.identity);
  }
}

TEST(ServerURL, ReachabilityHostTable) {
  struct Case {
    const char* text;
    const char* host;
  };
  const Case cases[] = {
      {"h", "h"},
      {"http://MyHost:9000", "myhost"},
      {"HTTP://User:Secret@MyHost:9000/", "myhost"},
      {"192.168.1.5:9000", "192.168.1.5"},
      {"192.168.1.5/", "192.168.1.5"},
      {"a@b@host", "host"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(YVServerURL::reachabilityHost(c.text), c.host);
  }
}

TEST(Version, ComparesDottedNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"7.10", "7.4", 1}, {"7.4", "7.10", -1}, {"7.6", "7.6", 0},     {"7.6.0", "7.6", 0},
      {"7.5.5", "7.6", -1}, {"8.0", "7.9.9", 1}, {"7.6.1 - 12345", "7.6", 1}, {"", "7.6", -1},
      {"10.0", "9.9", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int result = platform::compareVersionTexts(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
}

}  // namespace
}  // namespace yarvo
