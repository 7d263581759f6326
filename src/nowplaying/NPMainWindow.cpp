/*
 * Builds the Now Playing view tree in one pass and leaves the views in the struct's members. Small
 * local helpers make the labels, image buttons, value boxes and title blocks; build places them in
 * a 320 x 416 layout, partly in the root view and partly in the cover page's own view.
 * placeLandscapeOverlay later refits the landscape part to a real view size, so it needs build to
 * have run. The order of the addSubview calls is the stacking order, later views lying on top.
 */
#include "nowplaying/NPMainWindow.h"

#include "nowplaying/NPUIBackButton.h"
#include "nowplaying/RoundedRectView.h"
#include "platform/ui/Font.h"

namespace yarvo {

using namespace platform::ui;

namespace {

const Color kOverlayBlue = Color::rgb255(23, 59, 102, 0.8);
const Color kStrip = Color::black().withAlpha(0.55);

std::shared_ptr<Label> label(const Rect& frame, const Font& font, const Color& color, TextAlignment alignment) {
  auto l = std::make_shared<Label>(frame);
  l->setFont(font);
  l->setTextColor(color);
  l->setTextAlignment(alignment);
  l->setBackgroundColor(Color::clear());
  l->setLineBreakMode(LineBreakMode::TailTruncation);
  return l;
}

std::shared_ptr<Button> imageButton(const Rect& frame, const char* image) {
  auto b = std::make_shared<Button>(frame);
  b->setImage(Image::named(image), ControlState::Normal);
  b->setShowsTouchWhenHighlighted(true);
  return b;
}

// A rounded box with a big label that shows a slider's value while it
// slides; hidden until then.
std::shared_ptr<View> levelOverlay(const Rect& frame, std::shared_ptr<Label>& text) {
  auto box = std::make_shared<RoundedRectView>(frame);
  box->setCornerRadius(12);
  // The label goes back through the reference because the slider needs it as well as the box, to
  // write its value there.
  text = label(Rect(0, 0, frame.width(), frame.height()), Font::boldSystemFont(24), Color::whiteColor(),
               TextAlignment::Center);
  box->addSubview(text);
  box->setHidden(true);
  // The box lies over other views, so it must let touches through while it shows.
  box->setUserInteractionEnabled(false);
  return box;
}

// Artist, title and album, centred, in one accessibility element.
std::shared_ptr<NPUITitle> titleBlock(const Rect& frame, double titleSize, std::shared_ptr<Label>& artist,
                                      std::shared_ptr<Label>& title, std::shared_ptr<Label>& album) {
  auto block = std::make_shared<NPUITitle>(frame);
  const double w = frame.width();
  // The three lines follow one another without gaps. For a title size of 15, small is 12: artist
  // from 2 to 17, title from 17 to 36, album from 36 to 51, which fits the 54-point block. For 19
  // the album ends at 63, within the 66 points of the landscape block.
  const double small = titleSize - 3;
  artist = label(Rect(0, 2, w, small + 3), Font::systemFont(small), Color::lightGray(), TextAlignment::Center);
  title = label(Rect(0, small + 5, w, titleSize + 4), Font::boldSystemFont(titleSize), Color::whiteColor(),
                TextAlignment::Center);
  album = label(Rect(0, small + titleSize + 9, w, small + 3), Font::systemFont(small), Color::lightGray(),
                TextAlignment::Center);
  for (const auto& l : {artist, title, album}) block->addSubview(l);
  // The block gets the labels a second time by role, since as subviews they are just three labels.
  block->setArtist(artist);
  block->setTrack(title);
  block->setAlbum(album);
  return block;
}

}  // namespace

// The root receives the pager first, then the two strips, the volume box and the landscape
// overlay, so each may cover what came before it. Changing this order changes what is visible and
// what gets the touches.
void NPMainWindow::build(View& root) {
  // --- the pager ---
  scrollView = std::make_shared<NPUIPagesView>(Rect(0, 0, kWidth, kHeight));
  scrollView->setAutoresizingMask(Autoresize::FlexibleSize);
  root.addSubview(scrollView);

  // --- the cover page, over the cover ---
  frontPage = std::make_shared<NPUIFrontPageController>();
  // The page's view is filled here but not put into the pager by this function.
  View& page = *frontPage->view();
  page.setFrame(Rect(0, 0, kWidth, kHeight));
  page.setBackgroundColor(Color::clear());

  // Taps and holds on the cover; below the overlays, which keep theirs.
  frontpageToggle = std::make_shared<Control>(Rect(0, 0, kWidth, kWidth));
  frontpageToggle->setIsAccessibilityElement(true);
  page.addSubview(frontpageToggle);

  progressOverlay = std::make_shared<View>(Rect(0, 0, kWidth, 60));
  progressOverlay->setBackgroundColor(kOverlayBlue);
  repeatButton = std::make_shared<NPUIMultiStateButton>(Rect(4, 1, 32, 32));
  shuffleButton = std::make_shared<NPUIMultiStateButton>(Rect(kWidth - 36, 1, 32, 32));
  // The number label takes the room between the two buttons, 40 to 280. In the row below, elapsed
  // ends at 50, the slider runs from 54 to 266 and duration starts at 270; the times are aligned
  // towards the slider, so both keep the same distance from it.
  lNumTracks = label(Rect(40, 6, kWidth - 80, 18), Font::boldSystemFont(13), Color::whiteColor(), TextAlignment::Center);
  elapsed = label(Rect(2, 36, 48, 20), Font::boldSystemFont(12), Color::whiteColor(), TextAlignment::Right);
  progressSlider = std::make_shared<NPUIProgressSlider>(Rect(54, 35, kWidth - 108, 22));
  duration = label(Rect(kWidth - 50, 36, 48, 20), Font::boldSystemFont(12), Color::whiteColor(), TextAlignment::Left);
  // The list type is spelled out because the pointers have different view types, from which a
  // plain braced list could not deduce one.
  for (const auto& v : std::initializer_list<std::shared_ptr<View>>{repeatButton, shuffleButton, lNumTracks, elapsed,
                                                                     progressSlider, duration}) {
    progressOverlay->addSubview(v);
  }
  page.addSubview(progressOverlay);

  // Starts at 60, where the progress overlay ends; the two would overlap or part if only one
  // height were changed.
  ratingOverlay = std::make_shared<View>(Rect(0, 60, kWidth, 34));
  ratingOverlay->setBackgroundColor(kOverlayBlue);
  ratingStars = std::make_shared<NPUIStars>(Rect(60, 2, 200, 30));
  ratingStars->setInverted(true);
  // No nib is loaded here, so the call that nib loading would make is made by hand.
  ratingStars->awakeFromNib();
  ratingOverlay->addSubview(ratingStars);
  page.addSubview(ratingOverlay);

  std::shared_ptr<Label> seekText;
  // The seek box belongs to the cover page and has no member of its own; the volume box further
  // down goes into the root and is kept in volumeLevel.
  auto seekLevel = levelOverlay(Rect(100, 110, 120, 44), seekText);
  progressSlider->setLevelDisplay(seekLevel);
  progressSlider->setLevelText(seekText);
  page.addSubview(seekLevel);

  // Covers the bottom 54 points of the 320-point square, y 266 to 320.
  trackTitle = titleBlock(Rect(0, kWidth - 54, kWidth, 54), 15, lArtist, lTrack, lAlbum);
  trackTitle->setBackgroundColor(Color::black().withAlpha(0.5));
  // The block lies over frontpageToggle, so taps on the text must pass through to it.
  trackTitle->setUserInteractionEnabled(false);
  page.addSubview(trackTitle);

  // --- the strips under the cover ---
  const double stripTop = kHeight - kStripsHeight;
  // stripTop is 416 - 82 = 334. The page control takes 334 to 352 and the volume strip the
  // remaining 64 points down to 416, so a new kStripsHeight moves both and resizes the second.
  pageControlView = std::make_shared<View>(Rect(0, stripTop, kWidth, 18));
  pageControlView->setBackgroundColor(kStrip);
  pageControl = std::make_shared<NPUIPageControl>(Rect(0, 0, kWidth, 18));
  pageControlView->addSubview(pageControl);
  root.addSubview(pageControlView);

  volumeView = std::make_shared<View>(Rect(0, stripTop + 18, kWidth, kStripsHeight - 18));
  volumeView->setBackgroundColor(kStrip);
  powerButton = std::make_shared<NPUIMultiStateButton>(Rect(8, 2, 32, 32));
  skipPrev = imageButton(Rect(84, 2, 40, 32), "prev.png");
  skipPrev->setTag(2);
  // Larger than its neighbours but centred with them: -4 to 40 and 2 to 34 both have their middle
  // at y 18, and x 138 to 182 is the middle of the screen.
  modeButton = std::make_shared<NPUIMultiStateButton>(Rect(138, -4, 44, 44));
  skipNext = imageButton(Rect(196, 2, 40, 32), "next.png");
  skipNext->setTag(1);
  rightButton = imageButton(Rect(kWidth - 40, 2, 32, 32), "trash.png");
  volumeDownControl = imageButton(Rect(8, 38, 30, 24), "volume_down.png");
  volumeUpControl = imageButton(Rect(kWidth - 38, 38, 30, 24), "volume_up.png");
  volumeRamp = std::make_shared<ImageView>(Image::named("volume_ramp.png"));
  volumeRamp->setFrame(Rect(44, 40, kWidth - 88, 20));
  // Shares its place with the step buttons and the ramp, and lies above them as the last in the
  // list below. Only one of the two sets can be used at a time.
  volumeControl = std::make_shared<NPUISlider>(Rect(8, 36, kWidth - 16, 28));
  volumeControl->setMaximumValue(100);
  for (const auto& v : std::initializer_list<std::shared_ptr<View>>{powerButton, skipPrev, modeButton, skipNext,
                                                                     rightButton, volumeDownControl, volumeUpControl,
                                                                     volumeRamp, volumeControl}) {
    volumeView->addSubview(v);
  }
  root.addSubview(volumeView);

  std::shared_ptr<Label> volumeText;
  // Put into the root, not the strip: it shows at y 220 to 270, over the cover, while the strip
  // starts at 352.
  volumeLevel = levelOverlay(Rect(100, 220, 120, 50), volumeText);
  volumeControl->setLevelDisplay(volumeLevel);
  volumeControl->setLevelText(volumeText);
  root.addSubview(volumeLevel);

  // --- the navigation bar ---
  playerName = label(kPlayerNameFrame, Font::boldSystemFont(15), Color::whiteColor(), TextAlignment::Center);
  // A group's names take two lines before they are cut.
  playerName->setNumberOfLines(2);
  // The bar item wraps this view, so the view is made first. The navigation bar's views are not
  // added to the root, which lies under the bar.
  mainMenuView = std::make_shared<NPUIBackButton>(Rect(0, 0, 42, 30));
  mainMenuButton = std::make_shared<BarButtonItem>(mainMenuView);
  editButton = std::make_shared<BarButtonItem>(BarButtonSystemItem::Edit);

  // --- the landscape overlay ---
  landscapeOverlay = std::make_shared<View>(Rect(0, 0, 480, kLandscapeOverlayHeight));
  landscapeOverlay->setBackgroundColor(Color::black().withAlpha(0.6));
  landscapeOverlay->setHidden(true);
  landscapeHomeButton = imageButton(Rect(8, 18, 44, 44), "home.png");
  landscapeText = titleBlock(Rect(60, 8, 330, 66), 19, landscapeArtist, landscapeTitle, landscapeAlbum);
  landscapeText->setIsAccessibilityElement(true);
  landscapeMode = std::make_shared<NPUIMultiStateButton>(Rect(400, 2, 75, 75));
  // A one-point line on the overlay's bottom edge, at y 79. Its width of 0 keeps it invisible
  // until it is given one.
  landscapeBar = std::make_shared<View>(Rect(0, kLandscapeOverlayHeight - 1, 0, 1));
  landscapeBar->setBackgroundColor(Color::rgb255(110, 180, 255));
  for (const auto& v : std::initializer_list<std::shared_ptr<View>>{landscapeHomeButton, landscapeText, landscapeMode,
                                                                     landscapeBar}) {
    landscapeOverlay->addSubview(v);
  }
  root.addSubview(landscapeOverlay);
}

// Const although it moves views, since only the pointers belong to the struct. A view of 480 x 320
// puts the overlay at y 240 and the mode button at x 400, as build did; at a width of 568 the
// button goes to 488, again 5 points from the right edge. The text block and the bar keep their
// frames.
void NPMainWindow::placeLandscapeOverlay(Size viewSize) const {
  landscapeOverlay->setFrame(
      Rect(0, viewSize.height - kLandscapeOverlayHeight, viewSize.width, kLandscapeOverlayHeight));
  landscapeMode->setFrame(Rect(viewSize.width - 80, 2, 75, 75));
}

}  // namespace yarvo
