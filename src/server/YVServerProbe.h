#pragma once

#include <string>

namespace yarvo {

// Tests one address the user entered or configured and registers its
// server when the host answers: the test instance of the cloud service
// goes to the cloud service, any other address to a server configured by
// hand. The host look-up blocks, so the test never runs on the main
// thread: reachServer runs it on the calling (background) thread, which
// waits for the main thread to register the server; reachServerInBackground
// starts a short-lived thread for it.
class YVServerProbe {
 public:
  // The calling thread must not be the main thread.
  static void reachServer(const std::string& address);
  // Returns at once.
  static void reachServerInBackground(const std::string& address);
  // Background probes still running (tests wait for none).
  static int runningProbes();

  YVServerProbe() = delete;
};

}  // namespace yarvo
