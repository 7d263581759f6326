/*
 * Plays PCM on the default output through QAudioSink in pull mode. The queue's thread pushes bytes
 * into a locked ring, and Qt reads them from it as a QIODevice. Creating, starting, suspending,
 * stopping and deleting the Qt objects all go through blocking calls to one shared output thread.
 * open() must succeed before write() takes anything, and the first write after open() or stop()
 * starts the sink. The count of bytes pulled from the ring gives the play position.
 */
#include "platform/audio/SystemSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/foundation/Log.h"

namespace yarvo::platform::audio {

namespace {

// How much audio the ring ahead of the sound server holds.
constexpr double kRingSeconds = 0.25;
// Used twice: open() asks QAudioSink for a buffer of this length, and drained() waits this long,
// plus a margin, after the ring runs empty.
constexpr int kSinkBufferMs = 200;

// The one Qt thread on which every QAudioSink lives (Qt's audio objects need
// an event loop on their thread; the queues' own threads have none).
class OutputThread {
 public:
  // The thread, made on the first call once the Qt application object
  // exists; null before.
  static OutputThread* get() {
    static std::mutex mutex;
    static OutputThread* instance = nullptr;
    std::lock_guard lock(mutex);
    if (!instance && QCoreApplication::instance()) {
      // Not deleted: after end() the pointer stays valid and run() returns without calling fn.
      instance = new OutputThread;
      // Ended before the application object goes, so no Qt object outlives it.
      qAddPostRoutine([] {
        if (auto* self = OutputThread::get()) self->end();
      });
    }
    return instance;
  }

  // Runs fn on the thread and waits for it.
  void run(const std::function<void()>& fn) {
    // A blocking queued call to the current thread would deadlock, so fn is called directly here.
    if (QThread::currentThread() == &m_thread) {
      fn();
      return;
    }
    // Held until fn is done, so end() cannot delete m_context under a call in progress. Calls from
    // different threads also take turns. Once ended, fn is skipped, so callers set their result to
    // a failure value beforehand.
    std::lock_guard lock(m_endMutex);
    if (m_ended) return;
    QMetaObject::invokeMethod(m_context, fn, Qt::BlockingQueuedConnection);
  }

 private:
  OutputThread() {
    m_thread.setObjectName("yarvo-audio-output");
    m_thread.start();
    m_context = new QObject;
    // Calls invoked on m_context run on the thread it lives on, which is why it is moved to the
    // output thread.
    m_context->moveToThread(&m_thread);
  }
  void end() {
    std::lock_guard lock(m_endMutex);
    if (m_ended) return;
    m_ended = true;
    // The context is deleted on its own thread and before quit(), since the blocking call needs
    // the event loop still running.
    QMetaObject::invokeMethod(m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
  }

  QThread m_thread;
  QObject* m_context = nullptr;
  std::mutex m_endMutex;
  bool m_ended = false;
};

// The bytes between the queue's thread (push) and the sound server (pull).
class Ring final : public QIODevice {
 public:
  explicit Ring(size_t capacity) : m_capacity(capacity) {}

  // Takes what fits and answers the count. The room is rounded down to whole frames: with a
  // capacity of 1000, 994 bytes held and 4-byte frames, the room of 6 becomes 4. The given byte
  // count is not rounded, so callers must pass whole frames to keep samples aligned. frameBytes
  // must not be 0, as it is a divisor.
  size_t push(const uint8_t* data, size_t bytes, size_t frameBytes) {
    std::lock_guard lock(m_mutex);
    size_t room = m_capacity > m_bytes.size() ? m_capacity - m_bytes.size() : 0;
    room -= room % frameBytes;
    const size_t n = std::min(room, bytes);
    m_bytes.insert(m_bytes.end(), data, data + n);
    return n;
  }
  void clear() {
    std::lock_guard lock(m_mutex);
    m_bytes.clear();
  }
  bool empty() const {
    std::lock_guard lock(m_mutex);
    return m_bytes.empty();
  }
  uint64_t pulled() const { return m_pulled; }
  void resetPulled() { m_pulled = 0; }

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override {
    std::lock_guard lock(m_mutex);
    return qint64(m_bytes.size()) + QIODevice::bytesAvailable();
  }

 protected:
  // Hands out the oldest bytes first. An empty ring gives 0 rather than the error value -1, so a
  // gap in the supply is not reported as a failure.
  qint64 readData(char* out, qint64 max) override {
    std::lock_guard lock(m_mutex);
    const size_t n = std::min(size_t(std::max<qint64>(max, 0)), m_bytes.size());
    std::copy_n(m_bytes.begin(), n, out);
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + ptrdiff_t(n));
    m_pulled += n;
    return qint64(n);
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  mutable std::mutex m_mutex;
  std::deque<uint8_t> m_bytes;
  size_t m_capacity;
  std::atomic<uint64_t> m_pulled{0};
};

}  // namespace

// Qt objects of one sink; created, used and destroyed on the output thread.
class SystemSinkImpl {
 public:
  QAudioSink* sink = nullptr;
  Ring* ring = nullptr;
  AudioOutput::PcmFormat format;
  bool started = false;
  uint64_t written = 0;  // bytes since the last stop
  // Has a meaning only while wasEmpty is true.
  std::chrono::steady_clock::time_point emptySince;
  bool wasEmpty = false;
};

SystemSink::SystemSink() : m_impl(std::make_shared<SystemSinkImpl>()) {}

SystemSink::~SystemSink() {
  auto impl = m_impl;
  if (auto* thread = OutputThread::get()) {
    // The lambda holds its own reference to the state. The sink is stopped and deleted before the
    // ring because it reads from the ring.
    thread->run([impl] {
      if (impl->sink) impl->sink->stop();
      delete impl->sink;
      delete impl->ring;
      impl->sink = nullptr;
      impl->ring = nullptr;
    });
  }
}

bool SystemSink::available() {
  static std::mutex mutex;
  static std::chrono::steady_clock::time_point checked;
  static bool answer = false;
  std::lock_guard lock(mutex);
  const auto now = std::chrono::steady_clock::now();
  // A zero time point marks that nothing was asked yet. Otherwise the last answer, true or false,
  // holds for five seconds, which spares the blocking call to the output thread.
  if (checked.time_since_epoch().count() != 0 && now - checked < std::chrono::seconds(5)) return answer;
  checked = now;
  answer = false;
  if (auto* thread = OutputThread::get()) thread->run([] { answer = !QMediaDevices::defaultAudioOutput().isNull(); });
  return answer;
}

bool SystemSink::open(const AudioOutput::PcmFormat& format) {
  auto* thread = OutputThread::get();
  if (!thread) return false;
  bool ok = false;
  auto impl = m_impl;
  // Capturing ok by reference works because run() returns only after the lambda has finished or
  // was skipped; if skipped, ok stays false.
  thread->run([&ok, impl, format] {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat f;
    f.setSampleRate(format.sampleRate);
    f.setChannelCount(format.channels);
    f.setSampleFormat(format.sampleType == AudioOutput::SampleType::Int16   ? QAudioFormat::Int16
                      : format.sampleType == AudioOutput::SampleType::Int32 ? QAudioFormat::Int32
                                                                            : QAudioFormat::Float);
    if (!device.isFormatSupported(f)) {
      platform::logLine("Audio output: the sound server does not take this sample format");
      return;
    }
    impl->format = format;
    // Frames are cut to a whole number before the multiplication, so the capacity is whole frames.
    // At 44100 Hz with 4-byte frames: 11025 frames, 44100 bytes.
    impl->ring = new Ring(size_t(kRingSeconds * format.sampleRate) * size_t(format.bytesPerFrame()));
    impl->ring->open(QIODevice::ReadOnly);
    impl->sink = new QAudioSink(device, f);
    // Multiplied before dividing to keep precision: 44100 * 4 * 200 / 1000 = 35280 bytes, which is
    // 200 ms.
    impl->sink->setBufferSize(qsizetype(format.sampleRate) * format.bytesPerFrame() * kSinkBufferMs / 1000);
    ok = true;
  });
  return ok;
}

size_t SystemSink::write(const uint8_t* data, size_t bytes) {
  auto impl = m_impl;
  if (!impl->ring) return 0;
  if (!impl->started) {
    impl->started = true;
    if (auto* thread = OutputThread::get()) thread->run([impl] { impl->sink->start(impl->ring); });
  }
  // The count may be less than asked, or 0 when the ring is full; the caller offers the rest again
  // later.
  const size_t n = impl->ring->push(data, bytes, size_t(impl->format.bytesPerFrame()));
  impl->written += n;
  return n;
}

void SystemSink::setPaused(bool paused) {
  auto impl = m_impl;
  // Before the first write there is no running sink to suspend, and the request is not remembered.
  if (!impl->sink || !impl->started) return;
  if (auto* thread = OutputThread::get()) {
    thread->run([impl, paused] {
      if (paused) impl->sink->suspend();
      else impl->sink->resume();
    });
  }
}

void SystemSink::stop() {
  auto impl = m_impl;
  if (!impl->sink) return;
  // The sink stops before the ring is cleared; a pull after resetPulled() would make the next
  // position start above 0.
  if (auto* thread = OutputThread::get()) thread->run([impl] { impl->sink->stop(); });
  impl->ring->clear();
  impl->ring->resetPulled();
  impl->started = false;
  impl->written = 0;
  impl->wasEmpty = false;
}

uint64_t SystemSink::framesPlayed() {
  const auto& impl = m_impl;
  if (!impl->ring || impl->format.bytesPerFrame() == 0) return 0;
  // Counts frames Qt has taken, which runs ahead of what is heard by the audio still buffered.
  // 44100 bytes pulled at 4 bytes a frame give 11025.
  return impl->ring->pulled() / uint64_t(impl->format.bytesPerFrame());
}

// Meant to be polled: the first call that sees the ring empty starts the clock, and calls from 250
// ms on answer true. Bytes arriving in between start the wait anew. A sink that was not opened or
// not started counts as drained.
bool SystemSink::drained() {
  auto& impl = *m_impl;
  if (!impl.ring || !impl.started) return true;
  if (!impl.ring->empty()) {
    impl.wasEmpty = false;
    return false;
  }
  // The ring is empty; what the sound server took plays within its buffer's
  // length.
  const auto now = std::chrono::steady_clock::now();
  if (!impl.wasEmpty) {
    impl.wasEmpty = true;
    impl.emptySince = now;
  }
  return now - impl.emptySince >= std::chrono::milliseconds(kSinkBufferMs + 50);
}

}  // namespace yarvo::platform::audio
