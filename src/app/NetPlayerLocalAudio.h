#pragma once

#include <memory>

#include "server/YVLocalAudioController.h"

namespace yarvo {

// The device's built-in network player (NetPlayerController) as the player
// model sees it. The one instance lives as long as the process, like the
// controller it forwards to. Main thread only.
class NetPlayerLocalAudio final : public YVLocalAudioController {
 public:
  static std::shared_ptr<YVLocalAudioController> shared();

  void initSingleton(const std::string& serverAddress, bool isLossless) override;
  void disconnect() override;
  bool connected() const override;
  bool isPlaying() const override;
};

}  // namespace yarvo
