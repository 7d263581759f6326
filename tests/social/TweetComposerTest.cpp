/*
 * Feeds the tweet composer song data and links, then checks the text it builds and the state of
 * its counter, link switch and link line. setupTweet runs first in each test, since it makes the
 * opening text and sets the controls. _checkText then stands for typing up to a given length,
 * switchUseURL for turning the switch off, and processShortyURL for the shortener's answer.
 * statusFor gives the final text to post. Lengths are UTF-16 units against a budget of 140.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Text.h"
#include "social/TweetComposer.h"

namespace yarvo {
namespace {

using platform::utf16Length;

// Takes two UTF-16 units, so 138 letters beside it make 140.
const std::string kNote = TweetComposer::kNote;

// The composer's second argument; a null Value() in its place means there is no link.
Value linkOf(const std::string& url) { return Value{{"url", url}, {"icon", "tunein50.png"}}; }

TEST(TweetComposerTest, ALongTextWithoutLinkFillsTheBudget) {
  TweetComposer composer(Value{{"text", std::string(200, 't')}, {"title", "ignored"}}, Value());
  const std::string text = composer.setupTweet();
  EXPECT_EQ(text, kNote + std::string(138, 't'));
  EXPECT_EQ(utf16Length(text), 140u);
  EXPECT_EQ(composer.controls().counter, 0);
  EXPECT_TRUE(composer.controls().switchHidden);
  EXPECT_TRUE(composer.controls().linkHidden);
}

TEST(TweetComposerTest, SongBandAndATwentyCharacterLink) {
  const std::string link = "http://sho.rt/abcdef";  // 20
  ASSERT_EQ(link.size(), 20u);
  TweetComposer composer(Value{{"title", "Song"}, {"artist", "Band"}}, linkOf(link));
  const std::string text = composer.setupTweet();
  EXPECT_EQ(text, kNote + "Song - Band");
  EXPECT_EQ(utf16Length(text), 13u);
  // The link costs its 20 units plus one for the line break: 140 - 20 - 1 = 119 of room, less the
  // 13 of the text leaves 106.
  EXPECT_EQ(composer.controls().counter, 106);
  EXPECT_TRUE(composer.controls().switchOn);
  EXPECT_FALSE(composer.controls().linkHidden);
  EXPECT_EQ(composer.controls().linkText, link);
  // The room with the link is 119: typing up to it fits, one more does not.
  EXPECT_TRUE(composer._checkText(119));
  EXPECT_EQ(composer.controls().counter, 0);
  EXPECT_FALSE(composer._checkText(120));
  EXPECT_EQ(composer.controls().counter, 0);
  EXPECT_EQ(composer.statusFor("hi"), "hi\n" + link);
}

TEST(TweetComposerTest, TheNoteCountsOneUnitAndCutsKeepCharactersWhole) {
  // 137 units of room for the words; a clef (two units) at the boundary
  // is not split.
  const std::string clef = "\xF0\x9D\x84\x9E";
  TweetComposer composer(Value{{"text", std::string(137, 'a') + clef + "zz"}}, Value());
  const std::string text = composer.setupTweet();
  EXPECT_EQ(text, kNote + std::string(137, 'a'));
  EXPECT_TRUE(platform::isValidUtf8(text));
  // Note and letters make 139. The clef would bring it to 141, so it is dropped whole and one unit
  // stays free, rather than half a surrogate pair filling it.
  EXPECT_EQ(composer.controls().counter, 1);
}

// A remote title is joined with a comma, not the dash used for an artist. The link is still shown,
// but statusFor leaves it out while the switch is off.
TEST(TweetComposerTest, ARemoteStreamStartsWithTheLinkOffAndGrey) {
  TweetComposer composer(Value{{"title", "Show"}, {"remote_title", "Radio One"}}, linkOf("http://radio.example/s"));
  EXPECT_EQ(composer.setupTweet(), kNote + "Show, Radio One");
  EXPECT_FALSE(composer.controls().switchOn);
  EXPECT_TRUE(composer.controls().linkGrey);
  EXPECT_EQ(composer.statusFor("x"), "x");
}

// The switch off at the boundary: the counter counts against 140, typing
// past the room with the link disables the switch, deleting enables it.
TEST(TweetComposerTest, TheSwitchOffAtTheBoundary) {
  const std::string link(39, 'l');  // room with the link: 100
  TweetComposer composer(Value{{"title", "T"}}, linkOf(link));
  composer.setupTweet();
  composer.switchUseURL("abc");
  EXPECT_FALSE(composer.controls().switchOn);
  EXPECT_TRUE(composer.controls().linkGrey);
  EXPECT_EQ(composer.controls().counter, 137);
  EXPECT_TRUE(composer._checkText(100));
  EXPECT_TRUE(composer.controls().switchEnabled);
  // 101 units still fit the 140 without a link, so the check passes. The link would need 101 + 1 +
  // 39 = 141, so the switch can't be turned on again until the text shrinks to 100.
  EXPECT_TRUE(composer._checkText(101));
  EXPECT_FALSE(composer.controls().switchEnabled);
  EXPECT_EQ(composer.controls().counter, 39);
  EXPECT_TRUE(composer._checkText(140));
  EXPECT_FALSE(composer._checkText(141));
  EXPECT_TRUE(composer._checkText(100));
  EXPECT_TRUE(composer.controls().switchEnabled);
}

TEST(TweetComposerTest, TheShortenerBeforeAnEditRebuildsTheText) {
  const std::string longLink = "http://long.example/" + std::string(60, 'p');  // 80
  TweetComposer composer(Value{{"title", std::string(100, 'w')}}, linkOf(longLink));
  const std::string first = composer.setupTweet();
  EXPECT_EQ(first, kNote + std::string(57, 'w'));  // 137 - 80
  // The third argument says whether the user has edited. Unedited text is built again from the
  // title, so the 43 letters cut for the long link come back.
  const auto rebuilt = composer.processShortyURL("http://sho.rt/1", longLink, false, first);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(*rebuilt, kNote + std::string(100, 'w'));  // room 122 now
  EXPECT_EQ(composer.controls().counter, 139 - 15 - 102);
  // The screen keeps showing the long link; only the posted status carries the short one.
  EXPECT_EQ(composer.controls().linkText, longLink);
  EXPECT_EQ(composer.statusFor(*rebuilt), *rebuilt + "\nhttp://sho.rt/1");
}

TEST(TweetComposerTest, TheShortenerAfterAnEditOnlyMovesTheCounter) {
  const std::string longLink = "http://long.example/" + std::string(60, 'p');
  TweetComposer composer(Value{{"title", "Song"}}, linkOf(longLink));
  composer.setupTweet();
  EXPECT_EQ(composer.processShortyURL("http://sho.rt/1", longLink, true, "edited"), std::nullopt);
  // The user's text is left alone, hence no return value. Its 6 units and the 15 of the short link
  // give 118.
  EXPECT_EQ(composer.controls().counter, 139 - 15 - 6);
  // An answer for another link changes no link.
  EXPECT_EQ(composer.processShortyURL("http://sho.rt/2", "http://other/", true, "edited"), std::nullopt);
  EXPECT_EQ(composer.statusFor("edited"), "edited\nhttp://sho.rt/1");
}

TEST(TweetComposerTest, EmptyStatusesAndTheBareLink) {
  TweetComposer none(Value::object(), Value());
  EXPECT_EQ(none.setupTweet(), kNote);
  // With neither words nor a link there is nothing to post; with a link, an empty text still gives
  // a status.
  EXPECT_EQ(none.statusFor(""), std::nullopt);
  TweetComposer linked(Value{{"title", "x"}}, linkOf("http://a.example/"));
  linked.setupTweet();
  EXPECT_EQ(linked.statusFor(""), "\nhttp://a.example/");
}

TEST(TweetComposerTest, ATooLongLinkCountsAsNone) {
  // The link has 147 units, more than the whole budget, so the counter runs against 140 as if no
  // link were given.
  TweetComposer composer(Value{{"title", "x"}}, linkOf("http://" + std::string(140, 'q')));
  composer.setupTweet();
  EXPECT_TRUE(composer.controls().switchHidden);
  EXPECT_EQ(composer.controls().counter, 140 - 3);
  EXPECT_TRUE(composer._checkText(140));
}

}  // namespace
}  // namespace yarvo
