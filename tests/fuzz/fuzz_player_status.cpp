// One player status message as the stream delivers it (JSON text), read by
// the status parser and by the readers of the follow-up replies.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/foundation/Value.h"
#include "server/players/YVPlayerStatusParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  yarvo::fuzz::quietLog();
  const yarvo::Value message = yarvo::parseJson(std::string(yarvo::fuzz::textOf(data, size)));
  if (message.is_discarded()) return 0;
  // A status is the message's "data"; the follow-up replies are read whole.
  const auto found = message.is_object() ? message.find("data") : message.end();
  (void)yarvo::YVPlayerStatusParser::parseStatus(found != message.end() ? *found : message);
  (void)yarvo::YVPlayerStatusParser::trackStatRating(message);
  (void)yarvo::YVPlayerStatusParser::externalVolumeFeatures(0, message);
  return 0;
}
