#include "social/LinkCheckQueue.h"

#include "server/ModelContext.h"
#include "social/LinkChecker.h"

namespace yarvo {

namespace {

// A part of the model context.
struct Queue {
  LinkCheckQueue queue;
};

}  // namespace

LinkCheckQueue& LinkCheckQueue::shared() { return ModelContext::instance().part<Queue>().queue; }

void LinkCheckQueue::add(std::shared_ptr<LinkChecker> checker) {
  if (!checker) return;
  m_waiting.push_back(std::move(checker));
  startWaiting();
}

void LinkCheckQueue::startWaiting() {
  while (m_running < kMaxRunning && !m_waiting.empty()) {
    auto checker = std::move(m_waiting.front());
    m_waiting.pop_front();
    ++m_running;
    // The end may come at once (a pattern or the cache decides), so the
    // handler is set before the start.
    checker->setEndHandler([this] {
      --m_running;
      startWaiting();
    });
    checker->performAsynchronousCheck();
  }
}

}  // namespace yarvo
