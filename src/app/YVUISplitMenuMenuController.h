#pragma once

#include <memory>

#include "platform/ui/Font.h"
#include "platform/ui/TableViewController.h"

namespace yarvo {

class YVUINoTabBarController;

// The tablet's side menu: one row per tab of its container (the tab's
// icon and title), 40 points high on a light blue ground without
// separators; a tap selects the tab in the container. Main thread only.
class YVUISplitMenuMenuController final : public platform::ui::TableViewController {
 public:
  static constexpr double kRowHeight = 40;

  // initFor: the container is its delegate (not owned; it owns the menu).
  explicit YVUISplitMenuMenuController(YVUINoTabBarController& container);

  // Selects the row (animated), scrolling it to the middle only when its
  // cell is not visible; nothing for a row beyond the tabs.
  void setSelectionForRow(int row);

  void viewDidLoad() override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                    platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const override;
  void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) override;

 private:
  YVUINoTabBarController& m_container;
};

}  // namespace yarvo
