// The patterns that judge links without the network, and the music test
// built on them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/RegularExpression.h"
#include "platform/net/URL.h"
#include "social/LinkChecker.h"
#include "social/LinkHosts.h"
#include "social/MusicLinkPatterns.h"
#include "social/SocialTestSupport.h"

namespace yarvo {
namespace {

using platform::net::URL;

// Every service host configured, as the services file would give them.
struct ConfiguredHosts : test::ScopedServiceSettings {
  // The settings hold as long as this object lives, so a test needs only a local of this type. The
  // made-up hosts are all different, which lets each case below match through one known host.
  ConfiguredHosts() {
    link(LinkHosts::kYouTube, "video.test");
    link(LinkHosts::kSpotifyOpen, "open.stream.test");
    link(LinkHosts::kNapster, "nap.test");
    link(LinkHosts::kRadioTime, "radiotime.test");
    link(LinkHosts::kTuneIn, "tune.test");
    link(LinkHosts::kRhapsodyPlay, "play.rhap.test");
    link(LinkHosts::kRhapsody, "rhap.test");
    link(LinkHosts::kLastFm, "last.test");
    link(LinkHosts::kSlacker, "slack.test");
    link(LinkHosts::kBbc, "bbc.test");
    link(LinkHosts::kWimpNorway, "wimp.no.test");
    link(LinkHosts::kWimpDenmark, "wimp.dk.test");
    link(LinkHosts::kFacebookMobile, "m.social.test");
  }
};

// The patterns are put together as text from the configured hosts, so the test checks both the
// exact text and that it compiles, first without hosts and then with all of them.
TEST(MusicLinkPatterns, EachPatternCompilesAsSpelled) {
  EXPECT_TRUE(platform::RegularExpression::compile(MusicLinkPatterns::mimePattern()));
  EXPECT_TRUE(platform::RegularExpression::compile(MusicLinkPatterns::schemePattern()));
  EXPECT_TRUE(platform::RegularExpression::compile(MusicLinkPatterns::filePattern()));
  // Without hosts only the fixed word is left in the site pattern, and
  // there is no exit-link pattern at all.
  EXPECT_EQ(MusicLinkPatterns::sitePattern(), "https?://.*(lastfm)");
  EXPECT_TRUE(platform::RegularExpression::compile(MusicLinkPatterns::sitePattern()));
  EXPECT_FALSE(MusicLinkPatterns::facebookExitPattern());

  ConfiguredHosts hosts;
  // The text is different now although the same function is called, so the pattern follows the
  // current settings. Most hosts are followed by a slash; some need more, such as /radio or ?sid=,
  // and one stands alone.
  EXPECT_EQ(MusicLinkPatterns::sitePattern(),
            R"(https?://.*(video\.test/|open\.stream\.test/|nap\.test/|radiotime\.test|tune\.test/|)"
            R"(play\.rhap\.test/|rhap\.test/player|last\.test/|lastfm|slack\.test/\?sid=|bbc\.test/radio|)"
            R"(wimp\.no\.test/|wimp\.dk\.test/))");
  EXPECT_TRUE(platform::RegularExpression::compile(MusicLinkPatterns::sitePattern()));
  EXPECT_EQ(MusicLinkPatterns::facebookExitPattern(), R"(https?://m\.social\.test/l\.php\?u=)");
  EXPECT_TRUE(platform::RegularExpression::compile(*MusicLinkPatterns::facebookExitPattern()));
}

TEST(MusicLinkPatterns, HostsAreLiteralsInThePattern) {
  // A host with pattern characters matches only itself.
  test::ScopedServiceSettings settings;
  // If this host went in unescaped, the dot would match any character, b+ a run of b and (c)* any
  // number of c. Both axb and a.bbbc below would then pass as this site.
  settings.link(LinkHosts::kTuneIn, "a.b+(c)*");
  EXPECT_TRUE(MusicLinkPatterns::isMusicSite("http://a.b+(c)*/x"));
  EXPECT_FALSE(MusicLinkPatterns::isMusicSite("http://axb/x"));
  EXPECT_FALSE(MusicLinkPatterns::isMusicSite("http://a.bbbc/x"));
  // Punctuation gets a backslash, while letters and digits stay as they are.
  EXPECT_EQ(MusicLinkPatterns::escaped("h-1.x:80"), R"(h\-1\.x\:80)");
}

// Each row gives a link, the type a server stated, if any, and the verdict. Either one can make a
// link music: the page at a.example is judged by type alone, and rows without a type by the link
// alone.
TEST(MusicLinkPatterns, TheMusicTest) {
  ConfiguredHosts hosts;
  const struct {
    const char* link;
    std::optional<std::string> mime;
    bool music;
  } cases[] = {
      {"about:blank", std::nullopt, false},
      {"http://radio.mp3.example/live", std::nullopt, true},   // ".mp3" inside a host
      {"http://a.example/x.MP3", std::nullopt, true},          // lower-cased first
      {"http://a.example/list.pls", std::nullopt, true},
      {"http://a.example/.mp3", std::nullopt, true},           // at least one character before the dot
      {"http://a.example/listen/spotify:track:1", std::nullopt, true},  // "spotify:" in a path
      {"yarvo:http://a.example/page", std::nullopt, true},
      {"rtmp://media.example/live", std::nullopt, true},
      {"http://a.example/page", std::nullopt, false},
      {"http://a.example/page", "audio/mpeg", true},
      {"http://a.example/page", "audio/x-wav", true},
      {"http://a.example/page", "audio/x-mpegurl", true},
      {"http://a.example/page", "audio/ogg", true},
      {"http://a.example/page", "audio/vorbis", true},
      {"http://a.example/page", "application/ogg", true},
      {"http://a.example/page", "text/html", false},
      {"http://a.example/page", "AUDIO/MPEG", false},  // the type as it came
      {"http://video.test/watch?v=1", std::nullopt, true},
      {"http://www.video.test/x", std::nullopt, true},
      {"http://video.test", std::nullopt, false},  // the host needs its "/"
      {"https://radiotime.test", std::nullopt, true},
      {"http://slack.test/?sid=4", std::nullopt, true},
      {"http://slack.test/other", std::nullopt, false},
      {"http://bbc.test/radio/live", std::nullopt, true},
      {"http://rhap.test/player", std::nullopt, true},
      {"http://a.example/lastfm/x", std::nullopt, true},
      {"ftp://video.test/x", std::nullopt, false},
      {"http://elsewhere.example/", std::nullopt, false},
  };
  for (const auto& c : cases) {
    // The link and type are added to the message, since all rows share this one line and a failure
    // would not show which row it was.
    EXPECT_EQ(LinkChecker::_isMusicLink(URL::parse(c.link), c.mime), c.music) << c.link << " " << c.mime.value_or("");
  }
  // An absent link or type never matches.
  EXPECT_FALSE(LinkChecker::_isMusicLink(URL(), std::nullopt));
  // A music type is enough even when there is no link.
  EXPECT_TRUE(LinkChecker::_isMusicLink(URL(), std::string("audio/mpeg")));
}

// The second link has the host that other tests configure for a service. Without that setting it
// is an ordinary link, so no host is built in.
TEST(MusicLinkPatterns, AnUnconfiguredHostTakesPartInNoPattern) {
  test::ScopedServiceSettings settings;
  settings.link(LinkHosts::kYouTube, "video.test");
  EXPECT_TRUE(LinkChecker::_isMusicLink(URL::parse("http://video.test/watch?v=1"), std::nullopt));
  EXPECT_FALSE(LinkChecker::_isMusicLink(URL::parse("http://open.stream.test/track/1"), std::nullopt));
}

TEST(MusicLinkPatterns, ExitLinksAreUnwrapped) {
  ConfiguredHosts hosts;
  // The text after l.php?u= is percent-decoded as a whole: %3A becomes a colon and %2F a slash,
  // and a trailing &h=x stays part of the result. A link comes back unchanged when the path or
  // host is another one, when the marker appears twice, or when the decoded text, such as "not a
  // url", is no URL.
  const struct {
    const char* link;
    const char* unwrapped;
  } cases[] = {
      {"http://m.social.test/l.php?u=http%3A%2F%2Fa.example%2Fsong.mp3&h=x",
       "http://a.example/song.mp3&h=x"},
      {"https://m.social.test/l.php?u=http%3A%2F%2Fa.example%2F%C3%A4", "http://a.example/\xc3\xa4"},
      {"http://m.social.test/other.php?u=http%3A%2F%2Fa.example", "http://m.social.test/other.php?u=http%3A%2F%2Fa.example"},
      {"http://m.social.test/l.php?u=x/l.php?u=y", "http://m.social.test/l.php?u=x/l.php?u=y"},  // split in three
      {"http://elsewhere.example/l.php?u=http%3A%2F%2Fa.example", "http://elsewhere.example/l.php?u=http%3A%2F%2Fa.example"},
      {"http://m.social.test/l.php?u=not%20a%20url", "http://m.social.test/l.php?u=not%20a%20url"},
  };
  for (const auto& c : cases) {
    // Unchanged links are compared in their encoded form, which shows that nothing was decoded on
    // the way.
    EXPECT_EQ(LinkChecker::_normaliseFacebookLink(URL::parse(c.link)).absoluteString(), c.unwrapped) << c.link;
  }
}

}  // namespace
}  // namespace yarvo
