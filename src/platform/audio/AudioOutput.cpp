#include "platform/audio/AudioOutput.h"

namespace yarvo::platform::audio {

namespace {
AudioOutput::Mode g_mode = AudioOutput::Mode::Automatic;
}

void AudioOutput::setMode(Mode mode) { g_mode = mode; }
AudioOutput::Mode AudioOutput::mode() { return g_mode; }
AudioOutput::Mode AudioOutput::effectiveMode() { return Mode::NullRealTime; }
void AudioOutput::setTap(Tap) {}
bool AudioOutput::advanceVirtualClock(double, double) { return true; }
bool AudioOutput::systemOutputAvailable() { return false; }

}  // namespace yarvo::platform::audio
