/*
 * Parses a stored timeline page once for each fixture test and checks the records by their
 * position in the result. The parser skips unusable statuses, so positions refer to the parsed
 * list and not to the page. Its log is captured as well, because skipped or doubtful input shows
 * only there. Dates are also parsed directly, once under another default locale.
 */
#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <fstream>
#include <sstream>
#include <string>

#include "social/TwitterStatusParser.h"
#include "support/LogCapture.h"
#include "support/TestHome.h"

namespace yarvo {
namespace {

Value fixturePage() {
  std::ifstream in(test::fixturePath("twitter/home_page.json"));
  std::stringstream text;
  text << in.rdbuf();
  return parseJson(text.str());
}

struct TwitterStatusParserTest : ::testing::Test {
  // Must stay above parsed: members are initialised in this order, and the messages of the parsing
  // below would otherwise be lost.
  test::LogCapture log;
  std::vector<TwitterStatusParser::Parsed> parsed = TwitterStatusParser::parseStatuses(fixturePage());

  const LinkDataTwitter& record(size_t i) { return *parsed.at(i).record; }
};

TEST_F(TwitterStatusParserTest, SkipsNonDictionariesAndStatusesWithoutText) {
  ASSERT_EQ(parsed.size(), 5u);
  EXPECT_TRUE(log.mentions("Not a dictionary: \"not a status\""));
  for (const auto& p : parsed) EXPECT_NE(p.record->message(), std::nullopt);
  EXPECT_EQ(record(4).message(), "id as text, no entities");
}

TEST_F(TwitterStatusParserTest, ARetweetIsReadFromItsInnerStatus) {
  const auto& rt = record(1);
  EXPECT_EQ(rt.message(), "inner text of bob");
  EXPECT_EQ(rt.author(), "Bob");
  EXPECT_EQ(rt.authorPicture().absoluteString(), "http://pictures.invalid/bob.png");
  EXPECT_EQ(rt.twitterId(), "777");
  // The date, like the id, author and link, is the inner status's own, not that of the retweet.
  EXPECT_EQ(rt.dateSent(), 1231140600.0);
  EXPECT_EQ(rt.contentUrl().absoluteString(), "http://inner.example/song.mp3");
  EXPECT_TRUE(parsed[1].linked);
}

TEST_F(TwitterStatusParserTest, TheFirstEntityLinkCountsAndAnEmptyExpandedLinkFallsBack) {
  EXPECT_FALSE(parsed[0].linked);
  EXPECT_FALSE(record(0).contentUrl().isValid());
  // This one has an empty expanded link, so the short form is used.
  EXPECT_EQ(record(2).contentUrl().absoluteString(), "http://t.co/short");
  EXPECT_EQ(record(3).contentUrl().absoluteString(), "http://first.example/");
  EXPECT_TRUE(log.mentions("Found more than one link, only first one is handled"));
  EXPECT_FALSE(parsed[4].linked);
}

TEST_F(TwitterStatusParserTest, DatesParseOverTheWholeTextOnly) {
  EXPECT_EQ(record(0).dateSent(), 1219842525.0);
  EXPECT_EQ(record(2).dateSent(), 1220072399.0);
  // A date in another form costs only the date: the record is kept without one and the text is
  // logged.
  EXPECT_EQ(record(3).dateSent(), std::nullopt);
  EXPECT_TRUE(log.mentions("Error parsing twitter date 'Sat, 30 Aug 2008 10:00:00'"));
  // A valid date followed by more text is refused, not cut short.
  EXPECT_EQ(TwitterStatusParser::parseDate("Wed Aug 27 13:08:45 +0000 2008 trailing"), std::nullopt);
  EXPECT_EQ(TwitterStatusParser::parseDate(""), std::nullopt);
}

TEST_F(TwitterStatusParserTest, IdsAndNamesTakeTheirTextForm) {
  EXPECT_EQ(record(0).twitterId(), "1001");
  // This id is text in the page while others are numbers; both come out as text.
  EXPECT_EQ(record(4).twitterId(), "1006");
  EXPECT_EQ(record(0).author(), "Ann Author");
  EXPECT_EQ(record(4).author(), std::nullopt);
}

TEST(TwitterDateTest, ParsesTheEnglishFormUnderAGermanLocale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale before = icu::Locale::getDefault();
  // The default locale belongs to the whole process, so it is put back before the checks. A parser
  // that followed it would refuse the English names and accept the German ones.
  icu::Locale::setDefault(icu::Locale("de_DE"), status);
  const auto date = TwitterStatusParser::parseDate("Tue Mar 03 18:05:09 +0000 2009");
  const auto german = TwitterStatusParser::parseDate("Di. März 03 18:05:09 +0000 2009");
  icu::Locale::setDefault(before, status);
  EXPECT_EQ(date, 1236103509.0);
  EXPECT_EQ(german, std::nullopt);
}

}  // namespace
}  // namespace yarvo
