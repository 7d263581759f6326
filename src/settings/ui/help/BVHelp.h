#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

struct ScreenRequest;
class HelpTextView;

// The Help screen of the main menu (item "YarvoHelp"): the help page in a
// scroll view, the Now Playing button on the right of the navigation bar.
// Titled with the menu item's title, else the string table's "HELP"
// ("Help"). Owns its help page. Main thread only.
class BVHelp : public platform::ui::ViewController, public platform::ui::ScrollViewDelegate {
 public:
  // The command is not used.
  BVHelp(const std::optional<std::string>& title, const Value& command);
  BVHelp() : BVHelp(std::nullopt, Value()) {}
  ~BVHelp() override;

  // The factory of the screen class "BVHelp".
  static std::shared_ptr<platform::ui::ViewController> make(const ScreenRequest& request);

  HelpTextView* helpController() const { return m_helpController.get(); }

  // Pushes Now Playing onto this screen's navigation, unless it is that
  // navigation's top screen already.
  void showNowPlaying();

  void loadView() override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }

 private:
  std::shared_ptr<HelpTextView> m_helpController;
};

}  // namespace yarvo
