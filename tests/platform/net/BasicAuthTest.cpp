/*
 * Builds the value of a Basic authorization header from a user and a password, and takes such a
 * value apart again. Either direction answers nothing when its input is not acceptable.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/BasicAuth.h"

namespace yarvo::platform::net {
namespace {

TEST(BasicAuthTest, EncodesUserAndPassword) {
  EXPECT_EQ(BasicAuth::authorizationValue("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
}

TEST(BasicAuthTest, RoundTripsUtf8AndColonsInThePassword) {
  const auto value = BasicAuth::authorizationValue("J\xC3\xBCrgen", "pa:ss:w\xC3\xB6rd");
  ASSERT_TRUE(value);
  const auto back = BasicAuth::parse(*value);
  ASSERT_TRUE(back);
  // The user ends at the first colon, so later ones stay in the password.
  EXPECT_EQ(back->user, "J\xC3\xBCrgen");
  EXPECT_EQ(back->password, "pa:ss:w\xC3\xB6rd");
}

TEST(BasicAuthTest, RefusesCredentialsThatCannotBeSentSafely) {
  struct Case {
    std::string user, password;
  };
  const Case cases[] = {{"", "secret"}, {"user", ""}, {"us:er", "secret"}, {"user", "sec\r\nret"}, {"us\ter", "x"}};
  // A colon in the user would move that split. A line break in either part is refused, as are a
  // tab and an empty part.
  for (const auto& c : cases) EXPECT_FALSE(BasicAuth::authorizationValue(c.user, c.password)) << c.user;
}

TEST(BasicAuthTest, ParseRefusesMalformedValues) {
  for (const std::string v : {"", "Basic ", "Bearer QWxhZGRpbjpvcGVuIHNlc2FtZQ==", "Basic ***", "Basic bm9jb2xvbg=="}) {
    EXPECT_FALSE(BasicAuth::parse(v)) << v;
  }
  // The scheme's name is matched without regard to case.
  EXPECT_TRUE(BasicAuth::parse("basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="));
}

}  // namespace
}  // namespace yarvo::platform::net
