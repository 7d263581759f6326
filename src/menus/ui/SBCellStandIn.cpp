/*
 * Shows menu rows in two forms: an ordinary row with a short label, icon and disclosure, or a text
 * row that displays its whole text. wholeTextOf makes that choice for both cellHeightForItem and
 * drawItem, so the height and the drawing agree. drawItem stores the result in m_wholeText, which
 * layoutSubviews later uses to decide whether to replace the inherited label frame. It also leaves
 * in m_artwork the address or id of fetched artwork, which currentArtworkString reports.
 */
#include "menus/ui/SBCellStandIn.h"

#include <algorithm>

#include "browse/YVAlbums.h"
#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "server/YVServer.h"
#include "shell/YVShell.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kTextFontSize = 15;
constexpr double kLabelFontSize = 17;
constexpr double kTextMargin = 10;
constexpr double kTextWidth = 300;

bool has(const Value& row, const char* key) { return nonNullObjextForKey(row, key) != nullptr; }

// The whole text a row shows: a text row's, or the error row's of a reply
// without rows.
std::optional<std::string> wholeTextOf(const Value& item, const YVBaseList* list) {
  // A text area wins over the error case. An error row without "text" still counts as a text row,
  // with an empty string; nullopt alone means an ordinary row.
  if (const auto text = stringForCaseInsensitiveKey(item, "textarea")) return text;
  const auto* menu = dynamic_cast<const YVMenu*>(list);
  if (menu && menu->isError()) return stringForKey(item, "text").value_or("");
  return std::nullopt;
}

// The icon the home menu knows for the row, or a null image.
Image knownIcon(const Value& item) {
  // The row's own id is tried first, then its "menuIconID", and loadArtwork4Item is asked last,
  // when neither has a home-menu icon.
  if (const auto id = stringForKey(item, "id")) {
    if (Image icon = YVShell::getMainMenuIcon(*id)) return icon;
  }
  if (const auto iconId = stringForKey(item, "menuIconID")) {
    if (Image icon = YVShell::getMainMenuIcon(*iconId)) return icon;
  }
  return YVShell::loadArtwork4Item(item);
}

}  // namespace

const std::vector<std::string>& SBCellStandIn::identifiers() {
  static const std::vector<std::string> names = {"SBCellBase",      "SBCellDual",  "SBCellImage",
                                                 "SBCellVar",       "SBCellSlider", "SBCellInput",
                                                 "SBCellSelection", "SBCellSwitch", "SBSpecialCell"};
  return names;
}

SBCellStandIn::SBCellStandIn(const std::string& identifier)
    : MenuItemCell(TableViewCellStyle::Default, identifier) {}

double SBCellStandIn::cellHeightForItem(const Value& item, const YVBaseList* list, BVMenu& menu) {
  if (const auto text = wholeTextOf(item, list)) {
    // The font has to match the one drawItem sets for whole text. The width of 300 is a 320-wide
    // row less the two margins of 10 that layoutSubviews leaves. Text 120 high gives a row of 140,
    // and short text keeps the screen's row height.
    const Size size = Font::systemFont(kTextFontSize).sizeOfText(*text, Size(kTextWidth, 0), LineBreakMode::WordWrap);
    return std::max(menu.bvRowHeight(), size.height + 2 * kTextMargin);
  }
  return menu.bvRowHeight();
}

void SBCellStandIn::drawItem(const Value& item, const YVBaseList* list, BVMenu& menu) {
  const auto whole = wholeTextOf(item, list);
  m_wholeText = whole.has_value();
  Label* label = textLabel();
  label->setText(whole ? *whole : stringForKey(item, "homeMenuText").value_or(stringForKey(item, "text").value_or("")));
  label->setNumberOfLines(m_wholeText ? 0 : 2);
  label->setFont(m_wholeText ? Font::systemFont(kTextFontSize) : Font::boldSystemFont(kLabelFontSize));
  label->setTextColor(menu.bvTextColor());
  label->setBackgroundColor(Color::clear());
  setBackgroundColor(menu.bvBackgroundColor());

  // Cells are reused, so the artwork string of the previous row must go before this row decides
  // whether it has one.
  m_artwork.reset();
  Image icon = m_wholeText ? Image() : knownIcon(item);
  // Home-menu icons are white glyphs: dark on the light rows, white (as
  // the screen draws menu images) inside a Now Playing page.
  if (icon) icon = menu.insideNowPlayingPage() ? menu.bvMenuImage(icon) : icon.withOverlay(Color::rgb255(23, 59, 102));
  // Reached after the tinting above, so fetched artwork keeps its own colours. A known icon or a
  // text row skips the fetch, and "icon" is preferred to "icon-id".
  if (!icon && !m_wholeText) {
    if (const auto url = stringForKey(item, "icon")) {
      std::string absolute = *url;
      // A relative address is resolved against the current server; a full one comes through
      // unchanged. Without a server the text is used as it stands.
      if (const auto server = YVServer::currentServer()) absolute = server->baseURL().resolved(*url).absoluteString();
      m_artwork = absolute;
      menu.setImageLoader(false);
      icon = imageFromDecoded(YVAlbums::getArtworkWithIDorURL(Value(absolute), true));
    } else if (const auto iconId = stringForKey(item, "icon-id")) {
      m_artwork = iconId;
      menu.setImageLoader(false);
      icon = imageFromDecoded(YVAlbums::getArtworkWithID(Value(*iconId)));
    }
  }
  imageView()->setImage(icon);

  // Rows that open something further show a disclosure.
  const bool further = has(item, "isANode") || arrayForKey(item, "item_loop") ||
                       intForKey(item, "YarvoItemType") == YVMenu::kItemTypeBuiltinScreen ||
                       menu.findDoGoAction(item) == "go";
  // A text row never gets a disclosure, even when its item leads further. Each branch sets or
  // clears the accessory view, so none is left over from the row shown before.
  if (further && !m_wholeText) {
    if (auto accessory = menu.bvAccessoryView()) {
      setAccessoryView(accessory);
    } else {
      setAccessoryView(nullptr);
      setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    }
  } else {
    setAccessoryView(nullptr);
    setAccessoryType(TableViewCellAccessoryType::None);
  }
  setSelectionStyle(m_wholeText ? TableViewCellSelectionStyle::None : TableViewCellSelectionStyle::Blue);
  setNeedsLayout();
}

void SBCellStandIn::setImage(const Image& image) {
  imageView()->setImage(image);
  setNeedsLayout();
}

void SBCellStandIn::layoutSubviews() {
  MenuItemCell::layoutSubviews();
  // The inherited layout runs first and stands for ordinary rows. For a text row its label frame
  // is then replaced by the whole content area less the margins, which is what the measured height
  // allows for.
  if (!m_wholeText) return;
  const Rect bounds = contentView()->bounds();
  textLabel()->setFrame(Rect(kTextMargin, kTextMargin, bounds.width() - 2 * kTextMargin,
                             bounds.height() - 2 * kTextMargin));
}

}  // namespace yarvo
