#include "web/WebTabLinks.h"

#include <algorithm>

namespace yarvo {

uint64_t WebTabLinks::tabId(const platform::Trackable& tab) {
  const std::weak_ptr<const void> life = tab.lifeToken();
  std::erase_if(m_tabs, [this](const Tab& t) {
    if (!t.life.expired()) return false;
    std::erase_if(m_links, [&](const auto& l) { return l.first == t.id; });
    return true;
  });
  for (const Tab& t : m_tabs) {
    // The same control block: the same object (a gone object's block lives
    // on while we hold it, so it is never reused meanwhile).
    if (!t.life.owner_before(life) && !life.owner_before(t.life)) return t.id;
  }
  m_tabs.push_back({life, m_nextId});
  return m_nextId++;
}

void WebTabLinks::setLink(uint64_t tab, const std::optional<platform::net::URL>& link) {
  std::erase_if(m_links, [&](const auto& l) { return l.first == tab; });
  if (link && link->isValid()) m_links.emplace_back(tab, *link);
}

std::optional<platform::net::URL> WebTabLinks::link(uint64_t tab) const {
  for (const auto& l : m_links) {
    if (l.first == tab) return l.second;
  }
  return std::nullopt;
}

}  // namespace yarvo
