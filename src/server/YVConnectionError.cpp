/*
 * Holds the error number in the model context, turns it into text on request and derives it from
 * the network situation. evaluate() stores only a number, which text() later uses as an index.
 */
#include "server/YVConnectionError.h"

#include "platform/net/Reachability.h"
#include "server/ModelContext.h"
#include "server/YVServerURL.h"

namespace yarvo {

int YVConnectionError::state() { return ModelContext::instance().errorState().load(); }

void YVConnectionError::setState(int state) { ModelContext::instance().errorState().store(state); }

std::optional<std::string> YVConnectionError::text(int state) {
  static const char* const kTexts[] = {
      "No Error",
      "Cannot Connect To Server.\nPlease check server availability or see help for Server setup information",
      "No network connection.\nPlease enable Wi-Fi or internet connection",
      "No Server connected.\nYou may need to enable Wi-Fi to find local servers or configure a remote server",
      "No Server connected.\nYou are on a local network, if you configured an internet server, you need to activate "
      "an internet connection",
      "Cannot connect to server.\nIf you configured an internet server, please enable internet connection",
      "Error communicating with server\nPlease check server availability or see help for Server setup information",
  };
  // The bound is the last index of kTexts, whose order must match State: 5 gives the text for
  // kNoInternet, while 7 or -1 gives nothing. A new state needs both a text and a higher bound.
  if (state < 0 || state > 6) return std::nullopt;
  return std::string(kTexts[state]);
}

// Every path stores 1, 3, 4 or 5, never kNoError, so an earlier error is cleared only through
// setState().
void YVConnectionError::evaluate(const std::optional<std::string>& currentIdentity) {
  auto reachability = platform::net::Reachability::shared();
  if (currentIdentity) {
    // The internet check runs only for an unreachable host, as a reachable one already settles on
    // kCannotConnect.
    if (reachability->isHostReachable(YVServerURL::reachabilityHost(*currentIdentity))) {
      setState(kCannotConnect);
    } else {
      setState(reachability->hasInternetConnection() ? kCannotConnect : kNoInternet);
    }
    return;
  }
  setState(reachability->isOnLocalNetwork() ? kNoServerLocalOnly : kNoServerNoWifi);
}

}  // namespace yarvo
