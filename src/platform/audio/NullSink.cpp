/*
 * Turns elapsed time into a budget of frames: write() looks only at the byte count and takes as
 * many frames as the budget has left. starve() books unused budget as silence, so that data
 * arriving later is not swallowed in one burst. The budget grows with the steady clock in RealTime
 * and through advanceClock() in Virtual; Unthrottled ignores it.
 */
#include "platform/audio/NullSink.h"

#include <algorithm>
#include <cmath>

namespace yarvo::platform::audio {

namespace {
// A real-time sink takes a little ahead of the clock, as a device's buffer
// would, so a queue refilled every poll never runs dry.
constexpr double kRealTimeLead = 0.05;
constexpr double kRealTimePoll = 0.01;
}  // namespace

bool NullSink::open(const AudioOutput::PcmFormat& format) {
  m_format = format;
  return format.sampleRate > 0 && format.channels > 0;
}

void NullSink::foldRealTime() {
  if (m_clock != Clock::RealTime || !m_started || m_paused) return;
  const auto now = std::chrono::steady_clock::now();
  m_clockSeconds += std::chrono::duration<double>(now - m_since).count();
  // Moving the mark along with the sum counts each stretch of time once, however often this is
  // called.
  m_since = now;
}

uint64_t NullSink::allowed() {
  foldRealTime();
  double seconds = m_clockSeconds + (m_clock == Clock::RealTime ? kRealTimeLead : 0.0);
  // The small addend keeps a product just under a whole number, such as 0.29 * 100 =
  // 28.999999999999996, from losing a frame to floor().
  const auto frames = uint64_t(std::floor(seconds * m_format.sampleRate + 1e-6));
  return frames > m_silence ? frames - m_silence : 0;
}

size_t NullSink::write(const uint8_t*, size_t bytes) {
  const size_t frameBytes = size_t(m_format.bytesPerFrame());
  if (frameBytes == 0 || m_paused) return 0;
  if (!m_started) {
    m_started = true;
    m_since = std::chrono::steady_clock::now();
  }
  uint64_t frames = bytes / frameBytes;
  if (m_clock != Clock::Unthrottled) {
    const uint64_t budget = allowed();
    // At 48000 Hz in RealTime the first write finds about 0.05 * 48000 = 2400 frames of room.
    frames = std::min<uint64_t>(frames, budget > m_consumed ? budget - m_consumed : 0);
  }
  m_consumed += frames;
  return size_t(frames * frameBytes);
}

void NullSink::starve() {
  if (m_clock == Clock::Unthrottled || (m_clock == Clock::RealTime && !m_started)) return;
  const uint64_t budget = allowed();
  if (budget > m_consumed) m_silence += budget - m_consumed;
}

void NullSink::setPaused(bool paused) {
  if (paused == m_paused) return;
  // Must run before m_paused changes: on pausing it books the time up to now, on resuming it adds
  // nothing, and the new m_since below drops the paused time.
  foldRealTime();
  m_paused = paused;
  m_since = std::chrono::steady_clock::now();
}

void NullSink::stop() {
  m_started = false;
  m_paused = false;
  m_clockSeconds = 0;
  m_consumed = 0;
  m_silence = 0;
}

double NullSink::pollInterval() const {
  switch (m_clock) {
    case Clock::RealTime: return kRealTimePoll;
    case Clock::Virtual: return -1;
    case Clock::Unthrottled: return 0;
  }
  return -1;
}

void NullSink::advanceClock(double seconds) {
  if (m_clock != Clock::Virtual || m_paused || seconds <= 0) return;
  m_clockSeconds += seconds;
}

}  // namespace yarvo::platform::audio
