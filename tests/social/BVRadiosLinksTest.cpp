// Links made playable for the server and public for sharing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Locale.h"
#include "platform/foundation/Scheduler.h"
#include "server/ServerFakes.h"
#include "server/YVServer.h"
#include "social/BVRadiosLinks.h"
#include "social/LinkHosts.h"
#include "social/SocialTestSupport.h"
#include "support/FakeHttpServer.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

// Checks how a link is turned into something the server can play and, in the other direction, into
// a public page for sharing. Both conversions return a Value with the url and an icon, or nothing
// when the link is refused. The services' hosts are settings, so this struct points them at test
// hosts, and the tests that leave it out or remove a host show what happens without one. Most
// tests walk a table in which nullopt stands for a refusal, and links that must be checked over
// the network go to local fake servers.
struct ServiceHosts : test::ScopedServiceSettings {
  ServiceHosts() {
    link(LinkHosts::kSpotifyOpen, "open.stream.test");
    link(LinkHosts::kYouTube, "video.test");
    link(LinkHosts::kLastFm, "last.test");
    link(LinkHosts::kPandora, "pand.test");
    link(LinkHosts::kSlacker, "slack.test");
    link(LinkHosts::kNapster, "nap.test");
    link(LinkHosts::kRhapsody, "rhap.test");
    // A stem, not a whole host: both country hosts below begin with it.
    link(LinkHosts::kWimpStem, "wimp.");
    link(LinkHosts::kWimpNorway, "wimp.no.test");
    link(LinkHosts::kWimpDenmark, "wimp.dk.test");
  }
};

TEST(BVRadiosLinks, AddHTTP) {
  const struct {
    const char* text;
    bool conditional;
    std::optional<std::string> result;
  } cases[] = {
      {"", true, std::nullopt},
      {"", false, std::nullopt},
      {"radio.example/live", true, "http://radio.example/live"},
      {"radio.example:8000/live", true, "radio.example:8000/live"},  // holds a ":"
      {"spotify:track:1", true, "spotify:track:1"},
      {"radio.example/live", false, "http://radio.example/live"},
      {"HTTP://radio.example/", false, "HTTP://radio.example/"},
      {"https://radio.example/", false, "https://radio.example/"},  // no second scheme in front
      {"rtsp://radio.example/", false, "rtsp://radio.example/"},
      {"radio.example/?u=http://x", false, "http://radio.example/?u=http://x"},
      {"spotify:track:1", false, "http://spotify:track:1"},
  };
  for (const auto& c : cases) EXPECT_EQ(BVRadiosLinks::_addHTTP(c.text, c.conditional), c.result) << c.text;
}

// The yarvo: and vuzo: prefixes, with or without slashes, come off first, and what remains is
// judged as if it stood alone. That is why a file link is refused behind the prefix just as it is
// without it. A prefix with nothing behind it is refused too.
TEST(BVRadiosLinks, ThePlayableLinkOfEachService) {
  ServiceHosts hosts;
  // Web pages are cut down to the id and rebuilt with the service's own scheme. For Pandora,
  // sc=sh123456 loses "sh" and gains ".mp3", giving 123456.mp3. For Rhapsody, both tra.123 and
  // sta.9 lose the part up to the dot. Napster ids are found after "/tracks/", "#track" or "id="
  // and end at "&", so "#track12&y" gives 12.wma.
  const struct {
    // The mobile video row carries its page percent-encoded in desktop_uri. Decoded, it reads
    // /watch?v=q7&f=1, and the id runs from "v=" to the "&", giving q7.
    const char* link;
    std::optional<std::string> url;  // nothing: not playable
    const char* icon = "";
    // Set for both playlist rows, whether the playlist came as a service link or as a web page.
    // Tracks and albums stay unblocked, even a track under a user's path.
    bool blocked = false;            // neither Add to end nor Play next
  } cases[] = {
      // prefixes, tested without case
      {"yarvo://spotify:track:trk0000000000000000001", "spotify:track:trk0000000000000000001", "play_button_spotify.png"},
      {"Yarvo:http://radio.example/live", "http://radio.example/live", "play_button_unknown.png"},
      {"vuzo://napster://track/1", "napster://track/1", "play_button_napster.png"},
      {"vuzo:lfm://artist/x", "lfm://artist/x", "play_button_lastfm.png"},
      {"yarvo:", std::nullopt},
      // service schemes
      {"spotify:user:me:playlist:9x", "spotify:user:me:playlist:9x", "play_button_spotify.png", true},
      {"spotify://user:me:track:3", "spotify://user:me:track:3", "play_button_spotify.png"},
      {"spotify:", std::nullopt},
      {"rhapd://tra.1", "rhapd://tra.1", "play_button_rhapsody.png"},
      {"youtube://abc", "youtube://abc", "play_button_youtube.png"},
      {"slacker://1", "slacker://1", "play_button_slacker.png"},
      {"wimp://2", "wimp://2", "play_button_wimp.png"},
      {"rtsp://media.example/live", "rtsp://media.example/live", "play_button_unknown.png"},
      // open links: track, album, playlist, too short
      {"http://open.stream.test/track/trk0042&si=1", "spotify://track:trk0042", "play_button_spotify.png"},
      {"http://open.stream.test/album/alb0042", "spotify:album:alb0042", "play_button_spotify.png"},
      {"http://open.stream.test/user/me/playlist/5x", "spotify:user:me:playlist:5x", "play_button_spotify.png", true},
      {"open.stream.test/track", "http://open.stream.test/track", "play_button_spotify.png"},
      {"http://open.stream.test/track", std::nullopt},
      // video pages with and without a watch id
      {"http://www.video.test/watch?v=vid0042&feature=share", "youtube://vid0042", "play_button_youtube.png"},
      {"video.test/watch/?v=x1", "youtube://x1", "play_button_youtube.png"},
      {"http://m.video.test/?desktop_uri=%2Fwatch%3Fv%3Dq7%26f%3D1", "youtube://q7", "play_button_youtube.png"},
      {"http://www.video.test/user/someone", std::nullopt},
      // the last-listened site, by host or by name
      {"http://www.last.test/listen/artist/AdaRay&x=1", "lfm://artist/AdaRay", "play_button_lastfm.png"},
      {"http://lastfm.example/listen/user", "lfm://user", "play_button_lastfm.png"},
      {"http://www.last.test/music/AdaRay", std::nullopt},
      // the others
      {"http://pand.test/?sc=sh123456", "pandora://123456.mp3", "play_button_pandora.png"},
      {"http://pand.test/station", std::nullopt},
      {"http://pand.test/?sc=1&sc=2", std::nullopt},
      {"http://slack.test/r/?sid=station/42", "slacker://station/42.mp3", "play_button_slacker.png"},
      {"http://slack.test/r/", std::nullopt},
      {"http://nap.test/artist/x/tracks/77", "napster://77.wma", "play_button_napster.png"},
      {"http://nap.test/player#track12&y", "napster://12.wma", "play_button_napster.png"},
      {"http://nap.test/play?id=5&x", "napster://5.wma", "play_button_napster.png"},
      {"http://nap.test/home", std::nullopt},
      {"http://rhap.test/player?rcid=tra.123", "rhapd://123.mp3", "play_button_rhapsody.png"},
      {"http://rhap.test/player?rcid=sta.9", "rhapd://9.mp3", "play_button_rhapsody.png"},
      {"http://rhap.test/artist", std::nullopt},
      {"http://wimp.no.test/track/555", "wimp://555.mp3", "play_button_wimp.png"},
      {"http://wimp.no.test/album/555", std::nullopt},
      // an unknown site plays as it stands; no scheme gets one
      {"http://radio.example/live.pls", "http://radio.example/live.pls", "play_button_unknown.png"},
      {"mms:radio.example", "mms:radio.example", "play_button_unknown.png"},
      {"radio.example/live", "http://radio.example/live", "play_button_unknown.png"},
      // never handed to the server
      {"file:///etc/passwd", std::nullopt},
      {"yarvo:file:///home/me/a.mp3", std::nullopt},
      {"data:audio/mpeg;base64,AAAA", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"about:blank", std::nullopt},
      {"blob:http://a.example/1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto data = BVRadiosLinks::parsePlaybackURLString(c.link);
    if (!c.url) {
      EXPECT_FALSE(data) << c.link << " gave " << (data ? data->dump() : "");
      // A refused row has no Value, and the checks below would dereference an empty optional.
      continue;
    }
    ASSERT_TRUE(data) << c.link;
    EXPECT_EQ((*data)["url"], *c.url) << c.link;
    EXPECT_EQ(data->value("icon", ""), c.icon) << c.link;
    // Only the presence of the key is compared, not its value, so a converter must leave the key
    // out altogether for a link that may be added.
    EXPECT_EQ(data->contains("blockAdd"), c.blocked) << c.link;
    EXPECT_EQ(data->contains("blockPlayNext"), c.blocked) << c.link;
    EXPECT_FALSE(data->contains("blockPlay")) << c.link;
  }
}

TEST(BVRadiosLinks, AServiceWithoutAConfiguredHostIsAnUnknownSite) {
  const auto data = BVRadiosLinks::parsePlaybackURLString("http://www.video.test/watch?v=vid0042");
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)["url"], "http://www.video.test/watch?v=vid0042");
  EXPECT_EQ((*data)["icon"], "play_button_unknown.png");
}

TEST(BVRadiosLinks, ASoundLinkPlaysWhereItsCheckLeads) {
  test::FakeHttpServer sounds;
  test::FakeHttpServer files;
  test::ScopedServiceSettings settings;
  // Makes the local fake server count as the sound service, so that its links are checked with a
  // HEAD request.
  settings.link(LinkHosts::kSoundCloud, test::hostOf(sounds));
  sounds.route("HEAD", "/artist/song", [&](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    // The check follows this redirect to the second server, and the address where it ends becomes
    // the playable url. The icon still belongs to the service the link started from.
    e->redirect(302, files.baseURL() + "stream/1");
  });
  files.route("HEAD", "/stream/1", [](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    test::answerHead(e, 200, "audio/mpeg", 10);
  });
  const auto data = BVRadiosLinks::parsePlaybackURLString(sounds.baseURL() + "artist/song");
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)["url"], files.baseURL() + "stream/1");
  EXPECT_EQ((*data)["icon"], "play_button_soundcloud.png");
}

// The item's own "url" wins over "favorites_url", and a null "url" counts as absent. After that
// come the nested parameters: "itemsParams" holds the name of another key, and the link found
// under that key beats the one in "params" (a/4 over a/5). If the named key is missing, "params"
// is used. An item that is an array gives nothing and does not throw.
TEST(BVRadiosLinks, FindUrl) {
  const struct {
    Value item;
    std::optional<std::string> url;
  } cases[] = {
      {Value{{"url", "http://a/1"}, {"favorites_url", "http://a/2"}}, "http://a/1"},
      {Value{{"url", nullptr}, {"favorites_url", "http://a/2"}}, "http://a/2"},
      {Value{{"params", {{"favorites_url", "http://a/3"}}}}, "http://a/3"},
      {Value{{"itemsParams", "commonParams"}, {"commonParams", {{"favorites_url", "http://a/4"}}},
             {"params", {{"favorites_url", "http://a/5"}}}},
       "http://a/4"},
      // a named key the item lacks: the plain parameters
      {Value{{"itemsParams", "missing"}, {"params", {{"favorites_url", "http://a/5"}}}}, "http://a/5"},
      {Value{{"presetParams", {{"favorites_url", "http://a/6"}}}}, "http://a/6"},
      {Value{{"url", nullptr}, {"text", "no link"}}, std::nullopt},
      {Value::array(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BVRadiosLinks::findUrl(c.item), c.url) << c.item.dump();
}

TEST(BVRadiosLinks, HasValidURLChecksTheItemsLink) {
  test::FakeHttpServer web;
  web.route("HEAD", "/stream", [](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    test::answerHead(e, 200, "audio/ogg", 1);
  });
  web.route("HEAD", "/page", [](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    test::answerHead(e, 200, "text/html", 1);
  });
  test::LogCapture log;
  // The link is picked out of the text around it before it is checked. The answer then depends on
  // the content type: audio/ogg is accepted here, and text/html below is not, although both answer
  // 200.
  EXPECT_TRUE(BVRadiosLinks::hasValidURL(Value{{"url", "listen at " + web.baseURL() + "stream now"}}));
  EXPECT_TRUE(log.mentions("BVRadio link check result: {LinkDataWebView: "));
  EXPECT_FALSE(BVRadiosLinks::hasValidURL(Value{{"url", web.baseURL() + "page"}}));
  EXPECT_FALSE(BVRadiosLinks::hasValidURL(Value{{"url", "no link here"}}));
  EXPECT_FALSE(BVRadiosLinks::hasValidURL(Value{{"text", "nothing"}}));
  // One request for the stream and one for the page. The two items without a link are turned down
  // without any network traffic.
  EXPECT_EQ(web.requestCount(), 2u);
}

// The hosts are set while the fixture is constructed, before SetUp and the test body, so a test
// can still remove one of them.
struct ShareLinks : ::testing::Test {
  ServiceHosts hosts;
  test::FakeStreams streams;
  void SetUp() override { platform::Scheduler::main().useVirtualClock(true); }
  void TearDown() override { platform::Scheduler::main().useVirtualClock(false); }
};

TEST_F(ShareLinks, EachServicesPublicPage) {
  const auto server = YVServer::initWithURLString("192.168.7.9:9000");
  // A link to the current server's own files is refused for sharing, so the table needs to know
  // which server that is. If such a link holds a Spotify id, as in /plugins/spotify:track:9z/x,
  // the id is taken out and gives the public page track/9z instead.
  YVServer::setCurrentServer(server);
  const struct {
    const char* link;
    std::optional<std::string> url;
    const char* icon = "";
  } cases[] = {
      {"http://radio.example/live", "http://radio.example/live", "enterURL.png"},
      {"radio.example/live", "http://radio.example/live", "enterURL.png"},
      {"http://192.168.7.9:9000/music/1/download", std::nullopt},  // the user's own server
      {"https://radio.example/live", std::nullopt},
      {"file:///music/a.mp3", std::nullopt},
      {"http://192.168.7.9:9000/plugins/spotify:track:9z/x", "http://open.stream.test/track/9z", "SpotifyLogi50.png"},
      {"http://radio.example/a/spotify", "http://radio.example/a/spotify", "enterURL.png"},
      {"spotify:track:trk7", "http://open.stream.test/track/trk7", "SpotifyLogi50.png"},
      {"spotify://album:2n", "http://open.stream.test/album/2n", "SpotifyLogi50.png"},
      {"spotify:solo", std::nullopt},
      {"spotifyradio:artist=a b", "a%20b", "SpotifyLogi50.png"},
      {"spotifyradio:nothing", std::nullopt},
      {"napster://tra.5", "yarvo://napster://tra.5", "napster.png"},
      {"youtube://vid0042", "http://video.test/watch?v=vid0042", "YouTube50.png"},
      {"pandora://123456.mp3", "http://pand.test/?sc=sh123456", "pandora.png"},
      {"pandora://", std::nullopt},
      {"lfm://artist/AdaRay", "http://last.test/listen/artist/AdaRay", "lastfm.png"},
      {"slacker://st/42.mp3", "http://slack.test/?sid=st/42", "slacker.png"},
      {"wimp://555.mp3", "http://wimp.no.test/track/555", ""},  // the table has no image for it
      {"rhapd://tra.77.mp3", "http://rhap.test/player?rcid=tra.77", "rhapsody.png"},
      {"rhapd://", std::nullopt},
      {"rhapd://1", "http://rhap.test/player?rcid=1", "rhapsody.png"},
      {"rtsp://media.example/", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto data = BVRadiosLinks::createLinkShareData(c.link);
    if (!c.url) {
      EXPECT_FALSE(data) << c.link << " gave " << (data ? data->dump() : "");
      continue;
    }
    // Stops the whole table at the first missing result, because the lines below dereference it.
    ASSERT_TRUE(data) << c.link;
    EXPECT_EQ((*data)["url"], *c.url) << c.link;
    EXPECT_EQ(data->value("icon", ""), c.icon) << c.link;
  }
  // Passing null as the second argument must give the same result as leaving it out.
  EXPECT_EQ(BVRadiosLinks::createLinkShareData("spotify:track:trk7", nullptr),
            BVRadiosLinks::createLinkShareData("spotify:track:trk7"));
}

TEST_F(ShareLinks, DenmarkHasItsOwnPage) {
  // The formatting locale picks the country host: da_DK leads to the Danish page and nb_NO to the
  // Norwegian one, for the same track 555.
  platform::locale::setFormattingLocale("da_DK", "UTC");
  const auto denmark = BVRadiosLinks::createLinkShareData("wimp://555.mp3");
  platform::locale::setFormattingLocale("nb_NO", "UTC");
  const auto norway = BVRadiosLinks::createLinkShareData("wimp://555.mp3");
  // The locale is shared by the process, so it is set back before the first assertion. A failing
  // ASSERT leaves the test at once and would otherwise keep the Norwegian locale for later tests.
  platform::locale::setFormattingLocale("en_US", "UTC");
  ASSERT_TRUE(denmark && norway);
  EXPECT_EQ((*denmark)["url"], "http://wimp.dk.test/track/555");
  EXPECT_EQ((*norway)["url"], "http://wimp.no.test/track/555");
}

TEST_F(ShareLinks, AServiceWithoutAHostHasNoPage) {
  // The host is looked up in the environment at the time of the call, so removing the variable
  // takes effect although the fixture had set it. Sharing then gives nothing, whereas parsing for
  // playback falls back to treating the page as an unknown site.
  unsetenv(platform::services::environmentName("links", LinkHosts::kYouTube).c_str());
  EXPECT_FALSE(BVRadiosLinks::createLinkShareData("youtube://vid0042"));
}

}  // namespace
}  // namespace yarvo
