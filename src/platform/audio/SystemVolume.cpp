#include "platform/audio/SystemVolume.h"

namespace yarvo::platform::audio {

float SystemVolume::volume() { return 1.0f; }
bool SystemVolume::setVolume(float) { return false; }
bool SystemVolume::isSystemValue() { return false; }
SystemVolume::ObserverId SystemVolume::addObserver(Observer) { return 0; }
void SystemVolume::removeObserver(ObserverId) {}

}  // namespace yarvo::platform::audio
