#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browse/YVArtworkDiskCache.h"

namespace yarvo {

// What the artwork loaders work with, fixed when the loaders are made and
// shared with the artwork thread read-only (the disk cache keeps its own
// thread rules).
struct YVArtworkSettings {
  // The thumbnail size S in pixels.
  int thumbnailSize = 75;
  // See YVArtworkAddress::proxyPrefix.
  std::optional<std::string> proxyPrefix;
  // Outside images whose address ends with a key are the resource image
  // named beside it, never fetched.
  std::vector<std::pair<std::string, std::string>> replacementImages;
  std::shared_ptr<YVArtworkDiskCache> diskCache;
  // The largest download and cache file taken.
  size_t maxBytes = 8 * 1024 * 1024;
  // The largest picture decoded.
  int64_t maxPixels = 16LL * 1024 * 1024;
  // Whether a URL's host is on the local network (main thread).
  std::function<bool(const std::string& urlText)> isOnSubnet;
};

}  // namespace yarvo
