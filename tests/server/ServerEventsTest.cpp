/*
 * Checks how event bits become notifications: who gets them, in what order, and with which object
 * and user info. A Listener registers for a mask of bits, a launch posts the events of its own
 * mask, and the Listener logs the handlers that ran. The static launch takes an old and a new
 * server, while the member launch speaks for one server. Masks are combined bits, so 0x4100 is
 * 0x4000 plus 0x100.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "server/ServerAnnounce.h"
#include "server/ServerFakes.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {
namespace {

using platform::Notification;

// A registrant that logs which handler ran, for which object.
struct Listener : platform::Trackable, ServerAnnounce {
  // Both vectors grow together in record(), so the same index in each describes one delivery.
  std::vector<std::string> calls;
  std::vector<const void*> objects;
  void record(const char* what, const Notification& n) {
    calls.push_back(what);
    objects.push_back(n.object);
  }
  void notifyPlayersCheckNumber(const Notification& n) override { record("check", n); }
  void notifyServerChange(const Notification& n) override { record("change", n); }
  void notifyServerAdded(const Notification& n) override { record("added", n); }
  void notifyServerRemoved(const Notification& n) override { record("removed", n); }
  void notifyCacheInvalidated(const Notification& n) override { record("cache", n); }
  void notifyServerNameChanged(const Notification& n) override { record("name", n); }
  void notifyServerErrorChanged(const Notification& n) override { record("error", n); }
  void notifyServerStreamConnected(const Notification& n) override { record("stream", n); }
};

TEST(ServerEvents, ABitRegisteredTwiceIsDeliveredOnce) {
  auto server = YVServer::initWithURLString("127.0.0.1");
  Listener listener;
  YVServer::registerServerNotifier(&listener, 0x100);
  YVServer::registerServerNotifier(&listener, 0x100);
  YVServer::registerServerNotifier(&listener, 0x4100);  // adds 0x4000 only
  EXPECT_EQ(YVServer::registeredServerEvents(&listener), 0x4100u);
  // The old and new server are the same here and the change is still delivered: launching does not
  // compare them.
  YVServer::launchNotifications(0x100, server, server);
  server->launchNotifications(0x4000);
  // A second observer for 0x100 would show up as a second "change".
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"change", "stream"}));

  YVServer::unregisterNotifiersForTarget(&listener);
  EXPECT_EQ(YVServer::registeredServerEvents(&listener), 0u);
  YVServer::launchNotifications(0x100, server, server);
  server->launchNotifications(0x4000);
  EXPECT_EQ(listener.calls.size(), 2u);

  // After unregistering, a registration starts afresh.
  YVServer::registerServerNotifier(&listener, 0x100);
  YVServer::launchNotifications(0x100, server, server);
  EXPECT_EQ(listener.calls.size(), 3u);
}

TEST(ServerEvents, ServerBitsArePostedInTheirFixedOrderWithTheServerAsObject) {
  auto server = YVServer::initWithURLString("127.0.0.1");
  Listener listener;
  // 0x7F20 holds eight bits, one for each handler of Listener. The extra 0x1 is dropped from the
  // registered mask.
  YVServer::registerServerNotifier(&listener, 0x7F20 | 0x1);  // every named bit, and one without a name
  EXPECT_EQ(YVServer::registeredServerEvents(&listener), 0x7F20u);
  // Of the eight registered events six arrive. The order is not that of the bit values: "check"
  // belongs to 0x20, the lowest of them, yet comes last.
  server->launchNotifications(0xFFFFFFFF);
  // 0x100 and 0x2000 are not the server's own events.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"added", "removed", "cache", "name", "stream", "check"}));
  for (const void* object : listener.objects) EXPECT_EQ(object, server.get());
  YVServer::unregisterNotifiersForTarget(&listener);
}

TEST(ServerEvents, CurrentServerChangeAndErrorStateCarryTheirUserInfo) {
  auto first = YVServer::initWithURLString("127.0.0.1:9001");
  auto second = YVServer::initWithURLString("127.0.0.1:9002");
  test::NotificationRecorder changed(YVServerEvents::kCurrentServerChanged);
  test::NotificationRecorder error(YVServerEvents::kErrorState);
  // Set before the launch, which reads it into the user info as errorState 3.
  YVServer::setErrorState(3);
  // 0x2100 is 0x2000 for the error state plus 0x100 for the change, so one launch posts both, each
  // with the old server as its object.
  YVServer::launchNotifications(0x2100, first, second);
  ASSERT_EQ(changed.count(), 1u);
  EXPECT_EQ(changed.objects[0], first.get());
  EXPECT_EQ(changed.userInfos[0], (Value{{"oldServer", "http://127.0.0.1:9001"},
                                         {"newServer", "http://127.0.0.1:9002"},
                                         {"notificationName", "YarvoServersCurrentServerChanged"}}));
  ASSERT_EQ(error.count(), 1u);
  EXPECT_EQ(error.objects[0], first.get());
  EXPECT_EQ(error.userInfos[0], (Value{{"errorState", 3}, {"notificationName", "YarvoServersErrorState"}}));

  // Without an old server, both the object and "oldServer" are null. The mask lacks 0x2000, so the
  // error count stays at 1.
  YVServer::launchNotifications(0x100, nullptr, first);
  EXPECT_EQ(changed.objects[1], nullptr);
  EXPECT_TRUE(changed.userInfos[1]["oldServer"].is_null());
  EXPECT_EQ(error.count(), 1u);
}

TEST(ServerEvents, ATargetThatWentAwayIsNeverCalled) {
  auto server = YVServer::initWithURLString("127.0.0.1");
  auto listener = std::make_unique<Listener>();
  YVServer::registerServerNotifier(listener.get(), 0x20);
  // Destroyed without unregistering, so the clean-up has to come from its being Trackable.
  listener.reset();
  server->launchNotifications(0x20);  // must not reach the freed object
  // Shows that 0x20 is still delivered to a live target after the other one has gone.
  Listener fresh;
  YVServer::registerServerNotifier(&fresh, 0x20);
  server->launchNotifications(0x20);
  EXPECT_EQ(fresh.calls, std::vector<std::string>{"check"});
  YVServer::unregisterNotifiersForTarget(&fresh);
}

}  // namespace
}  // namespace yarvo
