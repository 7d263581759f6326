/*
 * Builds a bookmark from what the browser knows of a page: its address, the icon links its script
 * found and its title. Icon links are made absolute and filtered, and the standard names at the
 * site's root step in when none remain. Nothing is fetched here, so a proposed icon may not exist.
 */
#include "web/BookmarkProposal.h"

#include <sstream>

#include "platform/net/URL.h"

namespace yarvo {

using platform::net::URL;

const char* const BookmarkProposal::kStandardIcons[4] = {
    "apple-touch-icon-114x114-precomposed.png", "apple-touch-icon-114x114.png", "apple-touch-icon-precomposed.png",
    "apple-touch-icon.png"};

namespace {

bool webLink(const URL& url) { return url.isValid() && (url.scheme() == "http" || url.scheme() == "https"); }

}  // namespace

std::optional<Value> BookmarkProposal::make(const std::string& pageUrl, const std::string& iconLinks,
                                            const std::string& title) {
  const URL page = URL::parse(pageUrl);
  if (pageUrl.empty() || !page.isValid()) return std::nullopt;
  std::string rootText = page.scheme() + "://" + page.host();
  // A negative port means the address names none. Port 8080 and path /x/y on host h give the root
  // h:8080/, without path or query.
  if (page.port() >= 0) rootText += ":" + std::to_string(page.port());
  const URL root = URL::parse(rootText + "/");

  Value icons = Value::array();
  if (iconLinks.size() >= 2) {
    std::istringstream lines(iconLinks);
    std::string line;
    while (std::getline(lines, line)) {
      const URL absolute = URL::parse(line);
      // A line that is a full link with a host is kept or dropped by its scheme and never resolved
      // against the root. Other lines need at least four characters to count as a relative link.
      if (absolute.isValid() && absolute.host().size() > 3) {
        if (webLink(absolute)) icons.push_back(absolute.absoluteString());
      } else if (line.size() > 3) {
        const URL resolved = root.resolved(line);
        if (webLink(resolved)) icons.push_back(resolved.absoluteString());
      }
    }
  }
  // Also reached when the page did name icons but none of them passed the filter.
  if (icons.empty()) {
    for (const char* name : kStandardIcons) {
      const URL resolved = root.resolved(name);
      if (webLink(resolved)) icons.push_back(resolved.absoluteString());
    }
  }

  Value proposal = Value::object();
  proposal["title"] = title.empty() ? page.host() : title;
  proposal["url"] = pageUrl;
  proposal["allIcons"] = icons;
  if (icons.size() == 1) proposal["iconUrl"] = icons[0];
  return proposal;
}

}  // namespace yarvo
