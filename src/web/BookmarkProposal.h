#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// The page shown in the browser as a new bookmark (bookmarkForCurrentSite):
// {"title", "url", "allIcons" (icon links), "iconUrl" when exactly one}.
class BookmarkProposal {
 public:
  // The four touch-icon names tried at the site's root when the page names
  // none.
  static const char* const kStandardIcons[4];

  // From the page's address, the touch-icon script's answer (links, each
  // followed by a line break) and the page's title; nothing without a page
  // address. Icons are absolute links, http or https only; relative ones are
  // resolved against the site's root. An empty title becomes the host.
  static std::optional<Value> make(const std::string& pageUrl, const std::string& iconLinks,
                                   const std::string& title);

  BookmarkProposal() = delete;
};

}  // namespace yarvo
