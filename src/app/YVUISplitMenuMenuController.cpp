/*
 * Shows the container's tabs as table rows and turns a tap into a selection there. It keeps no
 * list of its own: the row count, icons and titles are read from the container on request, so the
 * container has to reload the table when its tabs change. A selection comes back the same way, as
 * the container's setSelectedIndex calls setSelectionForRow to mark the row.
 */
#include "app/YVUISplitMenuMenuController.h"

#include <algorithm>

#include "app/YVUINoTabBarController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo {

using namespace platform::ui;

namespace {

const Font& rowFont() {
  // Made at the first call and then shared by the rows.
  static const Font font = Font::boldSystemFont(17);
  return font;
}

}  // namespace

YVUISplitMenuMenuController::YVUISplitMenuMenuController(YVUINoTabBarController& container)
    : TableViewController(TableViewStyle::Plain), m_container(container) {}

void YVUISplitMenuMenuController::viewDidLoad() {
  // The container passes each appearance on to this menu; clearing then would lose the mark of the
  // tab on show.
  setClearsSelectionOnViewWillAppear(false);
  tableView()->setBackgroundColor(Color::rgb255(229, 238, 248));
  tableView()->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  tableView()->setRowHeight(kRowHeight);
}

int YVUISplitMenuMenuController::numberOfRowsInSection(TableView&, int) {
  return static_cast<int>(m_container.viewControllers().size());
}

std::shared_ptr<TableViewCell> YVUISplitMenuMenuController::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier("SplitMenuCell");
  if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "SplitMenuCell");
  const auto& tabs = m_container.viewControllers();
  // Guards the access to the container's list, which can change apart from the table.
  if (indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < tabs.size()) {
    TabBarItem* item = tabs[static_cast<size_t>(indexPath.row)]->tabBarItem();
    // The tab icons are white glyphs for the dark tab bar: on the light
    // side menu they show dark.
    const Image& image = item->image();
    // An empty image is set as well, so that a reused cell does not keep another tab's icon.
    cell->imageView()->setImage(image ? image.withOverlay(Color::rgb255(23, 59, 102)) : Image());
    cell->textLabel()->setText(item->title());
    cell->textLabel()->setFont(rowFont());
  }
  return cell;
}

void YVUISplitMenuMenuController::didSelectRowAtIndexPath(TableView&, IndexPath indexPath) {
  // With true, a tap on the tab already shown takes its stack back, and a tap on another is
  // reported to the delegate.
  m_container.setSelectedIndex(indexPath.row, true);
}

void YVUISplitMenuMenuController::setSelectionForRow(int row) {
  // On rotation the container passes its index unchecked, even when no tab is selected.
  if (row < 0 || static_cast<size_t>(row) >= m_container.viewControllers().size()) return;
  const IndexPath path{0, row};
  const auto visible = tableView()->indexPathsForVisibleRows();
  const bool shown = std::find(visible.begin(), visible.end(), path) != visible.end();
  tableView()->selectRowAtIndexPath(path, true, shown ? TableViewScrollPosition::None : TableViewScrollPosition::Middle);
}

bool YVUISplitMenuMenuController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const { return true; }

void YVUISplitMenuMenuController::didRotateFromInterfaceOrientation(InterfaceOrientation) {
  tableView()->reloadData();
}

}  // namespace yarvo
