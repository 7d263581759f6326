#pragma once

#include <optional>
#include <string>

namespace yarvo {

// The connection error state, kept by the model context: a number 0 to 6
// with one fixed text each, set from the network situation when a request
// fails and shown by the browse screens. Any thread.
class YVConnectionError {
 public:
  enum State {
    kNoError = 0,
    kCannotConnect = 1,
    kNoNetwork = 2,
    kNoServerNoWifi = 3,
    kNoServerLocalOnly = 4,
    kNoInternet = 5,
    kCommunication = 6,
  };

  static int state();
  // Stores a new number; nothing is announced.
  static void setState(int state);
  // The text of a state; nothing outside 0 to 6.
  static std::optional<std::string> text(int state);
  static std::optional<std::string> currentText() { return text(state()); }

  // Sets the state from the network situation: with a server current,
  // 1 when its host is reachable or the device has internet, else 5;
  // without one, 4 on a local network, else 3. The host test blocks while
  // the name resolves. currentIdentity: the current server's identity, or
  // nothing when none is current.
  static void evaluate(const std::optional<std::string>& currentIdentity);
};

}  // namespace yarvo
