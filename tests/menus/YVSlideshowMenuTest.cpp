// The gallery list: picture entries turned into rows that show the picture
// large, the two reply layouts, the key each list pages by, and a gallery
// longer than one page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/ListTestSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/YVSlideshowMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {
namespace {

// Checks how gallery replies turn into list rows. Each test builds its list through gallery(),
// which leaves a fake loader in loaders, and then hands that loader replies made by pictures() and
// reply(). No server is involved, so a page arrives exactly when a test calls page(). Where a
// gallery spans several pages, test::settle must run before the final rows and state are read.
struct SlideshowList : ::testing::Test {
  test::FakeLoaders loaders;
  test::ListOwner owner;

  // The menus are cleared before and after each test because they are held outside the fixture, so
  // lists left by one test could otherwise reach the next.
  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    YVMenu::clearAllMenus();
  }
  void TearDown() override {
    YVMenu::clearAllMenus();
    // Moves the virtual clock on while loaders and owner still exist, since the fixture's members
    // are destroyed only after TearDown.
    platform::Scheduler::main().advance(1);
  }
  std::shared_ptr<YVMenu> gallery() {
    return YVSlideshowMenu::initWithCommand(
        Value{{"cmd", Value::array({"flickr", "items"})}, {"params", {{"menu", "flickr"}}}}, Value(), SortOrderServer,
        owner.action(), 100);
  }
  // The numbers run over the whole gallery and not per page: pictures(100, 100) gives "Picture
  // 100" to "Picture 199", so a row's index equals its picture number once the pages are joined.
  static Value pictures(int from, int n) {
    Value out = Value::array();
    for (int i = from; i < from + n; ++i) {
      out.push_back(Value{{"caption", "Picture " + std::to_string(i)}, {"image", "/p/" + std::to_string(i) + ".jpg"}});
    }
    return out;
  }
  // The count is the size of the whole gallery, not of this page: 100 entries with a count of 250
  // mean that 150 are still to come.
  static Value reply(const char* key, const Value& entries, int count) {
    Value data{{"count", count}};
    data[key] = entries;
    return data;
  }
};

TEST_F(SlideshowList, PictureEntriesBecomeRowsShowingThePictureLarge) {
  struct Case {
    Value entry;
    Value expected;
  };
  // The row's text is its own "text" if it has one, else the caption, else the name. An image is
  // copied to "icon" and brings the style and the large artwork with it, while the original keys
  // stay. An entry that is no dictionary passes through unchanged.
  const Case cases[] = {
      {Value{{"caption", "Harbour"}, {"image", "/a.jpg"}},
       Value{{"caption", "Harbour"}, {"image", "/a.jpg"}, {"text", "Harbour"}, {"icon", "/a.jpg"},
             {"style", "itemNoAction"}, {"showBigArtwork", "1"}}},
      {Value{{"text", "Own text"}, {"caption", "Caption"}, {"image", "/b.jpg"}},
       Value{{"text", "Own text"}, {"caption", "Caption"}, {"image", "/b.jpg"}, {"icon", "/b.jpg"},
             {"style", "itemNoAction"}, {"showBigArtwork", "1"}}},
      {Value{{"name", "Only a name"}, {"image", "/c.jpg"}},
       Value{{"name", "Only a name"}, {"image", "/c.jpg"}, {"text", "Only a name"}, {"icon", "/c.jpg"},
             {"style", "itemNoAction"}, {"showBigArtwork", "1"}}},
      // Without a picture an entry keeps its own style and action.
      {Value{{"name", "No picture"}, {"style", "itemplay"}},
       Value{{"name", "No picture"}, {"style", "itemplay"}, {"text", "No picture"}}},
      {Value("not a dictionary"), Value("not a dictionary")},
  };
  auto list = gallery();
  for (const Case& c : cases) {
    Value entries = Value::array({c.entry});
    // Called directly, without a reply, as it changes the entries in place; one list can therefore
    // serve all the cases.
    EXPECT_EQ(list->preprocessList(entries), 0);
    EXPECT_EQ(entries[0], c.expected) << toJsonText(c.entry);
  }
}

TEST_F(SlideshowList, BothReplyLayoutsAreRead) {
  for (const char* key : {"data", "loop_loop"}) {
    // A new list for each key, because the key a list has found stays with it.
    auto list = gallery();
    loaders.last().page(reply(key, pictures(0, 3), 3));
    ASSERT_EQ(list->count(), 3u) << key;
    EXPECT_EQ(list->loopIdentifier(), key);
    EXPECT_EQ(stringForKey(list->theList()[1], "text"), "Picture 1");
    EXPECT_EQ(stringForKey(list->theList()[1], "showBigArtwork"), "1");
    EXPECT_FALSE(list->isError());
  }
}

TEST_F(SlideshowList, AReplyWithoutDataOrPicturesGivesTheErrorRow) {
  auto list = gallery();
  // This reply has neither a count nor rows. The list still ends up with one row, the one that
  // shows the error.
  loaders.last().data(Value{{"id", 3}});
  EXPECT_TRUE(list->isError());
  EXPECT_EQ(list->count(), 1u);

  auto empty = gallery();
  loaders.last().page(Value{{"count", 0}, {"title", "Empty gallery"}});
  EXPECT_TRUE(empty->isError());
  // The title of the reply is taken over even when there are no pictures to show.
  EXPECT_EQ(empty->title(), "Empty gallery");
}

TEST_F(SlideshowList, AGalleryOf250PicturesLoadsWholeInThreePages) {
  auto list = gallery();
  auto& loader = loaders.last();
  // The loader starts out with "data", so the first reply has to switch it to "loop_loop" before
  // further pages can be read.
  EXPECT_EQ(loader.loopKey, "data");
  loader.page(reply("loop_loop", pictures(0, 100), 250));
  EXPECT_EQ(loader.loopKey, "loop_loop") << "the loader pages by the key the reply uses";
  EXPECT_EQ(list->state(), ListStateMore);
  Value second = reply("loop_loop", pictures(100, 100), 250);
  // The offset is the zero-based index of the page's first row. The pages cover 0 to 99, 100 to
  // 199 and 200 to 249, which makes 250.
  second["offset"] = 100;
  loader.page(second);
  Value third = reply("loop_loop", pictures(200, 50), 250);
  third["offset"] = 200;
  loader.page(third);
  test::settle(*list);
  ASSERT_EQ(list->count(), 250u);
  EXPECT_EQ(list->state(), ListStateLoaded);
  // Row 249 is the last row of the third page, so this shows that later pages are turned into
  // picture rows too.
  EXPECT_EQ(stringForKey(list->theList()[249], "text"), "Picture 249");
  EXPECT_EQ(stringForKey(list->theList()[249], "style"), "itemNoAction");
}

TEST_F(SlideshowList, TwoGalleriesLoadingAtOnceKeepTheirOwnKeys) {
  auto first = gallery();
  // Taken before the second gallery is made, because last() then gives the other loader.
  auto& firstLoader = loaders.last();
  auto second = gallery();
  auto& secondLoader = loaders.last();
  // The replies alternate between the lists and use different keys. If the lists shared one key,
  // the second reply would overwrite it and the rest of the first gallery, 100 to 149, would be
  // looked for under "data".
  firstLoader.page(reply("loop_loop", pictures(0, 100), 150));
  secondLoader.page(reply("data", pictures(0, 100), 120));
  EXPECT_EQ(first->loopIdentifier(), "loop_loop");
  EXPECT_EQ(second->loopIdentifier(), "data");
  Value rest = reply("loop_loop", pictures(100, 50), 150);
  rest["offset"] = 100;
  firstLoader.page(rest);
  Value secondRest = reply("data", pictures(100, 20), 120);
  secondRest["offset"] = 100;
  secondLoader.page(secondRest);
  test::settle(*first);
  test::settle(*second);
  EXPECT_EQ(first->count(), 150u);
  EXPECT_EQ(second->count(), 120u);
}

}  // namespace
}  // namespace yarvo
