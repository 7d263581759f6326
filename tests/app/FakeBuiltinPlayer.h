#pragma once

// The built-in player as the model sees it, for the shell's tests: the one
// controller of the test process (the model keeps the first it is given),
// its state set by each test.

#include <memory>
#include <string>

#include "server/YVLocalAudioController.h"
#include "server/YVPlayer.h"
#include "server/YVPlayerHooks.h"

namespace yarvo::test {

struct FakeBuiltinPlayer final : YVLocalAudioController {
  bool playing = false;
  bool isConnected = false;
  void initSingleton(const std::string&, bool) override {}
  void disconnect() override {}
  bool connected() const override { return isConnected; }
  bool isPlaying() const override { return playing; }
};

// Installs the fake as the built-in player (keeping the other player
// hooks) and makes it the model's controller; answers it, stopped.
inline std::shared_ptr<FakeBuiltinPlayer> installFakeBuiltinPlayer() {
  static auto player = std::make_shared<FakeBuiltinPlayer>();
  YVPlayerHooks hooks = YVPlayerHooks::installed();
  hooks.sharedNetPlayerController = [] { return player; };
  YVPlayerHooks::install(hooks);
  YVPlayer::initLocalAudioWithIPString("127.0.0.1", true);
  player->playing = false;
  player->isConnected = false;
  return player;
}

}  // namespace yarvo::test
