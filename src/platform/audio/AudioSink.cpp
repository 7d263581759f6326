/*
 * Maps an output mode to a new sink that the caller owns. Automatic and NullRealTime break out of
 * the switch to the real-time null sink below it, so these modes too get a sink rather than null.
 */
#include "platform/audio/AudioSink.h"

#include "platform/audio/NullSink.h"
#include "platform/audio/SystemSink.h"

namespace yarvo::platform::audio {

std::unique_ptr<AudioSink> AudioSink::make(AudioOutput::Mode mode) {
  switch (mode) {
    case AudioOutput::Mode::System: return std::make_unique<SystemSink>();
    case AudioOutput::Mode::NullVirtualClock: return std::make_unique<NullSink>(NullSink::Clock::Virtual);
    case AudioOutput::Mode::NullUnthrottled: return std::make_unique<NullSink>(NullSink::Clock::Unthrottled);
    case AudioOutput::Mode::Automatic:
    case AudioOutput::Mode::NullRealTime: break;
  }
  return std::make_unique<NullSink>(NullSink::Clock::RealTime);
}

}  // namespace yarvo::platform::audio
