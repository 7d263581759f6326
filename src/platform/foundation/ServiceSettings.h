#pragma once

#include <optional>
#include <string>

namespace yarvo::platform {

// Settings of the outside services the application talks to (hosts,
// application ids, keys and secrets), which never appear in the code.
// They come from the services file "services.json" in the configuration
// folder, a JSON dictionary of section to a dictionary of key to text:
//
//   { "cloud": { "client_id": "...", "signing_secret": "..." } }
//
// or from the environment, which wins: YARVO_<SECTION>_<KEY>, upper case,
// every character other than a letter or digit written as "_"
// (YARVO_CLOUD_SIGNING_SECRET). Values are secrets: nothing here logs them.
// Read afresh on every call; any thread.
namespace services {

// The text setting, or nothing when neither source has a non-empty text.
std::optional<std::string> setting(const std::string& section, const std::string& key);

// The environment variable that overrides a setting.
std::string environmentName(const std::string& section, const std::string& key);

// Path of the services file.
std::string filePath();

}  // namespace services
}  // namespace yarvo::platform
