#pragma once

#include <cstdint>

#include "platform/foundation/Observable.h"

namespace yarvo {

// What one player and a whole sync group share, so that Now Playing and the
// multi-player views steer either alike and observe them by key ("volume",
// "power", "mute", "digitalVolumeControl", "volFeatures", ...).
// Power and mute are tri-state: kOff, kMixed (groups only), kOn.
class YVSyncedFeatures : public platform::Observable {
 public:
  static constexpr int32_t kOff = 0;
  static constexpr int32_t kMixed = 1;
  static constexpr int32_t kOn = 2147483647;

  // Volume feature levels.
  static constexpr int32_t kPreciseVolume = 8;
  static constexpr int32_t kRelativeVolume = 1;
  static constexpr int32_t kNoVolume = 0;

  virtual float volume() const = 0;
  virtual int32_t power() const = 0;
  virtual int32_t mute() const = 0;
  virtual bool digitalVolumeControl() const = 0;
  virtual int32_t volumeFeatureLevel() const = 0;
  virtual int32_t volFeatures() const = 0;

  virtual void doVolume(float volume) { (void)volume; }
  virtual void doVolumeUp(float step) { (void)step; }
  virtual void doVolumeDown(float step) { (void)step; }
  virtual void doPower(bool on) { (void)on; }
  virtual void doMute(bool on) { (void)on; }
  virtual bool isMyself() const { return false; }
};

}  // namespace yarvo
