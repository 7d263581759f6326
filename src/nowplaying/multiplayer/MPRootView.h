#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ui/BrowseSeams.h"
#include "nowplaying/YVNowPlayingPage.h"
#include "platform/ui/NavigationController.h"

namespace yarvo {

// The navigation container of the Multi Player page, the page Now Playing
// holds in its first slot: the player settings and server configuration
// screens open inside it. It answers the page contract with its root
// page's answers, takes part in Now Playing's Home and Back buttons, gives
// the screens pushed into it room for Now Playing's controls (96 points
// more at the bottom), returns to its root page whenever it disappears,
// and posts "YarvoMainMenuButtonChanged" (object: itself) after every
// change of its stack. Main thread only.
class MPRootView final : public platform::ui::NavigationController, public YVNowPlayingPage, public BVInsetsAdapter {
 public:
  static constexpr double kControlsRoom = 96;

  // The root must be a page (YVNowPlayingPage); the navigation bar is
  // hidden.
  explicit MPRootView(std::shared_ptr<platform::ui::ViewController> root);

  // Null when the root is no page.
  YVNowPlayingPage* rootPage() const;

  std::string pageName() const override;
  std::string pageTitle() const override;
  // Not forwarded: a screen pushed inside takes its own title.
  std::optional<std::string> universalPageTitle() const override { return std::nullopt; }
  bool answersToggleEdit() const override;
  void doToggleEdit() override;
  std::optional<std::string> getEditLabel() const override;
  std::optional<bool> canGoBack() const override;
  std::optional<bool> goBackAnimated(bool animated) override;
  bool goHomeAnimated(bool animated) override;
  std::optional<platform::ui::EdgeInsets> adaptInsets(const platform::ui::EdgeInsets& insets) const override;
  platform::ui::EdgeInsets adaptInsets(const platform::ui::EdgeInsets& insets) override;

  void viewWillDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const override;

  void pushViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated) override;
  std::shared_ptr<platform::ui::ViewController> popViewControllerAnimated(bool animated) override;
  std::vector<std::shared_ptr<platform::ui::ViewController>> popToViewController(platform::ui::ViewController* controller,
                                                                                 bool animated) override;
  std::vector<std::shared_ptr<platform::ui::ViewController>> popToRootViewControllerAnimated(bool animated) override;
  void setViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>> controllers,
                          bool animated) override;

 private:
  bool pushed() const { return viewControllers().size() > 1; }
  void announceStackChange();

  platform::ui::ViewController* m_rootViewController = nullptr;  // lives in the stack
};

}  // namespace yarvo
