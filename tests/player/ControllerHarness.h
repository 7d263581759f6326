#pragma once

// A session of the player-protocol client against the fake server, with the
// helpers the protocol tests share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Trackable.h"
#include "player/NetPlayerController.h"
#include "support/FakePlayerProtoServer.h"

namespace yarvo::test {

inline const NetworkUtilities::MacBytes kTestMac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
inline const NetworkUtilities::IdBytes kTestId = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                                                  0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};

class ControllerSession : public platform::Trackable {
 public:
  explicit ControllerSession(bool lossless = true, const std::string& model = "iPod touch")
      : controller(NetPlayerController::sharedNetPlayerController()) {
    NetPlayerController::Environment env;
    env.controlPort = server.port();
    env.deviceModel = [model] { return model; };
    env.macAddress = [] { return kTestMac; };
    env.deviceId = [] { return kTestId; };
    controller.setEnvironment(env);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kPlayerConnectedNotification, nullptr,
                       [this](const platform::Notification&) { ++connectedPosts; });
    center.addObserver(this, kPlayerDisconnectedNotification, nullptr,
                       [this](const platform::Notification&) { ++disconnectedPosts; });
    controller.initSingleton("127.0.0.1", lossless);
  }

  ~ControllerSession() override {
    controller.disconnect();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
  }

  // Waits (bounded) until the server has the hello.
  bool waitForHello() {
    return platform::runloop::runUntil([this] { return !server.frames().empty(); }, 5);
  }

  // Waits (bounded) until at least count STAT frames arrived.
  bool waitForStats(size_t count, double seconds = 5) {
    return platform::runloop::runUntil([&] { return server.statEvents().size() >= count; }, seconds);
  }

  // The STAT events after the first skip of them.
  std::vector<std::string> statsFrom(size_t skip) const {
    auto all = server.statEvents();
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(skip, all.size())), all.end());
  }

  // Waits until the events after skip contain the wanted one.
  bool waitForEvent(const std::string& event, size_t skip, double seconds = 5) {
    return platform::runloop::runUntil(
        [&] {
          for (const auto& e : statsFrom(skip)) {
            if (e == event) return true;
          }
          return false;
        },
        seconds);
  }

  FakePlayerProtoServer server;
  NetPlayerController& controller;
  int connectedPosts = 0;
  int disconnectedPosts = 0;
};

}  // namespace yarvo::test
