/*
 * Checks how StreamRouter files message actions under a channel and an id, and which of them a
 * dispatched message reaches. Targets write name and id into a shared log, so one comparison shows
 * who was served, in what order and how often. The tests then read the router's size to see which
 * records a dispatch or a removal left behind. Log and targets live in each test body, and a
 * target may die before the router does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Action.h"
#include "platform/foundation/Trackable.h"
#include "server/connection/StreamRouter.h"

namespace yarvo {
namespace {

constexpr const char* kRequestChannel = "/c1/slim/request";

// Holds the log by bare pointer, so the log must outlive the target; the tests declare it first.
struct Target : platform::Trackable {
  std::string name;
  std::vector<std::string>* log;
  Target(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  YVMessageAction action() {
    // Binding the action to this Trackable lets the router notice when the target is gone, so the
    // captured pointer isn't used after that. A message without an id is logged as id 0.
    return platform::makeAction<const Value&>(this, [this](const Value& m) {
      log->push_back(name + ":" + std::to_string(m.value("id", 0)));
    });
  }
};

Value message(const std::string& channel, int id) { return Value{{"channel", channel}, {"id", id}, {"data", {}}}; }

TEST(StreamRouter, RoutesByChannelAndIdAndDropsTheOneShotRecordOfThatId) {
  std::vector<std::string> log;
  Target seven("seven", &log), any("any", &log), eight("eight", &log), other("other", &log), sub("sub", &log);
  StreamRouter router;
  router.add(kRequestChannel, 7, seven.action());
  router.add(kRequestChannel, 0, any.action());  // added after the id-7 record: served last
  router.add(kRequestChannel, 8, eight.action());
  router.add("/c1/slim/other", 7, other.action());
  router.add("/c1/slim/playerstatus/aa", 0, sub.action());

  struct Case {
    Value message;
    std::vector<std::string> delivered;
    size_t recordsAfter;
  };
  // The cases share one router and run in order, each starting from the records the previous one
  // left. Five records are added; the first message drops the id-7 one, leaving 4, and the last
  // drops the id-8 one, leaving 3. A channel that isn't text, or a message wrapped in an array,
  // reaches nobody and removes nothing.
  const std::vector<Case> cases = {
      // Only the id-7 record goes; the id-0 record served after it stays.
      {message(kRequestChannel, 7), {"seven:7", "any:7"}, 4},
      // Once gone, id 7 reaches the catch-all alone.
      {message(kRequestChannel, 7), {"any:7"}, 4},
      // A message without an id reaches every record of its channel.
      {message(kRequestChannel, 0), {"any:0", "eight:0"}, 4},
      // A subscription's record stays, whatever the id.
      {message("/c1/slim/playerstatus/aa", 12), {"sub:12"}, 4},
      {message("/c1/slim/playerstatus/aa", 13), {"sub:13"}, 4},
      {Value{{"channel", 5}, {"id", 8}}, {}, 4},
      {Value::array({message(kRequestChannel, 8)}), {}, 4},
      {message(kRequestChannel, 8), {"any:8", "eight:8"}, 3},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    log.clear();
    router.dispatch(cases[i].message, kRequestChannel);
    EXPECT_EQ(log, cases[i].delivered) << "case " << i;
    EXPECT_EQ(router.size(), cases[i].recordsAfter) << "case " << i;
  }
}

TEST(StreamRouter, AnIdZeroRecordIsKeptOncePerTargetAndChannel) {
  std::vector<std::string> log;
  Target a("a", &log), b("b", &log);
  StreamRouter router;
  router.add("/c/x", 0, a.action());
  router.add("/c/x", 0, a.action());
  router.add("/c/y", 0, a.action());
  router.add("/c/x", 0, b.action());
  router.add("/c/x", 4, a.action());  // records with an id are always added
  router.add("/c/x", 4, a.action());
  // Six adds give five records: the repeated id-0 add of a on /c/x is ignored, while both id-4
  // adds count.
  EXPECT_EQ(router.size(), 5u);
  router.dispatch(message("/c/x", 0), kRequestChannel);
  EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "a:0", "a:0"}));
}

TEST(StreamRouter, ChangesMadeByAnActionApplyFromTheNextMessage) {
  std::vector<std::string> log;
  StreamRouter router;
  Target late("late", &log), removed("removed", &log);
  struct Changer : platform::Trackable {
  } changer;
  // While message 1 is served, the list in use stays as it was: late isn't called yet and removed
  // still is. Message 2 adds late again, but as an id-0 repeat it leaves a single record, so
  // late:2 appears once.
  router.add("/c/x", 0, platform::makeAction<const Value&>(&changer, [&](const Value&) {
               log.push_back("changer");
               router.add("/c/x", 0, late.action());
               router.removeForTarget(&removed);
             }));
  router.add("/c/x", 0, removed.action());

  router.dispatch(message("/c/x", 1), kRequestChannel);
  EXPECT_EQ(log, (std::vector<std::string>{"changer", "removed:1"}));
  log.clear();
  router.dispatch(message("/c/x", 2), kRequestChannel);
  EXPECT_EQ(log, (std::vector<std::string>{"changer", "late:2"}));
}

TEST(StreamRouter, ARecordWhoseTargetIsGoneGetsNothingAndIsDropped) {
  std::vector<std::string> log;
  StreamRouter router;
  Target stays("stays", &log);
  auto gone = std::make_unique<Target>("gone", &log);
  router.add("/c/x", 0, gone->action());
  router.add("/c/x", 0, stays.action());
  // Destroys the target while its record is still filed; the next dispatch has to skip that record
  // and drop it, leaving one.
  gone.reset();
  router.dispatch(message("/c/x", 3), kRequestChannel);
  EXPECT_EQ(log, (std::vector<std::string>{"stays:3"}));
  EXPECT_EQ(router.size(), 1u);
}

TEST(StreamRouter, RemovalByIdTargetAndChannel) {
  std::vector<std::string> log;
  Target a("a", &log), b("b", &log);
  StreamRouter router;
  router.add("/c/x", 5, a.action());
  router.add("/c/y", 5, b.action());
  router.add("/c/x", 0, a.action());
  router.add("/c/y", 0, a.action());
  router.removeForID(5);  // the first only
  ASSERT_EQ(router.size(), 3u);
  EXPECT_EQ(router.records()[0]->channel, "/c/y");
  // With a channel given, a loses its /c/x record but keeps the one on /c/y; the call without a
  // channel then takes that too.
  router.removeForTarget(&a, std::string("/c/x"));
  EXPECT_EQ(router.size(), 2u);
  router.removeForTarget(&a);
  ASSERT_EQ(router.size(), 1u);
  EXPECT_EQ(router.records()[0]->target, &b);
}

}  // namespace
}  // namespace yarvo
