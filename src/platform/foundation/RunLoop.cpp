#include "platform/foundation/RunLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"

namespace yarvo::platform::runloop {

int run() {
  ensureCoreApplication();
  return QCoreApplication::exec();
}

void quit(int code) {
  if (QCoreApplication::instance()) QCoreApplication::exit(code);
}

void processPending() {
  ensureCoreApplication();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  Scheduler::main().runDue();
}

bool runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  ensureCoreApplication();
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::duration_cast<clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
  while (true) {
    if (done && done()) return true;
    if (clock::now() >= deadline) return false;
    // Sleep in the loop until an event arrives or a short slice passes, so
    // waiting costs no CPU while sockets and timers stay live.
    QEventLoop slice;
    QTimer::singleShot(10, &slice, &QEventLoop::quit);
    slice.exec();
    Scheduler::main().runDue();
  }
}

void runFor(double seconds) { runUntil(nullptr, seconds); }

}  // namespace yarvo::platform::runloop
