#pragma once

#include <memory>

#include "nowplaying/NPUIArtworkView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

// A screen-saver page that layouts may use: its outlets, and every
// orientation allowed. Nothing in the application opens it.
class YVScreenSaver : public platform::ui::ViewController {
 public:
  std::shared_ptr<platform::ui::ImageView> bgOverlay;
  std::shared_ptr<platform::ui::ImageView> bgIcons;
  std::shared_ptr<platform::ui::Label> indexLabel;
  std::shared_ptr<platform::ui::Label> labelArtist;
  std::shared_ptr<platform::ui::Label> labelAlbum;
  std::shared_ptr<platform::ui::Label> labelSong;
  std::shared_ptr<NPUIArtworkView> artwork;

  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }
};

}  // namespace yarvo
