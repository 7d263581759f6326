/*
 * Checks callbacks that are tied to the life of an object, announcements of changed values, and a
 * few text helpers. An action or a notification observer is registered together with an object,
 * and its callback no longer runs once that object is gone. The notification tests share the
 * process-wide default centre, so each leaves none of its observers behind. Their results also
 * depend on delivery in the order of registration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/Action.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/Text.h"

namespace yarvo::platform {
namespace {

// Deriving from Trackable is what lets an action or the centre notice that a listener has been
// destroyed.
struct Listener : Trackable {
  std::vector<std::string> got;
  void onResult(const Value& v) { got.push_back(v.dump()); }
};

TEST(Action, DoesNothingOnceTargetIsGone) {
  auto listener = std::make_unique<Listener>();
  auto action = makeAction(listener.get(), &Listener::onResult);
  // The result tells whether the target was still there to be called.
  EXPECT_TRUE(action(Value(1)));
  EXPECT_EQ(listener->got.size(), 1u);
  EXPECT_EQ(action.target(), listener.get());
  listener.reset();
  EXPECT_FALSE(action.isValid());
  EXPECT_FALSE(action(Value(2)));

  auto shared = std::make_shared<int>(0);
  // The lambda takes the raw pointer on purpose: a captured shared_ptr would keep the number alive
  // and the action would never expire. The action itself must not own the number either, as the
  // reset below shows.
  auto bound = makeAction<int>(shared, [raw = shared.get()](int v) { *raw = v; });
  EXPECT_TRUE(bound(5));
  EXPECT_EQ(*shared, 5);
  shared.reset();
  EXPECT_FALSE(bound(6));
}

TEST(NotificationCenter, FiltersByObjectAndDropsVanishedObservers) {
  auto& center = NotificationCenter::defaultCenter();
  int poster = 0, otherPoster = 0;
  std::vector<std::string> seen;
  auto any = std::make_unique<Listener>();
  Listener filtered;
  // A null object takes the notification from any poster; the observer below hears only from its
  // own.
  center.addObserver(any.get(), "YarvoServersServerAdded", nullptr,
                     [&](const Notification& n) { seen.push_back("any:" + n.userInfo.value("name", "")); });
  center.addObserver(&filtered, "YarvoServersServerAdded", &poster,
                     [&](const Notification& n) { seen.push_back("filtered:" + n.userInfo.value("name", "")); });
  center.post("YarvoServersServerAdded", &otherPoster, Value{{"name", "a"}});
  center.post("YarvoServersServerAdded", &poster, Value{{"name", "b"}});
  // Destroyed without removeObserver, so "c" reaches the filtered observer alone.
  any.reset();
  center.post("YarvoServersServerAdded", &poster, Value{{"name", "c"}});
  EXPECT_EQ(seen, (std::vector<std::string>{"any:a", "any:b", "filtered:b", "filtered:c"}));
  center.removeObserver(&filtered);
  // The vanished observer was never removed by hand, yet it no longer counts.
  EXPECT_EQ(center.observerCount("YarvoServersServerAdded"), 0u);
}

TEST(NotificationCenter, ObserverRemovedDuringPostIsSkipped) {
  auto& center = NotificationCenter::defaultCenter();
  Listener first, second;
  int secondCalls = 0;
  // The first observer removes the second while the post is still being delivered. Delivery has to
  // check that an observer is still registered just before calling it.
  center.addObserver(&first, "n", nullptr, [&](const Notification&) { center.removeObserver(&second); });
  center.addObserver(&second, "n", nullptr, [&](const Notification&) { ++secondCalls; });
  center.post("n");
  EXPECT_EQ(secondCalls, 0);
  // The callback refers to locals of this test, while the centre lives on.
  center.removeObserver(&first);
}

class Volume : public Observable {
 public:
  // setObserved both stores the value and announces it, so m_volume must not be assigned directly.
  void setVolume(int v, bool quiet = false) { setObserved(m_volume, v, "volume", quiet); }

 private:
  int m_volume = 0;
};

TEST(Observable, AnnouncesKeyOldAndNew) {
  Volume model;
  Listener listener;
  std::vector<std::string> seen;
  model.addObserver(&listener, "volume", [&](const std::string& key, const Value& o, const Value& n) {
    seen.push_back(key + ":" + o.dump() + "->" + n.dump());
  });
  model.setVolume(40);
  model.setVolume(40);        // unchanged: no announcement
  model.setVolume(50, true);  // quiet write
  model.setVolume(60);
  // The second entry starts at 50: the quiet write was stored, though not announced.
  EXPECT_EQ(seen, (std::vector<std::string>{"volume:0->40", "volume:50->60"}));
}

TEST(Text, Utf8ValidationAndRepair) {
  EXPECT_TRUE(isValidUtf8("plain ä € 𝄞"));
  EXPECT_FALSE(isValidUtf8("\xC3"));            // cut short
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));    // surrogate
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));        // overlong
  // The bad byte becomes U+FFFD, three bytes in UTF-8. The literals are split because "b" is a
  // hexadecimal digit and would otherwise join the escape before it.
  EXPECT_EQ(sanitizedUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(formatText("%s:%02x", "id", 10), "id:0a");
}

}  // namespace
}  // namespace yarvo::platform
