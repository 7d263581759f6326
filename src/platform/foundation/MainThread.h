#pragma once

#include <functional>

namespace yarvo::platform {

// The main thread runs the loop and owns the model and the screens.

// Creates the process's Qt core application when none exists yet (the UI
// layer creates its own, richer one first). Call on the main thread.
void ensureCoreApplication(int argc = 0, char** argv = nullptr);

bool isMainThread();

// Queues fn on the main loop; safe from any thread.
void performOnMain(std::function<void()> fn);

// Runs fn on the main loop and waits for it; runs it at once on the main
// thread. The caller must not hold anything the main thread waits for.
void performOnMainAndWait(const std::function<void()>& fn);

// Ends the process once its work is saved. The network layer's worker
// threads may still be running; tearing the process's globals down under
// them crashes now and then, so none are destroyed: output is flushed and
// the process leaves at once.
[[noreturn]] void leaveProcess(int status);

}  // namespace yarvo::platform
