/*
 * Wraps the JSON library with its error modes set so that malformed text does not throw.
 */
#include "platform/foundation/Value.h"

namespace yarvo {

Value parseJson(std::string_view text) {
  return Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

std::string toJsonText(const Value& value) {
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

}  // namespace yarvo
