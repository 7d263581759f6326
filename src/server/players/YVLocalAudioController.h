#pragma once

#include <string>

#include "player/PlayerNotifications.h"

namespace yarvo {

// What the player model and the server need of the built-in network player
// (the device's own player). The shell gives the real controller
// (ModelShell::sharedNetPlayerController); tests give a fake. Main thread
// only.
class YVLocalAudioController {
 public:
  virtual ~YVLocalAudioController() = default;

  // Starts a player connection to the server at the dotted address; the
  // flag selects the capabilities announced to the server.
  virtual void initSingleton(const std::string& serverAddress, bool isLossless) = 0;
  // Ends the player connection; harmless when not connected.
  virtual void disconnect() = 0;
  virtual bool connected() const = 0;
  virtual bool isPlaying() const = 0;
};

}  // namespace yarvo
