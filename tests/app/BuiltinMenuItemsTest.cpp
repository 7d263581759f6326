// The application's own main-menu items by flag bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BuiltinMenuItems.h"
#include "menus/YVMenu.h"
#include "server/appstate/YVAppState.h"
#include "shell/SocialServices.h"

namespace yarvo {
namespace {

// Keeps the order of the items, so comparing the result checks order as well as content. Each item
// must have a string "id".
std::vector<std::string> ids(const Value& items) {
  std::vector<std::string> out;
  for (const Value& item : items) out.push_back(item["id"].get<std::string>());
  return out;
}

// The pointer leads into the array passed in, so callers keep that array in a local; a temporary
// would leave it dangling. An unknown id gives nullptr.
const Value* find(const Value& items, const std::string& id) {
  for (const Value& item : items) {
    if (item["id"] == id) return &item;
  }
  return nullptr;
}

// Masks may combine bits: 0x21 is 0x20 and 0x1 and yields two items, 0x380 is 0x200, 0x100 and
// 0x80 and yields three.
TEST(BuiltinMenuItems, EachBitAddsItsItemsInTheTablesOrder) {
  const struct {
    uint32_t mask;
    std::vector<std::string> ids;
  } cases[] = {
      {0x400, {"settings", "advancedSettings"}},
      {0x800, {"extras", "yarvobrowser"}},
      {0x10000, {"settingsPlayer"}},  // no current player of this device: no bitrate item
      {0x4000, {"settingsAudio"}},
      {0x1000, {"YarvoSettings"}},
      {0x2000, {"YarvoHelp"}},
      {0x8000, {}},
      {0x21, {"myMusicAlbums", "myMusicNewMusic"}},
      {0x380, {"iradios", "podcast", "favorites"}},
      {0x80000, {"yarvoappgallery", "twittersetup", "facebooksetup", "bookmarkssetup"}},
  };
  // An empty bookmark list keeps web app items out of the 0x80000 case, which expects the four
  // setup items alone.
  YVAppState::addAppState(Value::array(), "webBookmarks");
  for (const auto& c : cases) EXPECT_EQ(ids(BuiltinMenuItems::itemsFor(c.mask, Value())), c.ids) << c.mask;
  // Together the two masks set bits 0 to 16 and bit 19.
  const Value items = BuiltinMenuItems::itemsFor(0x9FC00 | 0x3FF, Value());
  for (const Value& item : items) {
    EXPECT_EQ(item["YarvoItemType"], 128) << item.dump();
    // Comparing the two answers with != demands exactly one of the keys: an item with both fails,
    // and so does one with neither.
    EXPECT_TRUE(item.contains("class") != item.contains("isANode")) << item.dump();
  }
  EXPECT_EQ((*find(items, "podcast"))["classCMD"], "podcast");
  EXPECT_EQ((*find(items, "podcast"))["class"], "BVXML");
  EXPECT_EQ((*find(items, "settings"))["weight"], 900);
}

// Title and weight are taken over separately: the third item brings a title but no weight, so it
// shows "Mine" with the default 40.
TEST(BuiltinMenuItems, FavoritesTakeTheServerItemsTitleAndWeight) {
  const struct {
    Value original;
    const char* text;
    Value weight;
  } cases[] = {
      {Value(), "Favorites", 40},
      {Value{{"id", "favorites"}, {"text", "Lieblinge"}, {"weight", 12}}, "Lieblinge", 12},
      {Value{{"id", "favorites"}, {"text", "Mine"}}, "Mine", 40},
  };
  for (const auto& c : cases) {
    const Value items = BuiltinMenuItems::itemsFor(0x200, c.original);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["text"], c.text);
    EXPECT_EQ(items[0]["weight"], c.weight);
  }
}

// Numbers count the items made, not positions in the list. "No url" and "Hidden" are left out, so
// B, fourth in the list, becomes yvwebapp1 with weight 900 + 1 = 901. The flag counts as set both
// as "1" and as true.
TEST(BuiltinMenuItems, WebBookmarksInMyAppsAreNumberedByTheItemsMade) {
  YVAppState::addAppState(
      Value::array({Value{{"title", "A"}, {"url", "http://a.example/"}, {"inMyApps", "1"}},
                    Value{{"title", "No url"}, {"inMyApps", "1"}},
                    Value{{"title", "Hidden"}, {"url", "http://h.example/"}, {"inMyApps", "0"}},
                    Value{{"title", "B"}, {"url", "http://b.example/"}, {"inMyApps", true}, {"iconUrl", "http://b/i.png"}}}),
      "webBookmarks");
  const Value items = BuiltinMenuItems::itemsFor(0x80000, Value());
  const Value* a = find(items, "yvwebapp0");
  const Value* b = find(items, "yvwebapp1");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(find(items, "yvwebapp2"), nullptr);
  EXPECT_EQ((*a)["text"], "A");
  EXPECT_EQ((*a)["classCMD"], "http://a.example/");
  EXPECT_EQ((*a)["icon"], "icon_webapp.png");
  EXPECT_EQ((*a)["weight"], 900);
  EXPECT_EQ((*b)["icon"], "http://b/i.png");
  EXPECT_EQ((*b)["weight"], 901);
  EXPECT_EQ((*b)["node"], "opmlmyapps");
}

TEST(BuiltinMenuItems, TwitterAndFacebookFollowTheirSessionsAndHomeSwitches) {
  int autoLogins = 0;
  SocialServices social;
  social.twitterIsEnabled = [] { return true; };
  social.twitterAutoLoginIfNecessary = [&autoLogins] { ++autoLogins; };
  social.facebookIsEnabled = [] { return true; };
  SocialServices::install(social);
  YVAppState::addAppState("1", "twitterOnHome");
  YVAppState::addAppState("0", "facebookOnHome");
  const Value items = BuiltinMenuItems::itemsFor(0x80000, Value());
  // Takes the services out again before the test ends, since the login hook refers to the local
  // counter.
  SocialServices::install({});
  EXPECT_EQ(autoLogins, 1);
  const Value* twitter = find(items, "yarvotwitter");
  const Value* facebook = find(items, "opmlfacebook");
  ASSERT_NE(twitter, nullptr);
  ASSERT_NE(facebook, nullptr);
  // The switch "1" puts Twitter on the home node, while "0" leaves Facebook under opmlmyapps with
  // weight 0.
  EXPECT_EQ((*twitter)["node"], "home");
  EXPECT_EQ((*twitter)["weight"], 46);
  EXPECT_EQ((*facebook)["node"], "opmlmyapps");
  EXPECT_EQ((*facebook)["weight"], 0);
}

TEST(BuiltinMenuItems, RemovalTakesOutTheBitsIdsEvenBuiltIn) {
  // The menu is shared by the whole process, so the test starts from an empty one and clears it
  // again at the end.
  YVMenu::clearAllMenus();
  BuiltinMenuItems::add(0x9FC00 | 0x3FF, Value());
  // 0x800 covers extras and yarvobrowser, 0x1 myMusicAlbums and 0x200 favorites; items of the
  // other bits must remain.
  BuiltinMenuItems::remove(0x800 | 0x1 | 0x200);
  for (const char* gone : {"extras", "yarvobrowser", "myMusicAlbums", "favorites"}) {
    EXPECT_EQ(YVMenu::menuItem(gone), nullptr) << gone;
  }
  for (const char* stays : {"settings", "advancedSettings", "settingsAudio", "bookmarkssetup", "myMusicArtists"}) {
    EXPECT_NE(YVMenu::menuItem(stays), nullptr) << stays;
  }
  YVMenu::clearAllMenus();
}

}  // namespace
}  // namespace yarvo
