#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/URL.h"
#include "web/ui/WebsiteController.h"

namespace yarvo {

namespace platform::ui {
class Button;
}

// The Facebook item's browser screen ("opmlfacebook"): a browser screen of
// its own kept on the Facebook mobile site (it goes back to the site's
// root when it appears on another page), with a Create New Post button
// beside Now Playing that opens the feed dialog for the current track.
// Main thread only.
class FBWebsiteView final : public WebsiteController {
 public:
  static constexpr const char* kClassName = "FBWebsiteView";
  // The container of the two buttons on the right of the bar.
  static constexpr double kButtonsWidth = 95;
  static constexpr double kButtonsHeight = 32;

  // The arguments are not used: a new browser screen without a link.
  FBWebsiteView(const std::string& rootTitle, const Value& command);

  // The mobile site's root page; invalid where Facebook is not configured.
  static platform::net::URL _facebookRootLink();
  // Whether a page's address lies on the mobile site.
  static bool isFacebookPage(const std::string& url);

  void viewWillAppear(bool animated) override;
  void createRightBarButton() override;
  // The feed dialog for the current player's current track; nothing
  // without one.
  void createNewPost();

  platform::ui::Button* postButton() const { return m_postButton.get(); }

 private:
  std::shared_ptr<platform::ui::Button> m_postButton;
};

}  // namespace yarvo
