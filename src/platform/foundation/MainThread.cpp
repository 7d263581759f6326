/*
 * Brings work to the thread that owns the Qt application object by posting calls to that object.
 * While there is none, any thread counts as the main one and work runs at once on the caller.
 */
#include "platform/foundation/MainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace yarvo::platform {

void ensureCoreApplication(int argc, char** argv) {
  if (QCoreApplication::instance()) return;
  // Qt keeps references to argc and argv for the application's life.
  static int s_argc = argc;
  static std::vector<char*> s_argv;
  static char s_name[] = "yarvo";
  if (argv && argc > 0) {
    s_argv.assign(argv, argv + argc);
  } else {
    s_argc = 1;
    s_argv = {s_name};
  }
  // The closing null that C expects after the arguments; s_argc does not count it.
  s_argv.push_back(nullptr);
  new QCoreApplication(s_argc, s_argv.data());  // lives for the process
}

bool isMainThread() {
  auto* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

void performOnMain(std::function<void()> fn) {
  auto* app = QCoreApplication::instance();
  if (!app) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void performOnMainAndWait(const std::function<void()>& fn) {
  auto* app = QCoreApplication::instance();
  // A blocking call queued to the caller's own thread would wait for itself forever.
  if (!app || isMainThread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

void leaveProcess(int status) {
  // _Exit does not flush stdio buffers, so this has to come first.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace yarvo::platform
