#pragma once

#include <functional>

namespace yarvo::platform {

// Driving the main loop. Main thread only.
namespace runloop {

// Runs until quit() is called; returns the exit code.
int run();
void quit(int code = 0);

// Handles the events that are waiting now (sockets, queued calls, due timers)
// and returns.
void processPending();

// Runs the loop for about the given seconds of real time.
void runFor(double seconds);

// Runs the loop until the predicate holds or the real-time limit passes;
// answers whether the predicate held. Nested use is allowed.
bool runUntil(const std::function<bool()>& done, double timeoutSeconds);

}  // namespace runloop
}  // namespace yarvo::platform
