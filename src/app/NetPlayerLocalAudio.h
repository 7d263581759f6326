#pragma once

#include "server/players/YVLocalAudioController.h"

namespace yarvo {

// The device's built-in network player (NetPlayerController) as the player
// model sees it; the application's model shell holds one and hands it to
// the model. Main thread only.
class NetPlayerLocalAudio final : public YVLocalAudioController {
 public:
  void initSingleton(const std::string& serverAddress, bool isLossless) override;
  void disconnect() override;
  bool connected() const override;
  bool isPlaying() const override;
};

}  // namespace yarvo
