// The look-up entries of an item, as tables.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Locale.h"
#include "platform/ui/Localized.h"
#include "server/appstate/YVAppState.h"
#include "social/SocialTestSupport.h"
#include "web/ui/BVWebView.h"

namespace yarvo {
namespace {

// The language list and the app state are reached through static calls, so both are put back after
// each test; the site settings are scoped to the fixture.
class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.set("web", "wikipedia_mobile", "wiki.example");
    settings.set("web", "web_search", "search.example");
    settings.set("web", "web_search_scheme", "http");
    // Only the language part of de-AT is used: the wiki host gets the prefix de. A left-over
    // useEnglishWiki would make it en, so that key is removed next.
    platform::locale::setPreferredLanguagesForTesting({"de-AT"});
    YVAppState::removeAppStateForKey(Value("useEnglishWiki"));
  }
  void TearDown() override {
    platform::locale::setPreferredLanguagesForTesting({});
    YVAppState::removeAppStateForKey(Value("useEnglishWiki"));
  }
  // Ends each text with a bar, so one string comparison checks the texts, their order and their
  // number.
  static std::string texts(const Value& entries) {
    std::string out;
    for (const auto& e : entries) out += e.value("text", "") + "|";
    return out;
  }
  test::ScopedServiceSettings settings;
};

TEST_F(LookupTest, EveryFieldInOrderThenLyricsInTheDeviceLanguageWithoutAServer) {
  // The id yields no entry, and the entries come as artist, album, title, not in the order written
  // here.
  const Value entries = BVWebView::wikiCommand(
      Value{{"title", "Night & Day"}, {"album", "Songs"}, {"artist", "Ann & Bo"}, {"id", 7}});
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(texts(entries), "Artist: Ann & Bo|Album: Songs|Title: Night & Day|Search for Lyrics|");
  // A raw & would end the search parameter after "Ann ", so it must arrive as %26.
  EXPECT_EQ(entries[0]["classCMD"],
            "https://de.wiki.example/wiki/Special:Search?search=Ann%20%26%20Bo&useformat=mobile");
  EXPECT_EQ(entries[0]["menuIconID"], "yarvowiki");
  EXPECT_EQ(entries[0]["class"], "BVWebView");
  EXPECT_EQ(entries[0]["YarvoItemType"], 128);
  // The artist is searched whole: "&" is escaped; only the joining "+"
  // stays.
  EXPECT_EQ(entries[3]["classCMD"], "http://search.example/search?q=Lyrics+Ann%20%26%20Bo+Night%20%26%20Day");
  EXPECT_EQ(entries[3]["menuIconID"], "yarvogoogle");
}

TEST_F(LookupTest, AnAlbumAloneGetsOneEntryAndNoLyrics) {
  const Value dict = BVWebView::wikiCommandDict(Value{{"album", "Only Album"}});
  ASSERT_TRUE(dict.is_object());
  EXPECT_EQ(texts(dict["item_loop"]), "Album: Only Album|");
  EXPECT_EQ(dict["text"], "Lookup...");
  EXPECT_EQ(dict["menuIconID"], "yarvobrowser");
  EXPECT_EQ(dict["weight"], 0);
  EXPECT_EQ(dict["window"]["isContextMenu"], 1);
}

TEST_F(LookupTest, TheEnglishSwitchWinsAndNothingToLookUpGivesNoMenu) {
  YVAppState::addAppState(Value("1"), Value("useEnglishWiki"));
  // The switch beats the German device language. Without an artist the lyrics query is just
  // Lyrics+T, with no empty part between two plus signs.
  const Value entries = BVWebView::wikiCommand(Value{{"title", "T"}});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["classCMD"], "https://en.wiki.example/wiki/Special:Search?search=T&useformat=mobile");
  EXPECT_EQ(entries[1]["classCMD"], "http://search.example/search?q=Lyrics+T");
  // An id is nothing to look up: the answer is null, not a menu with an empty item_loop.
  EXPECT_TRUE(BVWebView::wikiCommandDict(Value{{"id", 3}}).is_null());
}

// Uses no fixture, so neither the wiki nor the search site is configured, and even an artist with
// a title gives no entries.
TEST(LookupSitesTest, UnconfiguredSitesOfferNothing) {
  EXPECT_TRUE(BVWebView::wikiCommand(Value{{"artist", "A"}, {"title", "T"}}).empty());
}

}  // namespace
}  // namespace yarvo
