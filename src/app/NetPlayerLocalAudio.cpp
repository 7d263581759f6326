/*
 * Forwards each call to the shared NetPlayerController. The object holds no state of its own, so
 * all instances report and change the same connection, and disconnecting through one disconnects
 * it for all.
 */
#include "app/NetPlayerLocalAudio.h"

#include "player/NetPlayerController.h"

namespace yarvo {

void NetPlayerLocalAudio::initSingleton(const std::string& serverAddress, bool isLossless) {
  NetPlayerController::sharedNetPlayerController().initSingleton(serverAddress, isLossless);
}

void NetPlayerLocalAudio::disconnect() { NetPlayerController::sharedNetPlayerController().disconnect(); }

bool NetPlayerLocalAudio::connected() const { return NetPlayerController::sharedNetPlayerController().connected(); }

bool NetPlayerLocalAudio::isPlaying() const { return NetPlayerController::sharedNetPlayerController().isPlaying(); }

}  // namespace yarvo
