// The link records as the log shows them.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Locale.h"
#include "platform/net/URL.h"
#include "social/LinkData.h"
#include "social/LinkDataTwitter.h"
#include "social/LinkDataWebView.h"

namespace yarvo {
namespace {

using platform::net::URL;

TEST(LinkData, ANewRecordAndItsDescription) {
  LinkData data;
  EXPECT_FALSE(data.urlChecked());
  EXPECT_FALSE(data.musicUrl());
  EXPECT_EQ(data.musicLength(), 0);
  // A plain record starts without a tag, while a tweet's record below gives itself a number.
  EXPECT_TRUE(data.theId().is_null());
  EXPECT_EQ(data.description(),
            "{LinkData: contentURL= none, urlChecked= 0, checkError= none, redirected= 0, finalUrl= none, "
            "musicUrl= 0, musicLength= 0}");
  data.setContentUrl(URL::parse("http://a.example/s"));
  data.setFinalUrl(URL::parse("http://b.example/t.mp3"));
  data.setUrlChecked(true);
  data.setRedirected(true);
  data.setMusicUrl(true);
  data.setMusicLength(-1);
  data.setCheckError(std::string("timed out"));
  EXPECT_EQ(data.description(),
            "{LinkData: contentURL= http://a.example/s, urlChecked= 1, checkError= timed out, redirected= 1, "
            "finalUrl= http://b.example/t.mp3, musicUrl= 1, musicLength= -1}");
  EXPECT_EQ(data.getOrigin(), "(?]");
}

TEST(LinkData, TheSubclassesNameTheirOrigin) {
  LinkDataWebView web;
  web.setParentUrl(URL::parse("http://page.example/"));
  EXPECT_EQ(web.getOrigin(), "Web site: http://page.example/");
  // A subclass puts its own name and fields first and the common fields after them, so the start
  // of the text is enough here.
  EXPECT_TRUE(web.description().starts_with("{LinkDataWebView: parentUrl= http://page.example/, contentURL= none"));

  // The origin contains a formatted date, so language and time zone are fixed first; otherwise the
  // text would depend on the machine.
  platform::locale::setFormattingLocale("en_US", "UTC");
  LinkDataTwitter tweet;
  EXPECT_TRUE(tweet.theId().is_number_integer());
  tweet.setAuthor(std::string("someone"));
  // Seconds since the start of 1970: 365 days are 31536000, and 15 hours add 54000.
  tweet.setDateSent(86400.0 * 365 + 3600 * 15);  // 1 January 1971, 15:00
  // The three escaped bytes are the UTF-8 form of U+202F, a narrow no-break space, which stands
  // between the time and PM. An ordinary space would not match.
  EXPECT_EQ(tweet.getOrigin(), "Tweet: someone, Jan 1, 1971, 3:00\xe2\x80\xafPM");
  tweet.setMessage(std::string("listen"));
  // The tag's value is random, so the text is checked before and after it but not as a whole.
  EXPECT_TRUE(tweet.description().starts_with("{LinkDataTwitter: theId= "));
  EXPECT_NE(tweet.description().find(", message= listen, author= someone, authorPicture= none, contentURL= none"),
            std::string::npos);
  // Tags are random, so two tweets' links are told apart.
  LinkDataTwitter other;
  LinkDataTwitter third;
  // Two random tags could be equal by chance, so the test fails only when all three are the same.
  EXPECT_FALSE(tweet.theId() == other.theId() && other.theId() == third.theId());
}

}  // namespace
}  // namespace yarvo
