/*
 * Specialises the browser screen for one site. Before the base class handles an appearance, the
 * address on show is checked and the site's root is loaded if the page lies elsewhere. The site's
 * address is read from the endpoint settings at each check, so without them no page counts as the
 * site's and no root is loaded. The right side of the bar gets two buttons, one of them for
 * posting the current track.
 */
#include "web/ui/FBWebsiteView.h"

#include "nowplaying/YVZinnekButton.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/net/FacebookEndpoints.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationItem.h"
#include "server/players/YVPlayer.h"
#include "social/ui/FBShareController.h"
#include "web/ui/YVWebView.h"

namespace yarvo {

namespace ui = platform::ui;
using platform::net::URL;

namespace {

// Every character that means something in a pattern, escaped.
std::string escapedForPattern(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Without the backslash a dot in the host would match any character: "m.a" becomes "m\.a" and
    // no longer fits "mxa".
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

FBWebsiteView::FBWebsiteView(const std::string&, const Value&) {}

URL FBWebsiteView::_facebookRootLink() {
  const auto endpoints = platform::net::FacebookEndpoints::fromSettings();
  if (!endpoints) return URL();
  return URL::parse(endpoints->mobileScheme + "://" + endpoints->mobileHost + "/");
}

bool FBWebsiteView::isFacebookPage(const std::string& url) {
  const auto endpoints = platform::net::FacebookEndpoints::fromSettings();
  if (!endpoints || url.empty()) return false;
  // Both http and https count. The closing slash ends the host, so a longer host that merely
  // begins with the same text does not fit.
  const auto pattern = platform::RegularExpression::compile("https?://" + escapedForPattern(endpoints->mobileHost) + "/");
  return pattern && pattern->matches(url);
}

void FBWebsiteView::viewWillAppear(bool animated) {
  const std::string shown = website()->webView()->currentURL();
  // A screen that has loaded nothing has an empty address, which is not the site's, so its first
  // appearance loads the root.
  if (!isFacebookPage(shown)) {
    const URL root = _facebookRootLink();
    if (root.isValid()) setLink(root);
  }
  // Must come before the base call, which would otherwise load the tab's stored link over this
  // page or refresh it. It is set at each appearance because the end of a load clears it.
  setNoReload(true);
  WebsiteController::viewWillAppear(animated);
}

void FBWebsiteView::createRightBarButton() {
  auto container = std::make_shared<ui::View>(ui::Rect(0, 0, kButtonsWidth, kButtonsHeight));
  container->setBackgroundColor(ui::Color::clear());
  auto nowPlaying = YVZinnekButton::createButton();
  nowPlaying->addTarget(
      ui::ControlAction::make(this, "showNowPlaying:", [this](ui::Control*, const ui::Event*) { showNowPlaying(); }),
      ui::ControlEvent::TouchUpInside);
  const ui::Size size = nowPlaying->frame().size;
  // Right-aligned in the container: a button 50 wide starts at 95 - 50 = 45, clear of the post
  // button, which takes 0 to 32.
  nowPlaying->setFrame(ui::Rect(kButtonsWidth - size.width, 0, size.width, size.height));
  container->addSubview(nowPlaying);

  m_postButton = std::make_shared<ui::Button>(ui::Rect(0, 0, 32, 32), ui::ButtonType::Custom);
  m_postButton->setImage(ui::Image::named("EditIconsSmall.png"), ui::ControlState::Normal);
  m_postButton->setAccessibilityLabel(ui::localizedString("Create New Post"));
  m_postButton->addTarget(ui::ControlAction::make(this, "createNewPost", &FBWebsiteView::createNewPost),
                          ui::ControlEvent::TouchUpInside);
  container->addSubview(m_postButton);
  navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(container), false);
}

void FBWebsiteView::createNewPost() {
  const auto player = YVPlayer::currentPlayer();
  if (!player) return;
  const Value& track = player->currentTrack();
  if (!track.is_object() || track.empty()) return;
  FBShareController::createFacebookPostDialog(track);
}

}  // namespace yarvo
