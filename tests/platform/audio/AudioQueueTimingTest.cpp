// When buffers come back, when the queue runs and stops: pinned on the
// virtual clock of the null output.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AudioCapture.h"
#include "platform/audio/AudioQueue.h"
#include "platform/audio/HostTime.h"

using namespace yarvo::platform::audio;
using yarvo::test::AudioCapture;

namespace {

constexpr uint32_t kFramesPerBuffer = 4410;  // 0.1 s at 44100 Hz
constexpr uint32_t kBytesPerFrame = 4;

// Two 16-bit channels make the 4 bytes of a frame, and a packet is a single frame, so buffers of
// this format need no packet descriptions.
StreamBasicDescription pcm16Stereo() {
  StreamBasicDescription f;
  f.sampleRate = 44100;
  f.formatID = kFormatLinearPCM;
  f.formatFlags = kFormatFlagIsSignedInteger | kFormatFlagIsPacked;
  f.bytesPerFrame = f.bytesPerPacket = kBytesPerFrame;
  f.framesPerPacket = 1;
  f.channelsPerFrame = 2;
  f.bitsPerChannel = 16;
  return f;
}

// A PCM queue with a few 0.1 s buffers whose callbacks are written down in
// order, as "done 2" and "running".
class Recorder {
 public:
  // Buffers are filled here but not queued; each test queues them by index. The capture is set up
  // in the initializer list, so the output mode is in place before the queue is created.
  explicit Recorder(int buffers, AudioOutput::Mode mode = AudioOutput::Mode::NullVirtualClock)
      : m_capture(mode) {
    EXPECT_EQ(kNoError, AudioQueue::newOutput(
                            pcm16Stereo(),
                            [this](AudioQueue&, AudioQueueBuffer* b) {
                              {
                                // This scope must close before note(), which locks the same
                                // non-recursive mutex. The time goes in before the event, so a
                                // test woken by waitForEvents() finds it in doneTimes().
                                std::lock_guard lock(m_mutex);
                                m_doneAt.push_back(currentHostTime());
                              }
                              // indexOf() reads m_buffers without the lock. That works because the
                              // list is filled in the constructor, before a test can queue
                              // anything, and isn't changed afterwards.
                              note("done " + std::to_string(indexOf(b)));
                            },
                            queue));
    // The listener is told of a change; the value it would read is the one
    // of the moment it runs, so only the change is written down.
    EXPECT_EQ(kNoError, queue->addPropertyListener(AudioQueue::Property::IsRunning,
                                                   [this](AudioQueue&, auto) { note("running"); }));
    for (int i = 0; i < buffers; ++i) {
      AudioQueueBuffer* b = nullptr;
      EXPECT_EQ(kNoError, queue->allocateBuffer(kFramesPerBuffer * kBytesPerFrame, &b));
      // Two samples per frame, so 8820 samples fill the 17640 bytes. Buffer i holds i * 1000 + 1
      // throughout: 1, 1001, 2001 and so on, never the zero of silence.
      for (uint32_t k = 0; k < kFramesPerBuffer * 2; ++k) {
        const int16_t v = int16_t(i * 1000 + 1);
        std::memcpy(b->audioData + 2 * k, &v, 2);
      }
      b->audioDataByteSize = kFramesPerBuffer * kBytesPerFrame;
      m_buffers.push_back(b);
    }
  }
  // The callbacks use this object's members, so the queue has to be disposed and quiet before they
  // are destroyed. A test may have disposed the queue already; the status is ignored for that
  // reason too.
  ~Recorder() {
    queue->dispose(true);
    queue->waitUntilQuiet(5);
  }

  // A failed ASSERT in a helper returns from the helper only; the test itself goes on with the
  // failure recorded.
  void enqueue(int i) { ASSERT_EQ(kNoError, queue->enqueueBuffer(m_buffers[size_t(i)])); }
  void advance(double seconds) { ASSERT_TRUE(AudioOutput::advanceVirtualClock(seconds)); }

  // The events since the last call.
  std::vector<std::string> take() {
    std::lock_guard lock(m_mutex);
    // A moved-from vector is valid but its contents are unspecified, hence the clear. Thread ids
    // and times are not taken and keep growing over the whole test.
    auto out = std::move(m_events);
    m_events.clear();
    return out;
  }
  bool running() const {
    // The status is dropped, so a call that writes nothing reads as not running.
    bool r = false;
    queue->isRunning(r);
    return r;
  }
  double sampleTime() const {
    TimeStamp t;
    // -1 stands for "no time", since 0 is a valid sample time for a queue that has just started.
    return queue->currentTime(t) == kNoError ? t.sampleTime : -1;
  }
  std::vector<std::thread::id> threads() const {
    std::lock_guard lock(m_mutex);
    return m_threads;
  }
  bool waitForEvents(size_t n, double seconds) {
    std::unique_lock lock(m_mutex);
    // Counts the events not yet taken, including those noted before the call, so an event that
    // comes early isn't missed. Returns false when the time runs out.
    return m_cv.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_events.size() >= n; });
  }
  std::vector<uint64_t> doneTimes() const {
    std::lock_guard lock(m_mutex);
    return m_doneAt;
  }

  std::shared_ptr<AudioQueue> queue;

 private:
  int indexOf(AudioQueueBuffer* b) const {
    for (size_t i = 0; i < m_buffers.size(); ++i)
      if (m_buffers[i] == b) return int(i);
    // An unknown buffer shows up as "done -1" and fails the comparison of events.
    return -1;
  }
  void note(const std::string& e) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(e);
    // One id per event, in the same order, whether the event is a buffer or a change of running.
    m_threads.push_back(std::this_thread::get_id());
    m_cv.notify_all();
  }

  AudioCapture m_capture;
  std::vector<AudioQueueBuffer*> m_buffers;
  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<std::string> m_events;
  std::vector<std::thread::id> m_threads;
  std::vector<uint64_t> m_doneAt;
};

using Events = std::vector<std::string>;

}  // namespace

TEST(AudioQueueTiming, BuffersStayUntilTheQueueRunsAndComeBackAsTheyPlay) {
  Recorder r(4);
  for (int i = 0; i < 3; ++i) r.enqueue(i);
  ASSERT_EQ(kNoError, r.queue->prime());
  r.advance(1.0);
  EXPECT_EQ(Events{}, r.take());  // primed, not started: nothing plays
  EXPECT_FALSE(r.running());
  EXPECT_EQ(-1, r.sampleTime());

  ASSERT_EQ(kNoError, r.queue->start());
  EXPECT_TRUE(r.running());  // at once, before the listener is told
  // Moves no time but gives the pending callbacks their turn; the tests rely on their events being
  // noted when this returns.
  r.advance(0);
  EXPECT_EQ(Events{"running"}, r.take());
  // 0.15 s is 6615 frames: past the end of buffer 0 at 4410, halfway through buffer 1, which ends
  // at 8820.
  r.advance(0.15);
  EXPECT_EQ(Events{"done 0"}, r.take());
  // The clock now stands exactly on the end of buffer 1, and an end that is just reached counts as
  // played.
  r.advance(0.05);
  EXPECT_EQ(Events{"done 1"}, r.take());
  EXPECT_DOUBLE_EQ(8820.0, r.sampleTime());
}

TEST(AudioQueueTiming, PauseHoldsBuffersAndTime) {
  Recorder r(3);
  for (int i = 0; i < 3; ++i) r.enqueue(i);
  r.queue->start();
  r.advance(0.15);
  EXPECT_EQ((Events{"running", "done 0"}), r.take());
  ASSERT_EQ(kNoError, r.queue->pause());
  // Far longer than the 0.15 s still queued, so a clock that ran on during the pause would return
  // both remaining buffers.
  r.advance(5);
  EXPECT_EQ(Events{}, r.take());
  EXPECT_TRUE(r.running());  // pause is not a stop
  EXPECT_DOUBLE_EQ(0.15 * 44100, r.sampleTime());
  ASSERT_EQ(kNoError, r.queue->start());
  // Completes the second half of buffer 1: 6615 + 2205 = 8820 frames.
  r.advance(0.05);
  EXPECT_EQ(Events{"done 1"}, r.take());  // resuming is no change of running
}

TEST(AudioQueueTiming, StopAfterPlayOutEndsWhenTheLastBufferHasPlayed) {
  Recorder r(3);
  for (int i = 0; i < 3; ++i) r.enqueue(i);
  r.queue->start();
  r.advance(0.05);
  r.take();
  ASSERT_EQ(kNoError, r.queue->stop(false));
  EXPECT_TRUE(r.running());
  r.advance(0.1);
  EXPECT_EQ(Events{"done 0"}, r.take());
  EXPECT_TRUE(r.running());
  // The clock stands at 0.299 s, one millisecond before the last buffer ends at 0.3 s. The queue
  // must still count as running here and stop with the next step.
  r.advance(0.149);
  EXPECT_EQ(Events{"done 1"}, r.take());
  EXPECT_TRUE(r.running());
  r.advance(0.001);
  // The order matters: the last buffer comes back before the stop is reported, so a listener that
  // sees the queue stopped has all its buffers.
  EXPECT_EQ((Events{"done 2", "running"}), r.take());
  EXPECT_FALSE(r.running());
  EXPECT_EQ(kQueueErrStopped, [&] {
    TimeStamp t;
    return r.queue->currentTime(t);
  }());
}

TEST(AudioQueueTiming, StopAtOnceHandsEveryBufferBackThenReportsTheStop) {
  Recorder r(4);
  for (int i = 0; i < 4; ++i) r.enqueue(i);
  r.queue->start();
  r.advance(0.05);
  r.take();
  ASSERT_EQ(kNoError, r.queue->stop(true));
  EXPECT_FALSE(r.running());  // at once
  r.advance(0);
  // At 0.05 s no buffer had finished, so all four come back, the half-played one included, in the
  // order they were queued.
  EXPECT_EQ((Events{"done 0", "done 1", "done 2", "done 3", "running"}), r.take());
  // Started again, the sample time begins at 0 and buffers play again.
  r.enqueue(1);
  r.queue->start();
  r.advance(0.1);
  EXPECT_EQ((Events{"running", "done 1"}), r.take());
  // 0.1 s since the second start. 6615 would mean that the 0.05 s played before the stop were
  // still counted.
  EXPECT_DOUBLE_EQ(4410.0, r.sampleTime());
}

TEST(AudioQueueTiming, StoppingAQueueThatNeverRanHandsItsBuffersBack) {
  Recorder r(2);
  r.enqueue(0);
  r.enqueue(1);
  ASSERT_EQ(kNoError, r.queue->stop(false));
  r.advance(0);
  // No "running" here: the queue never ran, so nothing changed for the listener to hear about.
  EXPECT_EQ((Events{"done 0", "done 1"}), r.take());
  EXPECT_FALSE(r.running());
}

TEST(AudioQueueTiming, StartThenPlayOutOfAShortStream) {
  // A stream shorter than the priming: started and stopped with play-out at
  // once, it is still heard to its end.
  Recorder r(2);
  r.enqueue(0);
  r.enqueue(1);
  r.queue->start();
  r.queue->stop(false);
  // Exactly the length of both buffers, so the last "done" and the stop fall on the final frame.
  r.advance(0.2);
  EXPECT_EQ((Events{"running", "done 0", "done 1", "running"}), r.take());
}

TEST(AudioQueueTiming, ResetHandsBuffersBackAndKeepsRunning) {
  Recorder r(3);
  for (int i = 0; i < 3; ++i) r.enqueue(i);
  r.queue->start();
  r.advance(0.05);
  r.take();
  ASSERT_EQ(kNoError, r.queue->reset());
  r.advance(0);
  // Unlike a stop, a reset gives no "running" event. Buffers come back in queue order and may be
  // queued again, as buffer 2 is below.
  EXPECT_EQ((Events{"done 0", "done 1", "done 2"}), r.take());
  EXPECT_TRUE(r.running());
  r.enqueue(2);
  r.advance(0.1);
  EXPECT_EQ(Events{"done 2"}, r.take());
}

TEST(AudioQueueTiming, UnderrunIsSilenceAndEarnsNoCredit) {
  Recorder r(2);
  r.enqueue(0);
  r.queue->start();
  r.advance(0.1);
  EXPECT_EQ((Events{"running", "done 0"}), r.take());
  r.advance(2.0);  // nothing queued: silence
  r.enqueue(1);
  // Half of buffer 1. Were the 2 s of silence credited to the queue, the buffer would already
  // count as played.
  r.advance(0.05);
  EXPECT_EQ(Events{}, r.take());  // plays from now, not at once
  r.advance(0.05);
  EXPECT_EQ(Events{"done 1"}, r.take());
}

TEST(AudioQueueTiming, CallbacksComeOnTheQueuesOwnThread) {
  Recorder r(2);
  r.enqueue(0);
  r.enqueue(1);
  r.queue->start();
  r.advance(0.2);
  const auto threads = r.threads();
  // One "running" and two "done", each noted with the thread it came on.
  ASSERT_EQ(3u, threads.size());
  for (const auto& t : threads) {
    EXPECT_NE(std::this_thread::get_id(), t);
    EXPECT_EQ(threads[0], t);
  }
}

TEST(AudioQueueTiming, CallsNeverWaitForACallback) {
  // The client holds its own lock while it stops and disposes; the queue's
  // callbacks take that lock. Nothing may deadlock.
  AudioCapture capture(AudioOutput::Mode::NullVirtualClock);
  std::mutex clientLock;
  std::shared_ptr<AudioQueue> queue;
  std::atomic<int> callbacks{0};
  ASSERT_EQ(kNoError, AudioQueue::newOutput(
                          pcm16Stereo(),
                          [&](AudioQueue&, AudioQueueBuffer*) {
                            std::lock_guard lock(clientLock);
                            ++callbacks;
                          },
                          queue));
  queue->addPropertyListener(AudioQueue::Property::IsRunning, [&](AudioQueue&, auto) {
    std::lock_guard lock(clientLock);
    ++callbacks;
  });
  std::vector<AudioQueueBuffer*> buffers(3);
  for (auto*& b : buffers) {
    queue->allocateBuffer(4000, &b);
    b->audioDataByteSize = 4000;
    queue->enqueueBuffer(b);
  }
  {
    // While this lock is held no callback can finish, so a call below that waited for one would
    // hang the test.
    std::lock_guard lock(clientLock);
    queue->start();
    queue->stop(true);
    bool running = true;
    queue->isRunning(running);
    EXPECT_FALSE(running);
    queue->dispose(true);
  }
  // Comes after the lock is released: a callback already blocked on clientLock needs it to finish,
  // and the queue can't get quiet before that.
  EXPECT_TRUE(queue->waitUntilQuiet(5));
  // After dispose no callback starts; the ones that ran did so in full.
  const int seen = callbacks;
  // At most three buffers and two changes of running. How many got through before the dispose
  // depends on timing, so only the upper limit is fixed.
  EXPECT_LE(seen, 5);
  EXPECT_EQ(kQueueErrDisposed, queue->start());
}

TEST(AudioQueueTiming, DisposingFromInsideACallbackDoesNotDeadlock) {
  // A failure met on the queue's thread stops and disposes the queue there.
  Recorder r(3);
  std::atomic<int> after{0};
  std::atomic<bool> disposed{false};
  r.queue->addPropertyListener(AudioQueue::Property::IsRunning, [&](AudioQueue& q, auto) {
    // The flag is set once dispose has returned, so a later call of this listener is counted as
    // one that came after the dispose.
    if (disposed) {
      ++after;
      return;
    }
    EXPECT_EQ(kNoError, q.stop(true));
    EXPECT_EQ(kNoError, q.dispose(true));
    disposed = true;
  });
  for (int i = 0; i < 3; ++i) r.enqueue(i);
  r.queue->start();
  // Polls for up to 5 s. The clock isn't advanced: the change to running must be reported without
  // it.
  for (int i = 0; i < 500 && !disposed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(disposed);
  EXPECT_TRUE(r.queue->waitUntilQuiet(5));
  EXPECT_EQ(0, after);
  // The list has to be empty altogether, so the Recorder's own listener must not have noted a
  // "running" either.
  EXPECT_EQ(Events{}, r.take());  // the buffers stop handed back nothing after the dispose
}

TEST(AudioQueueTiming, StartAtAHostTimeWaitsForIt) {
  Recorder r(1, AudioOutput::Mode::NullRealTime);
  r.enqueue(0);
  TimeStamp at;
  // 200 ms from now, converted from nanoseconds to the ticks currentHostTime() counts in.
  at.hostTime = currentHostTime() + nanosToHostTime(200'000'000);
  at.flags = TimeStamp::kHostTimeValid;
  ASSERT_EQ(kNoError, r.queue->start(&at));
  ASSERT_TRUE(r.waitForEvents(2, 5));
  const auto done = r.doneTimes();
  ASSERT_EQ(1u, done.size());
  // Only a lower limit, so a busy machine that delivers the callback late doesn't fail the test.
  EXPECT_GE(done[0], at.hostTime);
}

TEST(AudioQueueTiming, RealTimeOutputTakesAsLongAsTheAudio) {
  Recorder r(3, AudioOutput::Mode::NullRealTime);
  const uint64_t start = currentHostTime();
  for (int i = 0; i < 3; ++i) r.enqueue(i);
  r.queue->start();
  r.queue->stop(false);
  // Two changes of running and three buffers. Waiting for all five also makes sure that
  // done.back() below is the last buffer.
  ASSERT_TRUE(r.waitForEvents(5, 5));
  EXPECT_EQ((Events{"running", "done 0", "done 1", "done 2", "running"}), r.take());
  // 0.3 s of audio can't have played in less (less the output's lead).
  const auto done = r.doneTimes();
  // Dividing by the ticks per second gives seconds; the three buffers must take at least 0.24 s.
  EXPECT_GE(double(done.back() - start) / hostClockFrequency(), 0.3 - 0.06);
}

TEST(AudioQueueTiming, UnthrottledOutputHandsBackAFewBuffersAsWellAsARun) {
  // Buffers are taken in runs; one short of a run still comes back, and a
  // run comes back in order.
  Recorder r(8, AudioOutput::Mode::NullUnthrottled);
  ASSERT_EQ(kNoError, r.queue->start());
  ASSERT_TRUE(r.waitForEvents(1, 5));
  // Taking the event empties the list, so the next wait for one event can be met only by buffer 0.
  EXPECT_EQ(Events{"running"}, r.take());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the queue's thread waits again
  r.enqueue(0);
  ASSERT_TRUE(r.waitForEvents(1, 5));
  EXPECT_EQ(Events{"done 0"}, r.take());
  for (int i = 1; i < 8; ++i) r.enqueue(i);
  ASSERT_TRUE(r.waitForEvents(7, 5));
  EXPECT_EQ((Events{"done 1", "done 2", "done 3", "done 4", "done 5", "done 6", "done 7"}), r.take());
}

TEST(AudioQueueTiming, RealTimeOutputThatRanDryTakesTheNextBuffer) {
  Recorder r(2, AudioOutput::Mode::NullRealTime);
  // Started with nothing queued, so the queue begins dry and has to pick up the buffer that
  // arrives later.
  ASSERT_EQ(kNoError, r.queue->start());
  r.enqueue(0);
  ASSERT_TRUE(r.waitForEvents(2, 5));
  EXPECT_EQ((Events{"running", "done 0"}), r.take());
  // Nothing is left to play, the queue's thread waits: the next buffer must
  // wake it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  r.enqueue(1);
  ASSERT_TRUE(r.waitForEvents(1, 5));
  EXPECT_EQ(Events{"done 1"}, r.take());
}

TEST(AudioQueueTiming, VolumeScalesTheSamples) {
  AudioCapture capture(AudioOutput::Mode::NullVirtualClock);
  std::shared_ptr<AudioQueue> queue;
  ASSERT_EQ(kNoError, AudioQueue::newOutput(pcm16Stereo(), [](AudioQueue&, AudioQueueBuffer*) {}, queue));
  // Out of range, so it is refused. The value read back below is the accepted 0.5, which a float
  // holds exactly.
  EXPECT_EQ(kQueueErrInvalidParameter, queue->setParameter(AudioQueue::Parameter::Volume, 1.5f));
  ASSERT_EQ(kNoError, queue->setParameter(AudioQueue::Parameter::Volume, 0.5f));
  float volume = 0;
  ASSERT_EQ(kNoError, queue->getParameter(AudioQueue::Parameter::Volume, volume));
  EXPECT_EQ(0.5f, volume);
  AudioQueueBuffer* b = nullptr;
  queue->allocateBuffer(8, &b);
  const int16_t samples[4] = {1000, -1000, 32767, -32768};
  std::memcpy(b->audioData, samples, 8);
  b->audioDataByteSize = 8;
  queue->enqueueBuffer(b);
  queue->start();
  // 0.01 s is 441 frames while the buffer holds 2. The expected output is still just four samples,
  // so the silence after them is not part of the capture.
  ASSERT_TRUE(AudioOutput::advanceVirtualClock(0.01));
  const auto out = capture.samples(capture.onlyQueue());
  // Half of 32767 is 16383.5 and must come out as 16384: scaled samples are rounded, not cut off.
  EXPECT_EQ((std::vector<double>{500, -500, 16384, -16384}), out);
  queue->dispose(true);
  queue->waitUntilQuiet(5);
}

TEST(AudioQueue, RefusesWhatItCannotPlay) {
  AudioCapture capture(AudioOutput::Mode::NullVirtualClock);
  // Starts from a format the queue accepts and changes one thing, so the status can be put down to
  // that change. A refused format must also leave the queue pointer null.
  auto bad = [](auto change) {
    StreamBasicDescription f = pcm16Stereo();
    change(f);
    std::shared_ptr<AudioQueue> q;
    const Status s = AudioQueue::newOutput(f, {}, q);
    EXPECT_EQ(nullptr, q);
    return s;
  };
  EXPECT_EQ(kQueueErrUnsupportedFormat, bad([](auto& f) { f.formatID = fourCC("opus"); }));
  EXPECT_EQ(kQueueErrInvalidParameter, bad([](auto& f) { f.channelsPerFrame = 0; }));
  EXPECT_EQ(kQueueErrInvalidParameter, bad([](auto& f) { f.sampleRate = 0; }));
  // 20 bits do not fit the 2 bytes a sample has.
  EXPECT_EQ(kQueueErrInvalidParameter, bad([](auto& f) { f.bitsPerChannel = 20; }));
  // Two channels of 16 bits need 4 bytes per frame, so 3 contradicts the other fields.
  EXPECT_EQ(kQueueErrInvalidParameter, bad([](auto& f) { f.bytesPerFrame = 3; }));

  StreamBasicDescription mp3;
  mp3.sampleRate = 44100;
  mp3.formatID = kFormatMPEGLayer3;
  mp3.framesPerPacket = 1152;
  mp3.channelsPerFrame = 2;
  std::shared_ptr<AudioQueue> q;
  ASSERT_EQ(kNoError, AudioQueue::newOutput(mp3, {}, q));
  // A second queue of the same format supplies a buffer that is valid in itself but belongs
  // elsewhere.
  std::shared_ptr<AudioQueue> other;
  ASSERT_EQ(kNoError, AudioQueue::newOutput(mp3, {}, other));
  AudioQueueBuffer* b = nullptr;
  AudioQueueBuffer* foreign = nullptr;
  ASSERT_EQ(kNoError, q->allocateBuffer(100, &b));
  ASSERT_EQ(kNoError, other->allocateBuffer(100, &foreign));
  // No data size has been set since the buffer was allocated, so it counts as empty.
  EXPECT_EQ(kQueueErrBufferEmpty, q->enqueueBuffer(b));
  b->audioDataByteSize = 100;
  EXPECT_EQ(kQueueErrInvalidParameter, q->enqueueBuffer(b));  // variable-size packets, no descriptions
  // Starts inside the buffer but ends at 50 + 60 = 110, past its 100 bytes.
  StreamPacketDescription outside{50, 0, 60};
  EXPECT_EQ(kQueueErrInvalidParameter, q->enqueueBuffer(b, 1, &outside));
  foreign->audioDataByteSize = 10;
  StreamPacketDescription d{0, 0, 10};
  // The description fits the 10 bytes, which leaves the wrong owner as the reason for the refusal.
  EXPECT_EQ(kQueueErrInvalidBuffer, q->enqueueBuffer(foreign, 1, &d));
  EXPECT_EQ(kNoError, q->enqueueBuffer(b, 1, &d));
  EXPECT_EQ(kQueueErrBufferEnqueued, q->enqueueBuffer(b, 1, &d));
  // The queue was never started, so it still holds the buffer; until it hands it back, the buffer
  // can be neither queued again nor freed.
  EXPECT_EQ(kQueueErrBufferEnqueued, q->freeBuffer(b));
  EXPECT_EQ(kQueueErrInvalidProperty, q->addPropertyListener(AudioQueue::Property::MagicCookie, {}));
  EXPECT_EQ(kNoError, q->dispose(true));
  EXPECT_EQ(kQueueErrDisposed, q->enqueueBuffer(b, 1, &d));
  EXPECT_EQ(kQueueErrDisposed, q->dispose(true));
}

// A client may free its buffers right after disposing, while the queue's
// thread is still converting one of them: the memory must outlive the read.
TEST(AudioQueue, ABufferFreedWhileTheQueueStillReadsItOutlivesTheRead) {
  AudioCapture capture(AudioOutput::Mode::NullUnthrottled);
  StreamBasicDescription s8 = pcm16Stereo();
  s8.bitsPerChannel = 8;
  s8.bytesPerFrame = s8.bytesPerPacket = 2;  // converted sample by sample, never passed through
  // Large enough for the conversion to take a while, so the dispose and the free below can fall in
  // the middle of it.
  constexpr uint32_t kBytes = 4u * 1024 * 1024;
  for (int round = 0; round < 12; ++round) {
    std::shared_ptr<AudioQueue> q;
    ASSERT_EQ(kNoError, AudioQueue::newOutput(s8, [](AudioQueue&, AudioQueueBuffer*) {}, q));
    AudioQueueBuffer* b = nullptr;
    ASSERT_EQ(kNoError, q->allocateBuffer(kBytes, &b));
    std::memset(b->audioData, round, kBytes);
    b->audioDataByteSize = kBytes;
    ASSERT_EQ(kNoError, q->enqueueBuffer(b));
    ASSERT_EQ(kNoError, q->start());
    // Waits 0 to 1250 microseconds in steps of 250, each twice over the 12 rounds, so the dispose
    // meets the conversion at different points.
    std::this_thread::sleep_for(std::chrono::microseconds(250 * (round % 6)));
    ASSERT_EQ(kNoError, q->dispose(true));
    // Freeing still works after the dispose, unlike queueing. The second call finds the buffer no
    // longer known to the queue and is refused.
    EXPECT_EQ(kNoError, q->freeBuffer(b));
    EXPECT_EQ(kQueueErrInvalidBuffer, q->freeBuffer(b));
    EXPECT_TRUE(q->waitUntilQuiet(5));
  }
}
