#pragma once

// Plays a whole stream through an audio queue the way the streamer does:
// the file stream parser (or raw PCM) fills 24 buffers of up to 512 packets,
// waiting for one to come back when all are queued, and the queue plays into
// the output AudioOutput selects; at the end the queue plays out. Shared by
// the tests and the benchmark. Header-only so the benchmark can use it
// without the test support library.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioFileStreamParser.h"
#include "platform/audio/AudioQueue.h"

namespace yarvo::test {

class QueueFeeder {
 public:
  static constexpr int kBuffers = 24;
  static constexpr uint32_t kMaxDescs = 512;

  QueueFeeder() = default;
  QueueFeeder(const QueueFeeder&) = delete;
  QueueFeeder& operator=(const QueueFeeder&) = delete;
  // The queue's callbacks reach this object: end them first.
  ~QueueFeeder() {
    if (!m_queue) return;
    m_queue->dispose(true);
    m_queue->waitUntilQuiet(5.0);
  }

  // A compressed stream: parsed from its container.
  bool playContainer(const std::vector<uint8_t>& bytes, platform::audio::FourCharCode hint, size_t readSize = 2048) {
    using namespace platform::audio;
    std::unique_ptr<AudioFileStreamParser> parser;
    if (AudioFileStreamParser::open(
            [](AudioFileStreamParser&, AudioFileStreamParser::Property, uint32_t&) {},
            [this, &parser](uint32_t numberBytes, uint32_t numberPackets, const void* data,
                            const StreamPacketDescription* descs) {
              if (!m_queue && !createFromParser(*parser)) return;
              packets(static_cast<const uint8_t*>(data), numberBytes, numberPackets, descs);
            },
            hint, parser) != kNoError)
      return false;
    for (size_t at = 0; at < bytes.size(); at += readSize) {
      if (parser->parseBytes(bytes.data() + at, std::min(readSize, bytes.size() - at)) != kNoError) return false;
      if (m_failed) return false;
    }
    return finish();
  }

  // Packets parsed beforehand, played `repeat` times over through one queue
  // (a long stream's steady state), in buffers of bufferSize bytes (the
  // parser's packet size upper bound) or, when it is smaller, of the largest
  // packet; with packetsPerBuffer, as the streamer sizes them, buffers that
  // many times as large, each enqueued once it holds that many packets.
  bool playPackets(const platform::audio::StreamBasicDescription& format, const std::vector<uint8_t>& cookie,
                   const std::vector<std::vector<uint8_t>>& packetList, int repeat, uint32_t bufferSize,
                   uint32_t packetsPerBuffer = 0) {
    uint32_t bound = bufferSize;
    for (const auto& p : packetList) bound = std::max(bound, uint32_t(p.size()));
    m_packetsPerBuffer = std::min<uint32_t>(packetsPerBuffer, kMaxDescs);
    if (!create(format, cookie, bound * std::max<uint32_t>(m_packetsPerBuffer, 1))) return false;
    for (int r = 0; r < repeat && !m_failed; ++r) {
      for (const auto& p : packetList) {
        const platform::audio::StreamPacketDescription d{0, 0, uint32_t(p.size())};
        packets(p.data(), uint32_t(p.size()), 1, &d);
        if (m_failed) break;
      }
    }
    return finish();
  }

  // Raw linear PCM of the given format, in buffers of bufferSize bytes
  // (frames may straddle two buffers).
  bool playPcm(const std::vector<uint8_t>& bytes, const platform::audio::StreamBasicDescription& format,
               uint32_t bufferSize = 2048) {
    if (!create(format, {}, bufferSize)) return false;
    for (size_t at = 0; at < bytes.size() && !m_failed;) {
      const size_t n = std::min<size_t>(m_bufferSize - m_filled, bytes.size() - at);
      std::memcpy(m_current->audioData + m_filled, bytes.data() + at, n);
      m_filled += uint32_t(n);
      at += n;
      if (m_filled == m_bufferSize) enqueue();
    }
    return finish();
  }

  std::shared_ptr<platform::audio::AudioQueue> queue() const { return m_queue; }
  int runningChanges() const {
    std::lock_guard lock(m_mutex);
    return m_runningChanges;
  }

 private:
  bool createFromParser(platform::audio::AudioFileStreamParser& parser) {
    using namespace platform::audio;
    StreamBasicDescription format;
    if (parser.dataFormat(format) != kNoError) return fail();
    uint32_t size = 0;
    if (parser.packetSizeUpperBound(size) != kNoError || size == 0) size = 2048;
    std::vector<uint8_t> cookie;
    parser.magicCookie(cookie);
    return create(format, cookie, size);
  }

  bool create(const platform::audio::StreamBasicDescription& format, const std::vector<uint8_t>& cookie,
              uint32_t bufferSize) {
    using namespace platform::audio;
    if (AudioQueue::newOutput(
            format, [this](AudioQueue&, AudioQueueBuffer* buffer) { bufferDone(buffer); }, m_queue) != kNoError)
      return fail();
    m_queue->addPropertyListener(AudioQueue::Property::IsRunning, [this](AudioQueue& q, AudioQueue::Property) {
      bool running = false;
      q.isRunning(running);
      std::lock_guard lock(m_mutex);
      ++m_runningChanges;
      m_stopped = !running;
      m_cv.notify_all();
    });
    if (!cookie.empty()) m_queue->setMagicCookie(cookie.data(), uint32_t(cookie.size()));
    m_bufferSize = bufferSize;
    for (auto& b : m_buffers)
      if (m_queue->allocateBuffer(bufferSize, &b) != kNoError) return fail();
    m_current = m_buffers[0];
    return true;
  }

  void packets(const uint8_t* data, uint32_t, uint32_t count, const platform::audio::StreamPacketDescription* descs) {
    for (uint32_t i = 0; i < count && !m_failed; ++i) {
      const auto& d = descs[i];
      if (d.dataByteSize > m_bufferSize) {
        fail();
        return;
      }
      if (m_filled + d.dataByteSize > m_bufferSize) enqueue();
      std::memcpy(m_current->audioData + m_filled, data + d.startOffset, d.dataByteSize);
      auto& desc = m_descs[m_descCount++];
      desc = d;
      desc.startOffset = m_filled;
      m_filled += d.dataByteSize;
      if (m_descCount == (m_packetsPerBuffer ? m_packetsPerBuffer : kMaxDescs)) enqueue();
    }
  }

  void enqueue() {
    if (m_filled == 0) return;
    {
      std::lock_guard lock(m_mutex);
      m_inUse[m_index] = true;
    }
    m_current->audioDataByteSize = m_filled;
    if (m_queue->enqueueBuffer(m_current, m_descCount, m_descCount ? m_descs : nullptr) != platform::audio::kNoError) {
      fail();
      return;
    }
    if (!m_started) {
      m_started = true;
      m_queue->start();
    }
    m_index = (m_index + 1) % kBuffers;
    m_current = m_buffers[m_index];
    m_filled = 0;
    m_descCount = 0;
    std::unique_lock lock(m_mutex);
    if (!m_cv.wait_for(lock, std::chrono::seconds(20), [this] { return !m_inUse[m_index]; })) m_failed = true;
  }

  void bufferDone(platform::audio::AudioQueueBuffer* buffer) {
    {
      std::lock_guard lock(m_mutex);
      for (int i = 0; i < kBuffers; ++i)
        if (m_buffers[i] == buffer) m_inUse[i] = false;
    }
    // Outside the lock, which the woken feeder takes at once.
    m_cv.notify_all();
  }

  bool finish() {
    if (!m_queue || m_failed) return false;
    enqueue();
    if (!m_started) m_queue->start();
    m_queue->stop(false);
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::seconds(30), [this] { return m_stopped; }) && !m_failed;
  }

  bool fail() {
    m_failed = true;
    return false;
  }

  std::shared_ptr<platform::audio::AudioQueue> m_queue;
  platform::audio::AudioQueueBuffer* m_buffers[kBuffers] = {};
  bool m_inUse[kBuffers] = {};
  platform::audio::AudioQueueBuffer* m_current = nullptr;
  platform::audio::StreamPacketDescription m_descs[kMaxDescs];
  uint32_t m_descCount = 0;
  uint32_t m_bufferSize = 0;
  uint32_t m_packetsPerBuffer = 0;  // 0: buffers are filled by bytes
  uint32_t m_filled = 0;
  int m_index = 0;
  bool m_started = false;
  bool m_failed = false;
  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_stopped = false;
  int m_runningChanges = 0;
};

}  // namespace yarvo::test
