#include <gtest/gtest.h>

#include "platform/foundation/Locale.h"
#include "server/YVTimeFormatter.h"
#include "support/TestNames.h"

namespace yarvo {
namespace {

class TimeFormatter : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// Half past seven in the morning round-trips through the locale's own text,
// east and west of UTC and across a zone whose epoch day began on 1969-12-31.
TEST_P(TimeFormatter, HalfPastSevenRoundTrip) {
  platform::locale::setFormattingLocale(GetParam().first, GetParam().second);
  YVTimeFormatter::reinitialise();
  const std::string text = YVTimeFormatter::stringFromSeconds(27000);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(YVTimeFormatter::secondsFromTimeString(text), 27000) << text;
  EXPECT_EQ(YVTimeFormatter::secondsFromTimeString(YVTimeFormatter::stringFromSeconds(0)), 0);
  EXPECT_EQ(YVTimeFormatter::secondsFromTimeString(YVTimeFormatter::stringFromSeconds(86340)), 86340);
  EXPECT_EQ(YVTimeFormatter::secondsFromTimeString("not a time"), 0);
  EXPECT_FALSE(YVTimeFormatter::dateFromString("not a time").has_value());
}

INSTANTIATE_TEST_SUITE_P(Zones, TimeFormatter,
                         ::testing::Values(std::pair{"de_DE", "Europe/Berlin"},
                                           std::pair{"en_US", "America/Los_Angeles"},
                                           std::pair{"en_GB", "Asia/Kolkata"}),
                         [](const auto& info) { return test::testNameOf(info.param.first); });

TEST(TimeFormatterText, GermanShortStyle) {
  platform::locale::setFormattingLocale("de_DE", "Europe/Vienna");
  YVTimeFormatter::reinitialise();
  EXPECT_EQ(YVTimeFormatter::stringFromSeconds(27000), "07:30");
  EXPECT_EQ(YVTimeFormatter::secondsFromTimeString("19:45"), 71100);
}

}  // namespace
}  // namespace yarvo
