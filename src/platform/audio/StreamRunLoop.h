#pragma once

#include <memory>

namespace yarvo::platform::audio {

class ReadStream;

// The run loop of a thread that reads socket streams (the streamer's thread):
// it waits for events of the streams scheduled on it and calls their clients.
// One per thread, made on first use by current(); not Qt's loop, so it runs
// on any thread. Run and schedule on the owning thread; wakeUp() from any.
class StreamRunLoop final {
 public:
  enum class RunResult {
    Finished,       // no stream is scheduled (nothing can happen)
    Stopped,        // stop() was called
    TimedOut,       // the slice ended
    HandledSource,  // returnAfterSourceHandled and one event was handled
  };

  static StreamRunLoop& current();

  // Runs for at most the given seconds of real time, calling clients of
  // ready streams; returns early as RunResult says.
  RunResult runFor(double seconds, bool returnAfterSourceHandled = false);

  // Makes a running runFor return Stopped (the next one, when none runs).
  // Any thread.
  void stop();
  // Makes a waiting runFor look at its streams again. Any thread.
  void wakeUp();

  bool hasSources() const;

  StreamRunLoop(const StreamRunLoop&) = delete;
  StreamRunLoop& operator=(const StreamRunLoop&) = delete;
  ~StreamRunLoop();

 private:
  friend class ReadStream;
  StreamRunLoop();
  void add(ReadStream* stream);
  void remove(ReadStream* stream);
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace yarvo::platform::audio
