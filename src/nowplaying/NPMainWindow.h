#pragma once

#include <memory>

#include "nowplaying/NPUIFrontPageController.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/NPUIPageControl.h"
#include "nowplaying/NPUIPagesView.h"
#include "nowplaying/NPUIProgressSlider.h"
#include "nowplaying/NPUISlider.h"
#include "nowplaying/NPUIStars.h"
#include "nowplaying/NPUITitle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace yarvo {

// Now Playing's layout ("NPMainWindow"), built in code: the views its
// controller works with (the outlets), placed for the portrait screen of
// 320 x 416 points under the navigation bar. The controller wires the
// actions; this class only makes and places the views. Main thread.
//
// Portrait, top to bottom: the cover (behind everything, made by the
// controller) with the pager over it; on the cover page the progress
// overlay (repeat, track number, shuffle, seek slider with the times) and
// the rating overlay at the top, the track text at the bottom of the
// cover, and the area that takes taps and holds on the cover; under the
// cover the page-control strip and the volume strip (power, previous,
// play/pause, next, clear playlist; the volume slider or the step
// buttons), together 82 points high. Landscape: the cover alone with the
// landscape overlay at the bottom.
struct NPMainWindow {
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 416;
  // The strips under the cover; they slide this far while a page edits.
  static constexpr double kStripsHeight = 82;
  static constexpr double kLandscapeOverlayHeight = 80;
  // The player or group name in the navigation bar: two lines.
  static inline const platform::ui::Rect kPlayerNameFrame{0, 0, 200, 40};

  // The pager and its strip.
  std::shared_ptr<NPUIPagesView> scrollView;
  std::shared_ptr<NPUIPageControl> pageControl;
  std::shared_ptr<platform::ui::View> pageControlView;

  // The volume strip and its controls.
  std::shared_ptr<platform::ui::View> volumeView;
  std::shared_ptr<NPUIMultiStateButton> modeButton;
  std::shared_ptr<NPUIMultiStateButton> powerButton;
  std::shared_ptr<platform::ui::Button> skipNext;  // tag 1
  std::shared_ptr<platform::ui::Button> skipPrev;  // tag 2
  std::shared_ptr<platform::ui::Button> rightButton;
  std::shared_ptr<NPUISlider> volumeControl;
  std::shared_ptr<platform::ui::Button> volumeUpControl;
  std::shared_ptr<platform::ui::Button> volumeDownControl;
  std::shared_ptr<platform::ui::ImageView> volumeRamp;
  // The volume slider's value overlay, over the cover.
  std::shared_ptr<platform::ui::View> volumeLevel;

  // The cover page and what it shows over the cover.
  std::shared_ptr<NPUIFrontPageController> frontPage;
  std::shared_ptr<platform::ui::Control> frontpageToggle;
  std::shared_ptr<platform::ui::View> progressOverlay;
  std::shared_ptr<platform::ui::View> ratingOverlay;
  std::shared_ptr<NPUIMultiStateButton> shuffleButton;
  std::shared_ptr<NPUIMultiStateButton> repeatButton;
  std::shared_ptr<NPUIProgressSlider> progressSlider;
  std::shared_ptr<platform::ui::Label> elapsed;
  std::shared_ptr<platform::ui::Label> duration;
  std::shared_ptr<platform::ui::Label> lNumTracks;
  std::shared_ptr<NPUIStars> ratingStars;
  std::shared_ptr<NPUITitle> trackTitle;
  std::shared_ptr<platform::ui::Label> lArtist;
  std::shared_ptr<platform::ui::Label> lTrack;
  std::shared_ptr<platform::ui::Label> lAlbum;

  // The navigation bar: the player or group name as its title, the left
  // (Home or Previous) button and the edit button of the pages that edit.
  std::shared_ptr<platform::ui::Label> playerName;
  std::shared_ptr<platform::ui::Button> mainMenuView;
  std::shared_ptr<platform::ui::BarButtonItem> mainMenuButton;
  std::shared_ptr<platform::ui::BarButtonItem> editButton;

  // The landscape overlay.
  std::shared_ptr<platform::ui::View> landscapeOverlay;
  std::shared_ptr<NPUITitle> landscapeText;
  std::shared_ptr<platform::ui::Label> landscapeArtist;
  std::shared_ptr<platform::ui::Label> landscapeTitle;
  std::shared_ptr<platform::ui::Label> landscapeAlbum;
  std::shared_ptr<platform::ui::View> landscapeBar;
  std::shared_ptr<platform::ui::Button> landscapeHomeButton;
  std::shared_ptr<NPUIMultiStateButton> landscapeMode;

  // Makes every view and places them into the controller's root view and
  // the cover page's view.
  void build(platform::ui::View& root);
  // Places the landscape overlay at the bottom of a view of that size.
  void placeLandscapeOverlay(platform::ui::Size viewSize) const;
};

}  // namespace yarvo
