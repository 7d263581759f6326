// Finding entries by id: the answers of the numeric comparison of ids
// (9, "9" and "09" are one id), the first entry in list order among equals,
// through appends, sorts and replacements; and the albums master answering
// by its index while it loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "browse/YVAlbums.h"
#include "browse/YVIdIndex.h"
#include "browse/YVListEntries.h"
#include "browse/YVNumericCompare.h"
#include "server/YVServer.h"

namespace yarvo {
namespace {

std::vector<Value> entriesWithIds(const std::vector<Value>& ids) {
  std::vector<Value> out;
  for (const Value& id : ids) out.push_back(id.is_discarded() ? Value{{"name", "no id"}} : Value{{"id", id}});
  return out;
}

// The answer of a plain walk with the numeric comparison.
std::optional<size_t> walk(const std::vector<Value>& entries, const Value& id) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const Value none;
    const Value& own = entries[i].contains("id") ? entries[i]["id"] : none;
    if (YVNumericCompare::compare(own, id) == 0) return i;
  }
  return std::nullopt;
}

TEST(IdIndex, AnswersAsTheNumericComparisonDoes) {
  const Value noId = Value::value_t::discarded;
  const std::vector<Value> ids = {9, "10", "009", "a7b", "a07b", 12.0, true, noId, "x", 12, "12", "A7B", ""};
  const auto entries = entriesWithIds(ids);
  YVIdIndex index;
  index.append(entries, 0);
  std::vector<uint32_t> positions(entries.size());
  for (uint32_t i = 0; i < positions.size(); ++i) positions[i] = i;
  const std::vector<Value> keys = {9,    "9",   "09",   10,   "a7b", "a7b0", 12,    "12", 12.0, 1,
                                   true, "1",   "",     Value(), "x", "X",   "A07B", -3,   "10.0", 13};
  for (const Value& key : keys) {
    SCOPED_TRACE(key.dump());
    EXPECT_EQ(index.find(entries, positions, key), walk(entries, key));
  }
  EXPECT_EQ(index.find(entries, positions, Value("09")), 0u);
  EXPECT_EQ(index.find(entries, positions, Value(12)), 5u);  // the real number 12.0 comes first
}

TEST(IdIndex, FollowsItsEntriesThroughAppendsSortsAndReplacements) {
  YVListEntries entries;
  entries.enableIdIndex();
  entries.append(entriesWithIds({1, 2, 3, 4}));
  entries.append(entriesWithIds({5, "2"}));
  EXPECT_EQ(entries.positionOfID(Value(2)), 1u);  // a shared id: the first in list order
  YVListEntries::SortedHead sorted;
  sorted.generation = entries.generation();
  sorted.order = {3, 1, 0, 2};
  auto keys = std::make_shared<YVEntryKeyChunk>();
  for (int i = 0; i < 4; ++i) keys->addEntry("", "");
  sorted.keys = keys;
  ASSERT_TRUE(entries.applySorted(sorted));
  for (int id = 1; id <= 5; ++id) {
    SCOPED_TRACE(id);
    const auto at = entries.positionOfID(Value(id));
    ASSERT_TRUE(at);
    EXPECT_EQ(walk(entries.items(), Value(id)), at);
    EXPECT_EQ(YVNumericCompare::compare(entries.items()[*at]["id"], Value(id)), 0);
  }
  entries.replaceHead(entriesWithIds({7, 8}));
  EXPECT_FALSE(entries.positionOfID(Value(4)));
  EXPECT_EQ(entries.positionOfID(Value("8")), 1u);
  entries.assign(entriesWithIds({"30", 31}));
  EXPECT_EQ(entries.positionOfID(Value(30)), 0u);
  EXPECT_FALSE(entries.positionOfID(Value(7)));
  entries.clear();
  EXPECT_FALSE(entries.positionOfID(Value(30)));
}

TEST(IdIndex, TheAlbumsMasterAnswersByIdWhileItLoads) {
  test::FakeLoaders loaders;
  auto server = YVServer::initWithURLString("127.0.0.1:9000");
  YVAlbums::releaseMaster();
  auto master = YVAlbums::albumsMaster();
  auto& loader = *loaders.made.front();
  loader.page(test::albumPage(300, 0, 100));
  // Before any sort has come back, and as sorts move the entries.
  EXPECT_EQ((*master->entryForID(Value("42")))["id"], 42);
  ASSERT_TRUE(test::settle(*master));
  loader.page(test::albumPage(300, 100, 100));
  EXPECT_EQ((*master->entryForID(Value(150)))["id"], 150);
  EXPECT_FALSE(master->entryForID(Value(250)));
  loader.page(test::albumPage(300, 200, 100));
  ASSERT_TRUE(test::settle(*master));
  for (int id : {0, 9, 10, 99, 250, 299}) EXPECT_EQ((*master->entryForID(Value(std::to_string(id))))["id"], id);
  EXPECT_FALSE(master->entryForID(Value(300)));
  EXPECT_FALSE(master->entryForID(Value(-1)));
  // Any other albums list compares ids as they are.
  auto other = YVAlbums::initWithCriterion(Value{{"artist_id", 1}}, 1, {});
  loaders.made.back()->page(test::albumPage(2, 0, 2));
  EXPECT_TRUE(other->entryForID(Value(1)));
  EXPECT_FALSE(other->entryForID(Value("1")));
}

}  // namespace
}  // namespace yarvo
