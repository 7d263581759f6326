/*
 * Shows a page with a text and two buttons, one opening a store address picked by the locale's
 * region and one closing the page. make() refuses to build the page when both addresses are empty,
 * so it may open with just one of them set. The address is read when the store button is pressed,
 * not when the page is built. loadView() has to come before viewDidLoad(), which places the text
 * and buttons by the width of the view made there.
 */
#include "app/EditionAnnounceSplash.h"

#include "platform/foundation/Locale.h"
#include "platform/foundation/ServiceSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Screen.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// A missing setting and an empty one look the same to the callers.
std::string setting(const char* key) { return platform::services::setting("store", key).value_or(""); }

std::shared_ptr<Button> pageButton(const std::string& title, const Rect& frame) {
  auto button = std::make_shared<Button>(frame, ButtonType::RoundedRect);
  button->setTitle(title, ControlState::Normal);
  // Both side margins give way when the page is resized, so the button keeps its width and stays
  // centred.
  button->setAutoresizingMask(Autoresize::FlexibleLeftMargin | Autoresize::FlexibleRightMargin);
  return button;
}

}  // namespace

std::shared_ptr<ViewController> EditionAnnounceSplash::make() {
  if (setting("edition_us_ca_jp").empty() && setting("edition_other").empty()) return nullptr;
  return std::make_shared<EditionAnnounceSplash>();
}

std::string EditionAnnounceSplash::storeAddressFor(const std::string& localeIdentifier) {
  // The last two characters count as the region: "en_US" gives "US" and the first address, "de_DE"
  // gives "DE" and the other. The length test keeps size() - 2 from wrapping round on a shorter
  // text, which then gets the other address too.
  const std::string region = localeIdentifier.size() > 1 ? localeIdentifier.substr(localeIdentifier.size() - 2) : "";
  const bool first = region == "US" || region == "CA" || region == "JP";
  return setting(first ? "edition_us_ca_jp" : "edition_other");
}

void EditionAnnounceSplash::loadView() {
  const Size size = Screen::main().applicationFrame().size;
  setView(std::make_shared<View>(Rect(0, 0, size.width, size.height)));
}

void EditionAnnounceSplash::viewDidLoad() {
  View* root = view();
  root->setBackgroundColor(Color::rgb255(243, 247, 252));
  const double width = root->bounds().size.width;
  // Leaves 40 on each side: at a width of 768 the label is 688 wide.
  auto text = std::make_shared<Label>(Rect(40, 200, width - 80, 120));
  text->setText(localizedString("Yarvo has an edition made for the tablet."));
  text->setFont(Font::boldSystemFont(24));
  text->setTextAlignment(TextAlignment::Center);
  text->setNumberOfLines(0);
  text->setBackgroundColor(Color::clear());
  text->setAutoresizingMask(Autoresize::FlexibleWidth);
  root->addSubview(text);
  auto store = pageButton(localizedString("Show it in the store"), Rect(width / 2 - 140, 360, 280, 44));
  store->addTarget(ControlAction::make(this, "goToAppStore", &EditionAnnounceSplash::goToAppStore),
                   ControlEvent::TouchUpInside);
  root->addSubview(store);
  auto close = pageButton(localizedString("Close"), Rect(width / 2 - 140, 420, 280, 44));
  close->addTarget(ControlAction::make(this, "dismissMe", &EditionAnnounceSplash::dismissMe),
                   ControlEvent::TouchUpInside);
  root->addSubview(close);
}

void EditionAnnounceSplash::goToAppStore() {
  const std::string address = storeAddressFor(platform::locale::currentIdentifier());
  // The address for this region may be missing although the other one let the page open; the press
  // then does nothing. The page stays up in either case.
  if (auto* app = Application::shared(); app && !address.empty()) app->openURL(address);
}

void EditionAnnounceSplash::dismissMe() { dismissModalViewControllerAnimated(true); }

}  // namespace yarvo
