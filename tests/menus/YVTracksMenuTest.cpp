// The track menu model: which rows stay, how the playable ones are
// numbered and counted over the pages of a request, the key of the play
// parameters, and the analysis of images and lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/ListTestSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/YVTracksMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {
namespace {

// Checks what the track menu makes of the rows it is sent. A test builds a menu, hands its fake
// loader one or more pages and then reads the rows back through indexes(), which shows the
// numbering and the removed rows in one comparison. The numbering belongs to a request and not to
// a page, so the order in which pages are handed over matters.
struct TracksMenuModel : ::testing::Test {
  test::FakeLoaders loaders;
  test::ListOwner owner;

  void SetUp() override { platform::Scheduler::main().useVirtualClock(true); }
  void TearDown() override { platform::Scheduler::main().advance(1); }

  std::shared_ptr<YVTracksMenu> menu() {
    return YVTracksMenu::initWithCommand(
        Value{{"cmd", Value::array({"browselibrary", "items"})}, {"params", {{"album_id", 7}}}}, Value(),
        SortOrderServer, owner.action(), 100);
  }
  // The key says where the play parameters are put, so that a test can place them under a name
  // other than "params".
  static Value track(int id, const char* key = "params") {
    return Value{{"text", "Track " + std::to_string(id)}, {key, {{"track_id", id}}}, {"style", "itemplay"}};
  }
  // A "-" stands for a row without a "playlistIndex", which keeps the rows that do not play
  // visible in the comparison.
  static std::vector<std::string> indexes(const YVBaseList& list) {
    std::vector<std::string> out;
    for (const Value& row : list.theList()) out.push_back(stringForKey(row, "playlistIndex").value_or("-"));
    return out;
  }
};

TEST_F(TracksMenuModel, PlayableRowsAreNumberedAndCounted) {
  auto list = menu();
  // The command given in menu() does not have this parameter; the menu adds it to the request.
  EXPECT_EQ(loaders.last().command["params"]["useContextMenu"], 1);
  // 12 rows of which 10 play (a header row and a "playall" row do not),
  // and an "itemplay" row without play parameters, which goes.
  Value rows = Value::array({Value{{"text", "Disc 1"}}});
  for (int i = 1; i <= 5; ++i) rows.push_back(track(i));
  rows.push_back(Value{{"text", "All"}, {"type", "playall"}, {"params", {{"album_id", 7}}}});
  rows.push_back(Value{{"text", "Broken"}, {"style", "itemplay"}});
  for (int i = 6; i <= 9; ++i) rows.push_back(track(i));
  // The text holds a backslash and an "n" as two characters, which the menu turns into a real line
  // break. The row has no "itemplay" style and still counts as playable because of its parameters.
  rows.push_back(Value{{"text", "Two\\nlines"}, {"params", {{"track_id", 10}}}});
  ASSERT_EQ(rows.size(), 13u);
  loaders.last().page(Value{{"count", 13}, {"item_loop", rows}});
  // Of the 13 rows the "playall" row and the "Broken" row go, which leaves 11: the "Disc 1"
  // header, shown as "-", and the tracks 1 to 10. The removed rows leave no gap in the numbers, as
  // track 6 follows track 5 directly.
  EXPECT_EQ(list->playableTracks(), 10);
  EXPECT_EQ(indexes(*list), (std::vector<std::string>{"-", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(list->numentries(), 10 + 1) << "two rows removed";
  EXPECT_EQ(stringForKey(list->theList().back(), "text"), "Two\nlines");
  EXPECT_EQ(list->maxLines(), 2);
  EXPECT_FALSE(list->hasImages());
}

TEST_F(TracksMenuModel, NumbersRunOverPagesAndStartAgainWithTheNextRequest) {
  auto list = menu();
  loaders.last().page(Value{{"count", 4}, {"item_loop", Value::array({track(1), track(2)})}});
  // The second page carries on after the 2 tracks of the first. Its row "x" takes no number, so
  // the next track gets 3 although it is the fourth row.
  loaders.last().page(Value{{"count", 4}, {"item_loop", Value::array({Value{{"text", "x"}}, track(3)})}});
  EXPECT_EQ(indexes(*list), (std::vector<std::string>{"1", "2", "-", "3"}));
  EXPECT_EQ(list->playableTracks(), 3);

  // A reload is a new request, so the count of 3 must not carry over: the single track that
  // follows gets the number 1 and not 4.
  list->refreshList(YVBaseList::RefreshMode::Reload);
  loaders.last().page(Value{{"count", 1}, {"item_loop", Value::array({track(9)})}});
  EXPECT_EQ(list->playableTracks(), 1);
  EXPECT_EQ(indexes(*list), (std::vector<std::string>{"1"}));
}

TEST_F(TracksMenuModel, ThePlayParametersAreUnderTheBaseActionsKey) {
  auto list = menu();
  // The base's "play" action names the key in "itemsParams", and that name decides which rows can
  // be played.
  const Value base{{"actions", {{"play", {{"cmd", Value::array({"playlistcontrol"})}, {"itemsParams", "commonParams"}}}}}};
  loaders.last().page(Value{{"count", 3},
                           {"base", base},
                           {"item_loop", Value::array({track(1, "commonParams"), track(2, "params"),
                                                       Value{{"text", "Art"}, {"icon-id", "5"}}})}});
  EXPECT_EQ(list->paramsString(), "commonParams");
  // The "itemplay" row with its parameters under "params" only goes.
  EXPECT_EQ(indexes(*list), (std::vector<std::string>{"1", "-"}));
  EXPECT_EQ(list->playableTracks(), 1);
  // The "Art" row does not play, but its "icon-id" is enough for the list to count as one with
  // images.
  EXPECT_TRUE(list->hasImages());
}

}  // namespace
}  // namespace yarvo
