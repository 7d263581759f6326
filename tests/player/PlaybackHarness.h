#pragma once

// End-to-end playback: the client against the fake player-protocol server,
// the streamer against the fake audio server, the queue into a null sink
// whose tap collects what would have been heard.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ControllerHarness.h"
#include "platform/audio/AudioOutput.h"
#include "platform/foundation/Scheduler.h"
#include "support/FakeAudioHttpServer.h"
#include "support/TestHome.h"

namespace yarvo::test {

namespace audio = platform::audio;

// What the sink consumed, per queue, as samples scaled to 16-bit units.
class SinkTap {
 public:
  struct Heard {
    audio::AudioOutput::PcmFormat format;
    std::vector<double> samples;  // interleaved, in 16-bit units
    std::string raw;
  };

  SinkTap() {
    audio::AudioOutput::setTap([this](uint64_t queue, const audio::AudioOutput::PcmFormat& format,
                                      const uint8_t* data, size_t bytes) {
      std::lock_guard lock(m_mutex);
      Heard& heard = m_heard[queue];
      if (m_order.empty() || m_order.back() != queue) {
        if (std::find(m_order.begin(), m_order.end(), queue) == m_order.end()) m_order.push_back(queue);
      }
      heard.format = format;
      heard.raw.append(reinterpret_cast<const char*>(data), bytes);
      switch (format.sampleType) {
        case audio::AudioOutput::SampleType::Int16:
          for (size_t i = 0; i + 2 <= bytes; i += 2) {
            int16_t v;
            std::memcpy(&v, data + i, 2);
            heard.samples.push_back(v);
          }
          break;
        case audio::AudioOutput::SampleType::Int32:
          for (size_t i = 0; i + 4 <= bytes; i += 4) {
            int32_t v;
            std::memcpy(&v, data + i, 4);
            heard.samples.push_back(v / 65536.0);
          }
          break;
        case audio::AudioOutput::SampleType::Float32:
          for (size_t i = 0; i + 4 <= bytes; i += 4) {
            float v;
            std::memcpy(&v, data + i, 4);
            heard.samples.push_back(v * 32768.0);
          }
          break;
      }
    });
  }
  ~SinkTap() { audio::AudioOutput::setTap({}); }

  // The queues heard, in the order they first played.
  std::vector<Heard> heard() const {
    std::lock_guard lock(m_mutex);
    std::vector<Heard> out;
    for (uint64_t q : m_order) out.push_back(m_heard.at(q));
    return out;
  }

 private:
  mutable std::mutex m_mutex;
  std::map<uint64_t, Heard> m_heard;
  std::vector<uint64_t> m_order;
};

// The bytes of a committed fixture ("audio/tone.flac").
inline std::string fixtureBytesOf(const std::string& name) {
  std::ifstream in(fixturePath(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A protocol session with an audio server beside it.
class PlaybackSession : public ControllerSession {
 public:
  explicit PlaybackSession(audio::AudioOutput::Mode mode = audio::AudioOutput::Mode::NullUnthrottled) {
    audio::AudioOutput::setMode(mode);
    // The 1 s status timer ticks only when a test moves the clock.
    platform::Scheduler::main().useVirtualClock(true);
    EXPECT_TRUE(waitForHello());
  }

  // Serves the fixture and sends a "strm" 's' for it.
  void startStream(const std::string& fixture, char format, char autostart = '1',
                   FakeAudioBehaviour behaviour = {}, std::string pcmCodes = "????") {
    const std::string path = "/" + fixture;
    EXPECT_TRUE(http.serveFile(path, fixturePath("audio/" + fixture), behaviour)) << fixture;
    startPath(path, format, autostart, pcmCodes);
  }

  // Serves the 16-bit stereo reference tone repeated the given times (0.5 s
  // each: 6 make 3 s, 30 queue buffers) and sends a "strm" 's' for it.
  void startTone(int repeats, char autostart = '1', FakeAudioBehaviour behaviour = {}) {
    const std::string path = "/tone-" + std::to_string(repeats) + ".pcm";
    http.serve(path, toneBytes(repeats), behaviour);
    startPath(path, 'p', autostart, "1321");
  }

  static std::string toneBytes(int repeats) {
    const std::string one = fixtureBytesOf("audio/tone.s16le");
    std::string out;
    for (int i = 0; i < repeats; ++i) out += one;
    return out;
  }

  void startPath(const std::string& path, char format, char autostart = '1', std::string pcmCodes = "????") {
    FakePlayerProtoServer::Strm s;
    s.format = format;
    s.autostart = autostart;
    s.pcmSampleSize = pcmCodes[0];
    s.pcmSampleRate = pcmCodes[1];
    s.pcmChannels = pcmCodes[2];
    s.pcmEndian = pcmCodes[3];
    s.serverPort = http.port();
    s.request = FakeAudioHttpServer::requestFor(path);
    EXPECT_TRUE(server.sendStrm(s));
  }

  void sendCommand(char command, uint32_t interval = 0) {
    FakePlayerProtoServer::Strm s;
    s.command = command;
    s.replayGain = interval;
    EXPECT_TRUE(server.sendStrm(s));
  }

  FakeAudioHttpServer http;
  SinkTap tap;
};

inline std::vector<int16_t> referencePcm() {
  const std::string data = fixtureBytesOf("audio/tone.s16le");
  std::vector<int16_t> out(data.size() / 2);
  std::memcpy(out.data(), data.data(), out.size() * 2);
  return out;
}

}  // namespace yarvo::test
