// A level of a service tree: what it asks for, the analysis of its first
// page (order, text entries, images), its sections, and a failed level's
// reason.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/ListTestSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/YVXML.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/YVRunningTasks.h"

namespace yarvo {
namespace {

// Checks one level of a service tree, from the command it sends to the sections it offers. level()
// creates the list and its loader, page() wraps entries as a reply, and test::settle lets the list
// finish before the results are read. The analysis of the entries chooses a sort code, and that
// code in turn decides between numbered and lettered sections, so the section tests depend on the
// order of the names they send.
struct XMLList : ::testing::Test {
  test::FakeLoaders loaders;
  test::ListOwner owner;

  void SetUp() override { platform::Scheduler::main().useVirtualClock(true); }
  void TearDown() override { platform::Scheduler::main().advance(1); }

  std::shared_ptr<YVXML> level(const Value& criterion = Value(), const Value& search = Value()) {
    return YVXML::initWithCommand("podcast", criterion, SortOrderServer, search, owner.action(), 100);
  }
  // The key allows the same entries to be built with "title" in place of "name", which the
  // analysis treats differently.
  static Value named(std::initializer_list<const char*> names, const char* key = "name") {
    Value entries = Value::array();
    int id = 0;
    for (const char* name : names) entries.push_back(Value{{"id", std::to_string(id++)}, {key, name}});
    return entries;
  }
  // A negative count means that the page is the whole list, so the count is taken from the
  // entries.
  static Value page(const Value& entries, int count = -1) {
    return Value{{"count", count < 0 ? static_cast<int>(entries.size()) : count}, {"loop_loop", entries}};
  }
  // Even entries are "Zulu" and odd ones "Alpha", so "Zulu 0" is followed by "Alpha 1" and the
  // names are out of order from two entries on. That is what makes the list keep the server's
  // order.
  static Value numbered(int n) {
    Value entries = Value::array();
    // Out of alphabetical order from the second entry on.
    for (int i = 0; i < n; ++i) {
      entries.push_back(Value{{"id", std::to_string(i)}, {"name", std::string(i % 2 ? "Alpha " : "Zulu ") + std::to_string(i)}});
    }
    return entries;
  }
};

TEST_F(XMLList, AsksForTheItemsOfItsLevelWithTheSearchAndTheCriterion) {
  auto top = level();
  // The whole command is compared, so a null search or criterion must leave no key of its own in
  // the parameters.
  EXPECT_EQ(loaders.last().command, (Value{{"cmd", Value::array({"podcast", "items"})}, {"params", {{"want_url", 1}}}}));
  EXPECT_EQ(loaders.last().loopKey, "loop_loop");
  // The first request has the size given in level(); the 300 for the further ones comes from the
  // list itself.
  EXPECT_EQ(loaders.last().first, 100);
  EXPECT_EQ(loaders.last().further, 300);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(top.get()));

  // A quote in the search text stays one JSON string.
  auto searched = level(Value{{"item_id", "1.2"}}, Value("say \"hi\" now"));
  EXPECT_EQ(loaders.last().command,
            (Value{{"cmd", Value::array({"podcast", "items"})},
                   {"params", {{"want_url", 1}, {"search", "say \"hi\" now"}, {"item_id", "1.2"}}}}));
}

TEST_F(XMLList, TheAnalysisReadsTheOrderTheTextEntriesAndTheImages) {
  struct Case {
    const char* what;
    Value entries;
    int32_t code;
    bool menuStyle;
    bool images;
  };
  // Upper and lower case count as equal: compared byte by byte, "alpha" would come after "Beta"
  // and the first case would be out of order. One entry out of place is enough for the server's
  // order, and so is a first entry with neither name nor title. Titles in order have a code of
  // their own. An empty page counts as sorted by name.
  const Case cases[] = {
      {"names in order", named({"alpha", "Beta", "beta 2", "Gamma"}), SortOrderName, false, false},
      {"B, A, C", named({"Bravo", "Alpha", "Charlie"}), SortOrderServer, false, false},
      {"titles only", named({"Alpha", "Bravo"}, "title"), SortOrderTitleIndex, false, false},
      {"titles out of order", named({"Bravo", "Alpha"}, "title"), SortOrderServer, false, false},
      {"first entry without a name or title", Value::array({Value{{"id", "1"}}, Value{{"name", "A"}}}),
       SortOrderServer, false, false},
      {"a text entry and an image",
       Value::array({Value{{"name", "About"}, {"type", "text"}}, Value{{"name", "Bravo"}, {"image", "/i.png"}}}),
       SortOrderName, true, true},
      {"no entries", Value::array(), SortOrderName, false, false},
  };
  for (const Case& c : cases) {
    auto list = level();
    loaders.last().page(page(c.entries));
    // The results are read only after the list has settled.
    test::settle(*list);
    EXPECT_EQ(list->xmlSortCode(), c.code) << c.what;
    EXPECT_EQ(list->isMenuStyle(), c.menuStyle) << c.what;
    EXPECT_EQ(list->hasImages(), c.images) << c.what;
    // Whatever the analysis found, the server's order stays.
    for (size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(list->theList()[i], c.entries[i]) << c.what;
  }
}

TEST_F(XMLList, AServerOrderListHasNumberedSectionsOf25RowsOr50AboveAThousand) {
  struct Case {
    int n;
    int32_t block;
  };
  // The three sizes lie around the limits: 26 is one row more than a section of 25 holds, 1000 is
  // the largest size tested that still has sections of 25, and 1200 has sections of 50.
  for (const Case& c : {Case{26, 25}, Case{1000, 25}, Case{1200, 50}}) {
    auto list = level();
    loaders.last().page(page(numbered(c.n)));
    test::settle(*list);
    ASSERT_EQ(list->xmlSortCode(), SortOrderServer) << c.n;
    const auto& sections = list->indexes();
    // Rounds up so that a last, partly filled section counts: 26 rows give (26 + 24) / 25 = 2
    // sections, 1000 give 40 and 1200 give (1200 + 49) / 50 = 24.
    ASSERT_EQ(sections.size(), static_cast<size_t>((c.n + c.block - 1) / c.block)) << c.n;
    EXPECT_EQ(sections[0], (YVIndexElement{0, c.block, "0"}));
    // A section's key is the index of its first row as text, so the second one is "25" or "50".
    EXPECT_EQ(sections[1].key, std::to_string(c.block));
    // The last section must end at the last row and not at a full block: with 26 rows it starts at
    // 25 and holds 1.
    EXPECT_EQ(sections.back().first + sections.back().count, c.n);
    // The index shows a dot for each section, not the numbers used as keys.
    EXPECT_EQ(list->indexArray(), std::vector<std::string>(sections.size(), "."));
  }
}

TEST_F(XMLList, AlphabeticalNamesGetLetterSections) {
  auto list = level();
  loaders.last().page(page(named({"9 Lives", "Apple", "avocado", "Cherry"})));
  test::settle(*list);
  const auto& sections = list->indexes();
  // One section for "#" and one for each of the 26 letters, whether or not a letter has rows. "9
  // Lives" goes under "#", and "avocado" joins "Apple" under "A" despite its small letter.
  ASSERT_EQ(sections.size(), 27u);
  EXPECT_EQ(sections[0], (YVIndexElement{0, 1, "#"}));
  EXPECT_EQ(sections[1], (YVIndexElement{1, 2, "A"}));
  EXPECT_TRUE(sections[2].isPlaceholder());
  EXPECT_EQ(sections[3], (YVIndexElement{3, 1, "C"}));
  EXPECT_TRUE(list->hasSectionForKey("C"));
  // The placeholder for "B" keeps its position in the list of sections but does not count as a
  // section.
  EXPECT_FALSE(list->hasSectionForKey("B"));
}

TEST_F(XMLList, AFailedLevelKeepsTheLoadersReason) {
  auto list = level();
  loaders.last().fail("Connection refused");
  // The first failure starts the loader again at once, which makes 2 starts. Only the second
  // failure puts the list into the failed state.
  EXPECT_EQ(loaders.last().starts, 2) << "tried once more";
  loaders.last().fail("Connection refused");
  EXPECT_EQ(list->state(), ListStateFailed);
  EXPECT_EQ(list->lastError(), "Connection refused");
}

}  // namespace
}  // namespace yarvo
