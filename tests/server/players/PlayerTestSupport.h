#pragma once

// Shared pieces of the player model tests: a fixture with the virtual clock
// and the recording transport, loopback servers, and a recorder of player
// events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "server/players/FakePlayerTransport.h"
#include "server/players/PlayerAnnounce.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"

namespace yarvo::test {

inline constexpr const char* kOwnMAC = "00:04:20:aa:bb:cc";

// Records every player event it receives as "<event>:<player id or ->".
struct EventRecorder : PlayerAnnounce {
  std::string tag;
  std::vector<std::string>* log = nullptr;
  std::vector<std::string> own;

  explicit EventRecorder(std::string tag = "", std::vector<std::string>* shared = nullptr)
      : tag(std::move(tag)), log(shared ? shared : &own) {}

  void note(const std::string& event, const std::shared_ptr<YVPlayer>& player) {
    log->push_back(tag + event + ":" + (player ? player->playerID() : "-"));
  }
  void announcePlayerChange(const std::shared_ptr<YVPlayer>& p) override { note("change", p); }
  void announcePlayerAdded(const std::shared_ptr<YVPlayer>& p) override { note("added", p); }
  void announcePlayerRemoved(const std::shared_ptr<YVPlayer>& p) override { note("removed", p); }
  void announcePlayersReordered() override { note("reordered", nullptr); }
};

class PlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    transport = FakePlayerTransport::inFreshContext();
    YVAppState::setMAC(kOwnMAC);
  }

  // A loopback server on a port nothing listens on; the first one
  // registered becomes current.
  static std::shared_ptr<YVServer> server(int port, const std::string& host = "127.0.0.1") {
    return YVServer::initWithURLString(host + ":" + std::to_string(port));
  }

  static Value entry(const std::string& id, const std::string& name, Value extra = Value::object()) {
    Value e = {{"playerid", id}, {"name", name}, {"isplayer", 1}, {"connected", 1}, {"model", "baby"}};
    for (auto& [key, value] : extra.items()) e[key] = value;
    return e;
  }

  // A status push on the player's subscription.
  bool pushStatus(const std::shared_ptr<YVPlayer>& player, const Value& data) {
    return transport->push("/slim/playerstatus", player->playerID(), data);
  }

  std::shared_ptr<FakePlayerTransport> transport;
};

}  // namespace yarvo::test
