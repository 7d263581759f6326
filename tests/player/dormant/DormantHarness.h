#pragma once

// The dormant player-protocol client against the fake player-protocol
// server on loopback, on the virtual clock, with the helpers its tests
// share. Servers registered meanwhile get no streaming connection.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "player/dormant/YVPlayerProto.h"
#include "server/YVServer.h"
#include "support/FakePlayerProtoServer.h"
#include "support/model/ModelTestContext.h"

namespace yarvo::test {

inline const char kTestMacText[] = "00:1A:2B:3C:4D:5E";
inline const char kTestUuidText[] = "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf";

// The hello dictionary of the tests' client.
inline Value testHeloPacket() {
  return Value{{"opcode", "HELO"},   {"mac", kTestMacText},    {"uuid", kTestUuidText}, {"version", "1.2 beta"},
               {"model", "yarvo"},   {"modelName", "Yarvo"},   {"deviceID", 0},         {"reconnect", false}};
}

// Bytes from a list of numbers.
inline std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out.push_back(static_cast<char>(b));
  return out;
}

class DormantClient : public testing::Test {
 protected:
  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    remakeModelContext([](ModelContext::Options& options) {
      options.streamFactory = [](const std::shared_ptr<YVServer>&) { return std::shared_ptr<ServerStream>(); };
    });
    proto = YVPlayerProto::initWithHeloPacket(testHeloPacket());
    ASSERT_TRUE(proto);
    proto->setControlPort(server.port());
  }

  void TearDown() override {
    proto.reset();
    platform::Scheduler::main().useVirtualClock(false);
  }

  // Connects to the fake and waits (bounded) for the hello.
  bool connectToFake() {
    home = YVServer::initWithURLString("127.0.0.1");
    if (!home) return false;
    baselinePending = platform::Scheduler::main().pendingCount();
    proto->connect(home);
    return waitForFrames(1) && platform::runloop::runUntil([&] { return proto->isConnected(); }, 5);
  }

  bool waitForFrames(size_t count, double seconds = 5) {
    return platform::runloop::runUntil([&] { return server.frames().size() >= count; }, seconds);
  }

  // Sends the frame, then a frame nobody handles as a marker, and waits for
  // the marker's status: everything the frame caused has arrived by then.
  // Answers the STAT events in between.
  std::vector<std::string> exchange(const std::string& opcode, const std::string& payload) {
    const size_t before = server.statEvents().size();
    server.send(opcode, payload);
    return eventsUntilMarker(before);
  }

  // The STAT events after the first skip, up to a marker sent now.
  std::vector<std::string> eventsUntilMarker(size_t skip) {
    server.send("mark", "");
    std::vector<std::string> events;
    platform::runloop::runUntil(
        [&] {
          const auto all = server.statEvents();
          return all.size() > skip && all.back() == "mark";
        },
        5);
    const auto all = server.statEvents();
    for (size_t i = skip; i < all.size() && all[i] != "mark"; ++i) events.push_back(all[i]);
    return events;
  }

  // Advances the virtual clock; lets the loop deliver what fell due.
  void advance(double seconds) {
    platform::Scheduler::main().advance(seconds);
    platform::runloop::processPending();
  }

  FakePlayerProtoServer server;
  std::shared_ptr<YVPlayerProto> proto;
  std::shared_ptr<YVServer> home;
  // Calls pending before the client connected.
  size_t baselinePending = 0;
};

}  // namespace yarvo::test
