#pragma once

#include <functional>
#include <optional>
#include <string>

#include "browse/YVArtworkStack.h"
#include "platform/net/URL.h"

namespace yarvo {

// What decides where a job's artwork is fetched from.
struct YVArtworkAddressContext {
  // The server's base URL.
  platform::net::URL serverBase;
  bool serverIsCloud = false;
  // The thumbnail size S in pixels.
  int thumbnailSize = 75;
  // The image proxy's address up to the value of "u"; none: no proxy.
  std::optional<std::string> proxyPrefix;
  // Whether a URL's host is on the local network.
  std::function<bool(const std::string& urlText)> isOnSubnet;
};

// The addresses of artwork: the server's thumbnails by artwork id, outside
// images with the size the device wants (own host), by the image proxy
// (foreign hosts) or directly (hosts on the local network). Pure
// functions; any thread.
class YVArtworkAddress final {
 public:
  // The loader's image path: "/music/<artId>/cover_<S>x<S>_f" for server
  // artwork (the id percent-encoded, so that it stays one path segment),
  // the URL text for an outside image.
  static std::string imagePath(const YVArtworkStack& job, int thumbnailSize);
  // The address fetched for the job; invalid when none can be made.
  static platform::net::URL requestURL(const YVArtworkStack& job, const YVArtworkAddressContext& context);
  // The proxy prefix "<base>/public/imageproxy?w=<S>&mode=o&u=" when the
  // services file's cloud section names the proxy's host
  // ("image_proxy_host", a host with an optional port, or a base URL);
  // none otherwise.
  static std::optional<std::string> proxyPrefix(int thumbnailSize);

  YVArtworkAddress() = delete;
};

}  // namespace yarvo
