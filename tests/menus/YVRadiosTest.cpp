// The radio list: the two requests one after the other, the extra rows in
// front, the entry count, the index, the model-wide command list, and the
// quiet end of a failed request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/ListTestSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/YVRadios.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {
namespace {

// Runs a YVRadios list against a fake loader, with the test playing the server. make() creates the
// list and starts its first request; the test then answers through loaders.last() with page() or
// fail(), and advances the virtual clock to let the delayed second request start. Both requests go
// through the same loader, so its command and loop key show which one is current and its start
// count how many went out. The owner counts the announcements it receives.
struct RadioList : ::testing::Test {
  test::FakeLoaders loaders;
  test::ListOwner owner;

  void SetUp() override { platform::Scheduler::main().useVirtualClock(true); }
  // Lets a second request still waiting for its 0.1 s come due before the next test.
  void TearDown() override { platform::Scheduler::main().advance(1); }

  // The single row that is to stand in front of the server's rows; it shows up as "url" in the
  // results of cmds().
  static Value extraRow() {
    return Value::array({Value{{"id", "0"}, {"name", "Tune In URL"}, {"type", "xmlbrowser_search"}, {"cmd", "url"}}});
  }
  std::shared_ptr<YVRadios> make() {
    return YVRadios::initWithCriterion(Value(), SortOrderServer, owner.action(), 50, extraRow());
  }
  // Builds a reply whose count matches its rows: one command "local" gives count 1 and a row named
  // "Name of local" under the given loop key.
  static Value services(const char* loop, std::initializer_list<const char*> cmds) {
    Value items = Value::array();
    for (const char* cmd : cmds) items.push_back(Value{{"cmd", cmd}, {"name", std::string("Name of ") + cmd}});
    return Value{{"count", items.size()}, {loop, items}};
  }
  static std::vector<std::string> cmds(const YVBaseList& list) {
    std::vector<std::string> out;
    // A row without a command becomes "-", so the result keeps one element for each entry.
    for (const Value& entry : list.theList()) out.push_back(stringForKey(entry, "cmd").value_or("-"));
    return out;
  }
};

TEST_F(RadioList, AsksForTheRadiosThenTheMusicServicesATenthOfASecondLater) {
  auto list = make();
  auto& loader = loaders.last();
  EXPECT_EQ(loader.command, (Value{{"cmd", Value::array({"radios"})}, {"params", Value::object()}}));
  // The double s is expected: the loop key is the command followed by "s_loop", which also gives
  // "music_servicess_loop" further down.
  EXPECT_EQ(loader.loopKey, "radioss_loop");
  EXPECT_EQ(loader.countKey, "count");
  EXPECT_EQ(loader.first, 100);
  EXPECT_EQ(loader.further, -1);
  EXPECT_EQ(loader.starts, 1);

  loader.page(services("radioss_loop", {"local", "music"}));
  EXPECT_EQ(cmds(*list), (std::vector<std::string>{"url", "local", "music"}));
  // One extra row and two radios.
  EXPECT_EQ(list->numentries(), 3);
  // The loader is set up for the services as soon as the first page is in, but its start waits for
  // the delay.
  EXPECT_EQ(loader.command, (Value{{"cmd", Value::array({"music_services"})}, {"params", Value::object()}}));
  EXPECT_EQ(loader.loopKey, "music_servicess_loop");
  platform::Scheduler::main().advance(0.05);
  EXPECT_EQ(loader.starts, 1) << "not before 0.1 s";
  // 0.05 and 0.06 make 0.11 s, just past the 0.1 s delay.
  platform::Scheduler::main().advance(0.06);
  EXPECT_EQ(loader.starts, 2);

  const int callsBefore = owner.calls;
  loader.page(services("music_servicess_loop", {"spotify", "pandora"}));
  EXPECT_EQ(cmds(*list), (std::vector<std::string>{"url", "local", "music", "spotify", "pandora"}));
  EXPECT_EQ(list->numentries(), 5);
  EXPECT_GT(owner.calls, callsBefore);
  EXPECT_EQ(list->state(), ListStateLoaded);
  ASSERT_EQ(list->indexes().size(), 1u);
  // One section starting at 0 covers all 5 entries, the extra row included.
  EXPECT_EQ(list->indexes()[0], (YVIndexElement{0, 5, std::nullopt}));
  platform::Scheduler::main().advance(1);
  EXPECT_EQ(loader.starts, 2) << "nothing further is asked";
}

TEST_F(RadioList, AServerWithoutRadiosShowsTheExtraRowAloneThenTheServicesAfterIt) {
  auto list = make();
  auto& loader = loaders.last();
  // A count of 0 without any loop is a valid empty answer, not a failure, so the services are
  // still asked for.
  loader.page(Value{{"count", 0}});
  EXPECT_EQ(cmds(*list), (std::vector<std::string>{"url"}));
  EXPECT_EQ(list->numentries(), 1);
  // More stays set because the second request is yet to come.
  EXPECT_NE(list->state() & ListStateMore, 0);
  ASSERT_GE(owner.calls, 1) << "announced";
  platform::Scheduler::main().advance(0.2);
  loader.page(services("music_servicess_loop", {"deezer"}));
  EXPECT_EQ(cmds(*list), (std::vector<std::string>{"url", "deezer"}));
}

TEST_F(RadioList, TheEntryCountIsTheEntriesHeldWhateverTheServerCounts) {
  auto list = make();
  Value page = services("radioss_loop", {"a", "b"});
  // The reply claims 40 but holds two rows; with the extra row the list has 3.
  page["count"] = 40;
  loaders.last().page(page);
  EXPECT_EQ(list->numentries(), 3);
}

TEST_F(RadioList, EveryCommandJoinsTheCommandListOnce) {
  const size_t before = YVRadios::radioCommands().size();
  auto list = make();
  auto& loader = loaders.last();
  // "local" comes twice in this page and "world" in both pages, so the six rows, "url" included,
  // yield four commands in the order they were first seen.
  loader.page(services("radioss_loop", {"local", "world", "local"}));
  platform::Scheduler::main().advance(0.2);
  loader.page(services("music_servicess_loop", {"world", "napster"}));
  const auto& commands = YVRadios::radioCommands();
  ASSERT_EQ(commands.size(), before + 4);
  EXPECT_EQ(std::vector<std::string>(commands.end() - 4, commands.end()),
            (std::vector<std::string>{"url", "local", "world", "napster"}));
  // A second list adds nothing it has seen.
  auto again = make();
  loaders.last().page(services("radioss_loop", {"local"}));
  EXPECT_EQ(YVRadios::radioCommands().size(), before + 4);
}

TEST_F(RadioList, AFailedFirstRequestEndsTheLoadWithTheExtraRowAndAsksNothingMore) {
  auto list = make();
  auto& loader = loaders.last();
  loader.fail("timed out");
  EXPECT_EQ(cmds(*list), (std::vector<std::string>{"url"}));
  EXPECT_EQ(list->numentries(), 1);
  // Only the failed bit is tested; other state bits may be set.
  EXPECT_EQ(list->state() & ListStateFailed, 0) << "no error state, no banner";
  EXPECT_GE(owner.calls, 1) << "announced";
  // A full second is far beyond the 0.1 s delay, so a services request left scheduled would show
  // as a second start.
  platform::Scheduler::main().advance(1);
  EXPECT_EQ(loader.starts, 1) << "no retry, no music services";
  EXPECT_EQ(loader.command, (Value{{"cmd", Value::array({"radios"})}, {"params", Value::object()}}));
}

TEST_F(RadioList, AFailedSecondRequestKeepsTheRadios) {
  auto list = make();
  auto& loader = loaders.last();
  loader.page(services("radioss_loop", {"local", "talk"}));
  platform::Scheduler::main().advance(0.2);
  // Counted after the first page, so a higher number can only come from the failure being
  // announced.
  const int callsBefore = owner.calls;
  loader.fail("no answer");
  EXPECT_EQ(cmds(*list), (std::vector<std::string>{"url", "local", "talk"}));
  EXPECT_EQ(list->numentries(), 3);
  EXPECT_EQ(list->state() & ListStateFailed, 0);
  EXPECT_GT(owner.calls, callsBefore);
  platform::Scheduler::main().advance(1);
  EXPECT_EQ(loader.starts, 2);
}

TEST_F(RadioList, AListGoneBeforeTheSecondRequestStartsNothing) {
  auto list = make();
  auto& loader = loaders.last();
  loader.page(services("radioss_loop", {"local"}));
  // The list goes while its second request is waiting out the delay; the pending start must end
  // with it.
  list.reset();
  platform::Scheduler::main().advance(0.2);
  EXPECT_EQ(loader.starts, 1);
}

}  // namespace
}  // namespace yarvo
