#include "platform/net/MacAddress.h"

#include "platform/foundation/Text.h"

namespace yarvo::platform::net {

std::string etherText(const MacAddress& mac) {
  return formatText("%x:%x:%x:%x:%x:%x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

}  // namespace yarvo::platform::net
