/*
 * Builds the addresses artwork is fetched from. requestURL branches on the job first: server
 * artwork resolves a path made from its id, while an outside image's URL text goes through marker
 * replacement, then the own-host check, then the proxy. The order matters, because each branch
 * returns and the later ones rely on the earlier cases being gone. No state is kept; everything
 * that varies arrives in the job and the context.
 */
#include "browse/YVArtworkAddress.h"

#include <array>

#include "platform/foundation/ServiceSettings.h"
#include "platform/foundation/Text.h"

namespace yarvo {

namespace net = platform::net;

namespace {

constexpr const char* kResizeMarker = "{resizeParams}";
constexpr const char* kSizeMarker = "_0x0_f";
constexpr int kLargeSize = 960;

std::string replaced(std::string text, const std::string& marker, const std::string& replacement) {
  // The search resumes behind the inserted text, so a replacement that contains the marker is not
  // replaced again.
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size())) {
    text.replace(at, marker.size(), replacement);
  }
  return text;
}

bool endsWith(const std::string& text, const std::string& end) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// sizeText(75, ".png") gives "_75x75_f.png".
std::string sizeText(int size, const std::string& ending) {
  return platform::formatText("_%dx%d_f%s", size, size, ending.c_str());
}

net::URL urlOf(const std::string& text, const net::URL& base) {
  net::URL url = net::URL::parse(text);
  // Text that does not parse as a URL by itself is taken as relative to the base.
  return url.isValid() ? url : base.resolved(text);
}

}  // namespace

std::string YVArtworkAddress::imagePath(const YVArtworkStack& job, int thumbnailSize) {
  if (job.isOutsideImage()) return job.key();
  return platform::formatText("/music/%s/cover_%dx%d_f", net::percentEncode(YVArtworkStack::keyText(job.artId)).c_str(),
                              thumbnailSize, thumbnailSize);
}

net::URL YVArtworkAddress::requestURL(const YVArtworkStack& job, const YVArtworkAddressContext& context) {
  const int s = context.thumbnailSize;
  const std::string path = imagePath(job, s);
  if (!job.isOutsideImage()) return context.serverBase.resolved(path);

  // p carries the size marker where the resize marker stood, u has it dropped. A URL that already
  // contains "_0x0_f" also counts as sized.
  const std::string p = replaced(path, kResizeMarker, kSizeMarker);
  const net::URL u = urlOf(replaced(path, kResizeMarker, ""), context.serverBase);
  const bool sized = p.find(kSizeMarker) != std::string::npos;
  // The large form returns before the host and proxy checks. Without a size marker the address
  // stays unsized.
  if (job.dontScale) return sized ? urlOf(replaced(p, kSizeMarker, sizeText(kLargeSize, "")), context.serverBase) : u;

  if (!context.serverIsCloud && u.isValid() && u.host() == context.serverBase.host()) {
    if (sized) return urlOf(replaced(p, kSizeMarker, sizeText(s, "")), context.serverBase);
    static const std::array<std::string, 4> endings = {".png", ".jpg", ".PNG", ".JPG"};
    const std::string text = u.absoluteString();
    // With S = 75, "a/b.png" becomes "a/b_75x75_f.png". The text is already absolute, so an empty
    // base is enough.
    for (const std::string& ending : endings) {
      if (endsWith(text, ending)) return urlOf(text.substr(0, text.size() - ending.size()) + sizeText(s, ending), {});
    }
    return u;
  }

  if (!context.proxyPrefix || !u.isValid()) return u;
  // Without an isOnSubnet function the host counts as foreign and goes to the proxy.
  if (context.isOnSubnet && context.isOnSubnet(u.absoluteString())) return u;
  // The outside address travels as one query value.
  return net::URL::parse(*context.proxyPrefix + net::percentEncode(u.absoluteString()));
}

std::optional<std::string> YVArtworkAddress::proxyPrefix(int thumbnailSize) {
  auto host = platform::services::setting("cloud", "image_proxy_host");
  if (!host) return std::nullopt;
  std::string base = host->find("://") == std::string::npos ? "http://" + *host : *host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + platform::formatText("/public/imageproxy?w=%d&mode=o&u=", thumbnailSize);
}

}  // namespace yarvo
