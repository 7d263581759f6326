#pragma once

#include "nowplaying/YVNowPlayingPage.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

// Now Playing's cover page. Its view comes from Now Playing's layout.
class NPUIFrontPageController : public platform::ui::ViewController, public YVNowPlayingPage {
 public:
  // "Now Playing".
  std::string pageName() const override;
  // The string table's "NOW_PLAYING", "Now Playing" by default.
  std::string pageTitle() const override;
  std::optional<std::string> universalPageTitle() const override { return std::nullopt; }
};

}  // namespace yarvo
