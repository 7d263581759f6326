#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/MenuAnnounce.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewController.h"

namespace yarvo {

struct ScreenRequest;

// A plain list of the home-menu items under some nodes, standing in for
// the menu screen until that is registered: by node, then weight, each row
// with its icon and title; a tap opens the item's screen; the navigation
// bar carries the Now Playing button. It follows menu changes of its
// nodes. Main thread only.
class NodeMenuStandIn final : public platform::ui::TableViewController, public MenuAnnounce {
 public:
  // The node ids are a text or an array of texts.
  NodeMenuStandIn(std::string title, const Value& nodeIds);
  ~NodeMenuStandIn() override;

  // The factory for "BVMenu": node menus only (null for other kinds).
  static std::shared_ptr<platform::ui::ViewController> make(const ScreenRequest& request);

  const std::vector<Value>& items() const { return m_items; }
  void reloadItems();

  void viewDidLoad() override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                    platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void announceMenuChanged(const Value& nodeIds) override;

 private:
  void showNowPlaying();

  std::vector<std::string> m_nodes;
  std::vector<Value> m_items;
};

}  // namespace yarvo
