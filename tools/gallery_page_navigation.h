#pragma once

// The Multi Player page's navigation, where screens take the dark style:
// the gallery's stand-in for one of Now Playing's pages.

#include <optional>
#include <string>

#include "nowplaying/YVNowPlayingPage.h"
#include "platform/ui/NavigationController.h"

namespace yarvo::gallery {

class PageNavigation final : public platform::ui::NavigationController, public YVNowPlayingPage {
 public:
  using NavigationController::NavigationController;
  std::string pageName() const override { return "Multi Player"; }
  std::string pageTitle() const override { return "Multi Player"; }
  std::optional<std::string> universalPageTitle() const override { return std::nullopt; }
};

}  // namespace yarvo::gallery
