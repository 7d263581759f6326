/*
 * Runs posted tasks in order on one detached worker. One mutex guards the queue and the running
 * flag; post wakes the worker, and the worker signals idle when the queue is empty after a task.
 */
#include "browse/YVArtworkThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace yarvo {

namespace {

struct ArtworkThread {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> tasks;
  bool running = false;  // a task is being run
  std::thread::id id;

  ArtworkThread() {
    std::thread worker([this] { loop(); });
    id = worker.get_id();
    worker.detach();
  }

  void loop() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return !tasks.empty(); });
      std::function<void()> task = std::move(tasks.front());
      tasks.pop_front();
      running = true;
      // Unlocked while the task runs, so that it can post further tasks without deadlock.
      lock.unlock();
      task();
      // Destroys the captures before running is cleared and outside the lock, so drain also waits
      // for their destructors.
      task = nullptr;
      lock.lock();
      running = false;
      if (tasks.empty()) idle.notify_all();
    }
  }
};

// Never destroyed: the thread runs until the process ends.
ArtworkThread& artworkThread() {
  static ArtworkThread* thread = new ArtworkThread;
  return *thread;
}

}  // namespace

void YVArtworkThread::post(std::function<void()> task) {
  ArtworkThread& t = artworkThread();
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    t.tasks.push_back(std::move(task));
  }
  t.wake.notify_one();
}

void YVArtworkThread::drain() {
  ArtworkThread& t = artworkThread();
  std::unique_lock<std::mutex> lock(t.mutex);
  // An empty queue is not enough, since the last task leaves it before it runs.
  t.idle.wait(lock, [&t] { return t.tasks.empty() && !t.running; });
}

bool YVArtworkThread::isArtworkThread() { return std::this_thread::get_id() == artworkThread().id; }

}  // namespace yarvo
