#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

namespace platform::ui {
class TextView;
}

// The read-only text page of the menus' long text items (layout "Text").
// While it shows, the edit menu of its text carries "Search", which opens
// the server's global search for the selected text as a menu screen.
// Main thread only.
class BVTextView : public platform::ui::ViewController {
 public:
  BVTextView(const std::string& text, const std::string& title);

  platform::ui::TextView* textView();

  // Puts "Search" (the string table's "SEARCH") into the edit menu, or
  // takes the extra items out again.
  void addSearchMenu();
  void removeSearchMenu();
  // Opens the global search of the text view's selection as a menu
  // screen, pushed; nothing without a selection. The clipboard is not
  // touched.
  void executeSearchCommand();
  // The menu command of the search: {"cmd": ["globalsearch", "items"],
  // "params": {"menu": "globalsearch", "search": text}}.
  static Value searchCommand(const std::string& text);
  static constexpr uint32_t kSearchSortOrder = 0x200000;

  void loadView() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }

 private:
  std::string m_text;
};

}  // namespace yarvo
