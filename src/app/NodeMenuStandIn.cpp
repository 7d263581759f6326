/*
 * Lists the menu items of a fixed set of nodes and opens the tapped one on the same navigation
 * stack. The node ids are set once in the constructor; reloadItems fetches and sorts the items, at
 * first there and later from announceMenuChanged. The table methods read only the sorted m_items,
 * so a row number is an index into it, and the table has to be reloaded whenever that vector
 * changes.
 */
#include "app/NodeMenuStandIn.h"

#include <algorithm>

#include "app/MainMenu.h"
#include "app/MenuItemScreens.h"
#include "menus/YVMenu.h"
#include "nowplaying/YVZinnekButton.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "shell/YVShell.h"

namespace yarvo {

using namespace platform::ui;

NodeMenuStandIn::NodeMenuStandIn(std::string title, const Value& nodeIds) {
  setTitle(title);
  if (nodeIds.is_string()) m_nodes.push_back(nodeIds.get<std::string>());
  if (nodeIds.is_array()) {
    // Entries that are not texts are skipped; the order of the rest matters, as it becomes the
    // order of the groups in the list.
    for (const Value& node : nodeIds) {
      if (node.is_string()) m_nodes.push_back(node.get<std::string>());
    }
  }
  reloadItems();
  YVMenu::registerMasterNotifier(this, MenuAnnounce::kMenuChanged);
}

// Pairs with the registration in the constructor, which passed this as the target: a menu change
// must not reach a destroyed screen.
NodeMenuStandIn::~NodeMenuStandIn() { YVMenu::unregisterNotifiersForTarget(this); }

std::shared_ptr<ViewController> NodeMenuStandIn::make(const ScreenRequest& request) {
  if (request.kind != ScreenRequest::Kind::NodeMenu) return nullptr;
  return std::make_shared<NodeMenuStandIn>(request.title, request.nodes);
}

void NodeMenuStandIn::reloadItems() {
  m_items = YVMenu::menuForNodes(m_nodes);
  // The rank is the node's position in m_nodes: with {"home", "myMusic"}, "home" gives 0 and
  // "myMusic" 1. An item whose node is not listed gets 2, the size, and sorts last.
  auto nodeRank = [this](const Value& item) {
    const std::string node = stringForKey(item, "node").value_or("");
    return std::find(m_nodes.begin(), m_nodes.end(), node) - m_nodes.begin();
  };
  std::stable_sort(m_items.begin(), m_items.end(), [&](const Value& a, const Value& b) {
    const auto rankA = nodeRank(a);
    const auto rankB = nodeRank(b);
    if (rankA != rankB) return rankA < rankB;
    const int32_t weightA = intForKey(a, "weight");
    const int32_t weightB = intForKey(b, "weight");
    if (weightA != weightB) return weightA < weightB;
    // Titles compare by bytes, not by language rules, so "Zoo" comes before "apple". Items equal
    // in all three keys keep the order in which YVMenu gave them.
    return stringForKey(a, "text").value_or("") < stringForKey(b, "text").value_or("");
  });
  if (isViewLoaded()) tableView()->reloadData();
}

void NodeMenuStandIn::viewDidLoad() {
  auto button = YVZinnekButton::createButton();
  button->addTarget(ControlAction::make(this, "showNowPlaying", &NodeMenuStandIn::showNowPlaying),
                    ControlEvent::TouchUpInside);
  navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(button));
}

int NodeMenuStandIn::numberOfRowsInSection(TableView&, int) { return static_cast<int>(m_items.size()); }

std::shared_ptr<TableViewCell> NodeMenuStandIn::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier("NodeMenuStandIn");
  if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "NodeMenuStandIn");
  const Value& item = m_items.at(static_cast<size_t>(indexPath.row));
  cell->textLabel()->setText(stringForKey(item, "text").value_or(""));
  // Menu icons are white glyphs: the rows show them dark.
  const Image icon = MainMenu::iconForItem(item);
  // The empty image is set on purpose: a reused cell would otherwise keep the icon of the row it
  // showed before.
  cell->imageView()->setImage(icon ? icon.withOverlay(Color::rgb255(23, 59, 102)) : Image());
  cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
  return cell;
}

void NodeMenuStandIn::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  // Deselecting comes first so that the highlight also goes away when the item opens nothing.
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= m_items.size()) return;
  const auto choice = MenuItemScreens::choiceFor(m_items[static_cast<size_t>(indexPath.row)]);
  if (!choice) return;
  auto screen = MenuItemScreens::makeScreen(*choice);
  if (screen && navigationController()) navigationController()->pushViewController(std::move(screen), true);
}

void NodeMenuStandIn::announceMenuChanged(const Value& nodeIds) {
  // Null means that everything changed. An array counts only if it names one of this list's nodes;
  // any other value leaves the rows as they are.
  bool mine = nodeIds.is_null();
  if (nodeIds.is_array()) {
    for (const Value& node : nodeIds) {
      if (node.is_string() && std::find(m_nodes.begin(), m_nodes.end(), node.get<std::string>()) != m_nodes.end()) {
        mine = true;
      }
    }
  }
  if (mine) reloadItems();
}

void NodeMenuStandIn::showNowPlaying() {
  if (auto* shell = YVShell::appDelegate()) shell->showNowPlayingOnController(navigationController(), true);
}

}  // namespace yarvo
