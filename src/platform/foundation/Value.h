#pragma once

#include <nlohmann/json.hpp>

namespace yarvo {

// Every dictionary, array, text and number the application handles: server
// replies, app state, menu items. Dictionaries keep their insertion order, as
// the server sends them. JSON null is the null marker, distinct from an
// absent entry.
using Value = nlohmann::ordered_json;

// Parses JSON text without throwing; a discarded value on malformed input.
Value parseJson(std::string_view text);

// Serialises without throwing; invalid UTF-8 in texts is replaced.
std::string toJsonText(const Value& value);

}  // namespace yarvo
