#pragma once

// The built-in player as the model sees it, for the shell's tests: a fake
// of each test, its state set by the test.

#include <memory>
#include <string>

#include "app/YarvoAppAppDelegate.h"
#include "server/players/YVLocalAudioController.h"
#include "server/players/YVPlayer.h"
#include "support/model/ModelTestContext.h"

namespace yarvo::test {

struct FakeBuiltinPlayer final : YVLocalAudioController {
  bool playing = false;
  bool isConnected = false;
  void initSingleton(const std::string&, bool) override {}
  void disconnect() override {}
  bool connected() const override { return isConnected; }
  bool isPlaying() const override { return playing; }
};

// Makes a new fake the built-in player of the running test's model and
// answers it, stopped: the test's shell double hands it to the model where
// the test has the double, else the running test's context is made afresh
// with the application's shell made with the fake.
inline std::shared_ptr<FakeBuiltinPlayer> installFakeBuiltinPlayer() {
  auto player = std::make_shared<FakeBuiltinPlayer>();
  if (auto* fake = dynamic_cast<FakeModelShell*>(&ModelContext::instance().shell())) {
    fake->localAudio = player;
  } else {
    AppModelShell::Seams seams;
    seams.builtinPlayer = player;
    remakeModelContext(YarvoAppAppDelegate::makeModelShell(seams));
  }
  YVPlayer::initLocalAudioWithIPString("127.0.0.1", true);
  return player;
}

}  // namespace yarvo::test
