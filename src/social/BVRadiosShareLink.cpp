// The share-link builder of BVRadiosLinks: a server item's link made back
// into the public page of its service.

#include "platform/foundation/Locale.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/URL.h"
#include "server/config/YVCloudService.h"
#include "server/YVServer.h"
#include "social/BVRadiosLinks.h"
#include "social/LinkHosts.h"

namespace yarvo {

namespace {

using platform::splitText;

// Characters a URL may hold as they are; everything else is escaped.
constexpr const char* kURLCharacters = ":/?#[]@!$&'()*+,;=%";

Value shareData(const std::string& url, const std::string& service) {
  return BVRadiosLinks::linkData(url, BVRadiosLinks::serviceIcons(), service);
}

// The id after a scheme of the given length, without a trailing ".mp3"
// (taken off only when the id is longer than 4 characters).
std::string idAfter(const std::string& link, size_t schemeLength) {
  std::string id = link.substr(schemeLength);
  if (id.size() > 4 && id.ends_with(".mp3")) id.resize(id.size() - 4);
  return id;
}

// "http://" and the configured host, or nothing.
std::optional<std::string> pageBase(const char* hostKey) {
  const auto host = LinkHosts::host(hostKey);
  if (!host) return std::nullopt;
  return "http://" + *host;
}

bool isDenmark() {
  const std::string id = platform::locale::currentIdentifier();
  const auto underscore = id.find('_');
  return underscore != std::string::npos && id.substr(underscore + 1, 2) == "DK";
}

// Links into the user's own server or the cloud service stay private.
bool isPrivate(const std::string& link) {
  if (const auto server = YVServer::currentServer(); server && !server->host().empty() &&
                                                    link.find(server->host()) != std::string::npos) {
    return true;
  }
  if (const auto cloud = YVCloudService::findCloudService()) {
    const std::string host = cloud->host();
    if (!host.empty() && platform::toLowerAscii(link).find(host) != std::string::npos) return true;
  }
  return false;
}

std::optional<Value> spotifyPage(const std::string& link) {
  const auto base = pageBase(LinkHosts::kSpotifyOpen);
  if (!base) return std::nullopt;
  const std::string uri = link.starts_with("spotify://") ? link.substr(10) : link.substr(8);
  const auto parts = splitText(uri, ":");
  if (parts.size() < 2) return std::nullopt;
  std::string path;
  for (const auto& part : parts) path += (path.empty() ? "" : "/") + part;
  return shareData(*base + "/" + path, "spotifyNative");
}

// A service link (or the service URI taken out of a server link) as the
// service's public page.
std::optional<Value> publicPage(const std::string& link) {
  if (link.starts_with("spotifyradio:")) {
    const auto parts = splitText(link, "=");
    if (parts.size() >= 2) return shareData(platform::net::percentEncode(parts[1], kURLCharacters), "spotifyNative");
  }
  if (link.starts_with("spotify:")) return spotifyPage(link);
  if (link.starts_with("napster://")) return shareData("yarvo://" + link, "napster");
  if (link.starts_with("youtube://")) {
    const auto base = pageBase(LinkHosts::kYouTube);
    if (!base) return std::nullopt;
    return shareData(*base + "/watch?v=" + link.substr(10), "youtube");
  }
  struct IdRow {
    const char* scheme;
    size_t minimumLength;  // the link must be longer than this
    const char* hostKey;
    const char* path;
    const char* service;
  };
  const bool denmark = isDenmark();
  const IdRow rows[] = {
      {"pandora://", 10, LinkHosts::kPandora, "/?sc=sh", "pandora"},
      {"lfm://", 0, LinkHosts::kLastFm, "/listen/", "lastfm"},
      {"slacker://", 10, LinkHosts::kSlacker, "/?sid=", "slacker"},
      {"wimp://", 7, denmark ? LinkHosts::kWimpDenmark : LinkHosts::kWimpNorway, "/track/", "wimp"},
      {"rhapd://", 8, LinkHosts::kRhapsody, "/player?rcid=", "rhapsodydirect"},
  };
  for (const auto& row : rows) {
    if (!link.starts_with(row.scheme)) continue;
    if (link.size() <= row.minimumLength) return std::nullopt;
    const auto base = pageBase(row.hostKey);
    if (!base) return std::nullopt;
    const std::string scheme = row.scheme;
    // The last-listened site's ids keep a trailing ".mp3".
    const std::string id = row.minimumLength == 0 ? link.substr(scheme.size()) : idAfter(link, scheme.size());
    return shareData(*base + row.path + id, row.service);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> BVRadiosLinks::shareLinkOf(const Value& item) {
  const auto link = findUrl(item);
  const auto share = link ? createLinkShareData(*link) : std::nullopt;
  return share ? stringForKey(*share, "url") : std::nullopt;
}

std::optional<Value> BVRadiosLinks::createLinkShareData(const std::string& link) {
  const auto withScheme = _addHTTP(link, true);
  if (!withScheme || withScheme->starts_with("file://")) return std::nullopt;
  const std::string& text = *withScheme;
  if (text.starts_with("http://")) {
    if (text.find("/spotify:") == std::string::npos) {
      if (isPrivate(text)) return std::nullopt;
      return shareData(text, "url");
    }
    for (const auto& part : splitText(text, "/")) {
      if (part.starts_with("spotify:")) return publicPage(part);
    }
    return std::nullopt;
  }
  return publicPage(text);
}

std::optional<Value> BVRadiosLinks::createLinkShareData(const std::string& link, const void*) {
  return createLinkShareData(link);
}

}  // namespace yarvo
