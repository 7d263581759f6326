#pragma once

#include <string>

#include "social/LinkData.h"

namespace yarvo {

// A link met in the in-app browser, with the page it was clicked on.
// Main thread only.
class LinkDataWebView final : public LinkData {
 public:
  const platform::net::URL& parentUrl() const { return m_parentUrl; }
  void setParentUrl(platform::net::URL url) { m_parentUrl = std::move(url); }

  std::string description() const override;
  // "Web site: " with the page.
  std::string getOrigin() const override;

 private:
  platform::net::URL m_parentUrl;
};

}  // namespace yarvo
