#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/net/URL.h"

namespace yarvo {

// The browser's last link per tab: each tab's top-level screen gets a
// stable id on first sight (a number, never its address, so a screen made
// later where a gone one lived gets a new id), and each id keeps the link
// last shown there. Main thread.
class WebTabLinks {
 public:
  // The tab's id, made on first sight; ids of tabs that went are dropped.
  uint64_t tabId(const platform::Trackable& tab);
  // None removes the entry.
  void setLink(uint64_t tab, const std::optional<platform::net::URL>& link);
  std::optional<platform::net::URL> link(uint64_t tab) const;

 private:
  struct Tab {
    std::weak_ptr<const void> life;
    uint64_t id;
  };
  std::vector<Tab> m_tabs;
  std::vector<std::pair<uint64_t, platform::net::URL>> m_links;
  uint64_t m_nextId = 1;
};

}  // namespace yarvo
