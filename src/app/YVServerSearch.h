#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/discovery/YVServerDiscoverer.h"

namespace yarvo {

// The start-up server search. The server that was current when its stream
// last opened is tried first; then the cloud service, the addresses the user
// entered and the servers configured for Wake-on-LAN are each tested on a
// short-lived thread of their own; discovery and UDAP start once the stored
// server has been tried. A wake repeats the search without a second
// discovery. Which server becomes current is the registry's decision.
class YVServerSearch {
 public:
  // Starts the search on a new background thread (wake: repeated by a wake
  // of the application, not its launch).
  static void getPreferences(bool wake = false);

  // The search itself, on the calling thread, which must not be the main
  // thread (it waits for it).
  static void getPrefsThread(bool wake);
  // Tests one entered or configured address (the test instance of the cloud
  // service goes to the cloud service).
  static void reachServerThread(const std::string& address);
  static void reachSNThread();
  // Main thread: makes the discovery and starts UDAP. Once per process.
  static void addDiscovery();

  // The form in which a configured address is compared with the entered
  // ones: one trailing "/" and then a trailing ":9000" removed, a leading
  // "http://" removed, lower case.
  static std::string comparisonForm(std::string_view urlText);

  // The discovery made by addDiscovery, or null.
  static YVServerDiscoverer* discovery();
  // Discovery listens and sends as the model context's parameter of type
  // ServerDiscovererSettings says (tests give loopback), else as its
  // defaults; taken by addDiscovery.
  // Search threads still running (tests wait for none).
  static int runningThreads();

  YVServerSearch() = delete;

 private:
  static void launch(std::function<void()> work);
};

}  // namespace yarvo
