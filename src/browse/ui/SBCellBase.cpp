/*
 * Draws one menu row and keeps the state worked out from its item. Drawing first fills the cell's
 * SBCElementContainer from the item, the list and the screen, then sets the accessory and icon
 * from that state, and last measures the text in the width left over. Cells are reused, so each
 * step must also clear what the previous item left behind. The state holds a copy of the item and
 * only a weak reference to the screen, so methods that need the screen look it up again and must
 * cope with null. A link found in the text is also written back to the list's own row, so later
 * draws do not search again.
 */
#include "browse/ui/SBCellBase.h"

#include <algorithm>

#include "browse/YVAlbums.h"
#include "browse/YVBaseList.h"
#include "browse/ui/BVBase.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/URL.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/TableView.h"
#include "server/YVServer.h"
#include "shell/SocialServices.h"
#include "shell/YVShell.h"
#include "social/LinkPattern.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr const char* kResizeParams = "{resizeParams}";
// Braces are not legal in a URL, so this text of plain URL characters takes the placeholder's
// place while the address is resolved.
constexpr const char* kResizeStandIn = "_0x0_f";

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The text resolved against the current server's address; the text itself
// without a server.
std::string absoluteOnServer(const std::string& text) {
  const auto server = YVServer::currentServer();
  if (!server) return text;
  return server->baseURL().resolved(text).absoluteString();
}

// Null for a null list as well as for one that is not a menu, so callers need just one test before
// reading menu fields.
const YVMenu* menuListOf(const YVBaseList* list) { return dynamic_cast<const YVMenu*>(list); }

// A "do" or "go" dictionary in an "actions" dictionary.
std::optional<std::string> doOrGo(const Value* actions) {
  if (!actions) return std::nullopt;
  // With both present, "do" wins over "go".
  if (dictionaryForKey(*actions, "do")) return "do";
  if (dictionaryForKey(*actions, "go")) return "go";
  return std::nullopt;
}

// Home-menu icons are white glyphs: the screen's menu image inside a Now
// Playing page, dark on the light rows elsewhere.
Image shownMenuIcon(const Image& icon, const BVBase& menu) {
  if (icon.isNull()) return icon;
  return menu.insideNowPlayingPage() ? menu.bvMenuImage(icon) : icon.withOverlay(Color::rgb255(23, 59, 102));
}

}  // namespace

const Font& SBCellBase::smallBoldFont() {
  static const Font font = Font::boldSystemFont(12);
  return font;
}

const Font& SBCellBase::bigBoldFont() {
  static const Font font = Font::boldSystemFont(19);
  return font;
}

std::shared_ptr<SBCellBase> SBCellBase::produceCell() { return std::make_shared<SBCellBase>(kIdentifier); }

double SBCellBase::cellHeightForItem(const Value&, const YVBaseList*, BVBase&) { return kCellHeight; }

SBCellBase::SBCellBase(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {}

SBCellBase::SBCellBase(const std::string& reuseIdentifier)
    : SBCellBase(TableViewCellStyle::Default, reuseIdentifier) {}

SBCellBase::~SBCellBase() = default;

// Null before the row state is first made and once the screen is gone. The pointer does not keep
// the screen alive, so use it at once and do not store it.
BVBase* SBCellBase::menu() const { return dynamic_cast<BVBase*>(m_elements.menu.lock().get()); }

double SBCellBase::tableWidth(BVBase& menu) {
  // The loaded test comes first so that the table is not asked for before the screen has a view;
  // 320 is the width assumed until then.
  return menu.isViewLoaded() && menu.tableView() ? menu.tableView()->frame().width() : 320;
}

std::optional<std::string> SBCellBase::labelOf(const Value& item) {
  // The home menu's own wording wins: with "homeMenuText" of "Radio" and "text" of "Internet
  // radio", the row reads "Radio".
  if (auto text = stringForKey(item, "homeMenuText")) return text;
  return stringForKey(item, "text");
}

std::string SBCellBase::labelOrEmpty(const Value& item) {
  auto label = labelOf(item);
  return label ? *label : platform::ui::localizedString("empty");
}

Value* SBCellBase::itemToComplete() const {
  // A row of -1 means the screen set no position, so there is no list row to write to.
  BVBase* screen = menu();
  return screen && m_elements.row >= 0 ? screen->itemToComplete(m_elements.row) : nullptr;
}

// --- row state ---

void SBCellBase::makeStatesForItem(const Value& item, const YVBaseList* list, BVBase& menu) {
  makeStatesForElements(m_elements, item, list, menu);
}

void SBCellBase::makeStatesForElements(SBCElementContainer& elements, const Value& item, const YVBaseList* list,
                                       BVBase& menu) {
  // Later steps read this copy, because searchLink may add keys to it. The container is a
  // parameter, but the flags are the cell's own whichever container is filled.
  elements.dataset = item;
  elements.list = list;
  elements.menu = menu.weak_from_this();
  // The screen must set the tag before the row is drawn. Screen and row are stored before
  // searchLink runs, because it finds the list's row through them.
  elements.row = tag();
  m_flags.hasItems = false;
  m_flags.hasLoop = false;
  elements.loopItem = Value();

  const YVMenu* menuList = menuListOf(list);
  // The index needs enough rows, and a menu list can refuse it; other lists go by the count alone.
  m_flags.hasIndex = menu.count() >= menu.minRowsForIndex() && !(menuList && menuList->noIndex());
  elements.radio = item.is_object() && item.contains("radio") ? item["radio"] : Value();
  elements.action = findActionInItem(item, list, menu);

  Value& row = elements.dataset;
  // The test is for the key, not its value: a null "executeURL" left by an earlier search also
  // stops a new one.
  if (row.is_object() && !row.contains("executeURL") && !row.contains("weblink")) searchLink(row, menu);

  elements.executeURL.reset();
  if (const Value* execute = nonNullObjextForKey(row, "executeURL"); execute && execute->is_string()) {
    m_flags.hasItems = true;
    elements.executeURL = execute->get<std::string>();
  } else if (nonNullObjextForKey(row, "weblink")) {
    m_flags.hasItems = true;
  }

  elements.windowFields = Value();
  // Window fields on the list win over the item's "window". If the list's are neither null nor a
  // dictionary, the result stays null and the item is not consulted.
  if (menuList && !menuList->windowFields().is_null()) {
    if (menuList->windowFields().is_object()) elements.windowFields = menuList->windowFields();
  } else if (const Value* window = dictionaryForKey(row, "window")) {
    elements.windowFields = *window;
  }

  // A "go" row counts as opening something only if it names no "nextWindow". The tests below can
  // still set the flag for other reasons.
  if (!m_flags.hasItems && elements.action == "go" && !(row.is_object() && row.contains("nextWindow"))) {
    m_flags.hasItems = true;
  }
  // An empty "item_loop" counts as none, so front() is reached only when there is a first row.
  if (const Value* loop = arrayForKey(row, "item_loop"); loop && !loop->empty()) {
    m_flags.hasItems = true;
    m_flags.hasLoop = true;
    elements.loopItem = loop->front();
  }
  if (!m_flags.hasItems && intForKey(row, "YarvoItemType") == YVMenu::kItemTypeBuiltinScreen) m_flags.hasItems = true;
  if (!m_flags.hasItems && row.is_object() && row.contains("isANode")) m_flags.hasItems = true;
}

// Searched once per item: afterwards the item holds "weblink" or a null
// "executeURL", also in the list's own row.
void SBCellBase::searchLink(Value& row, BVBase& menu) {
  // The cell's copy is replaced at the next draw, so the result must also go into the list's row
  // to last. Without a list row, only the copy gets it and the next draw searches again.
  Value* listRow = itemToComplete();
  auto write = [&](const char* key, const Value& value) {
    row[key] = value;
    if (listRow && listRow->is_object()) (*listRow)[key] = value;
  };
  const auto text = stringForKey(row, "text");
  const auto link = text ? LinkPattern::firstLink(*text) : std::nullopt;
  // A match that makes no URL counts as no link.
  if (!link || !platform::net::URL::parse(*link).isValid()) {
    write("executeURL", Value());
    return;
  }
  write("weblink", *link);
  // Only an explicit "itemNoAction" is changed; a row with another style, or none, keeps it.
  if (stringForKey(row, "style") == "itemNoAction") write("style", "urlAction");

  const auto& check = SocialServices::installed().checkLink;
  if (!check) {
    platform::logLine("No link checker for " + *link);
    return;
  }
  // The answer may come late, so the callback holds the screen weakly and drops the result once it
  // is gone. It carries a copy of the row, taken after the keys above were written, and not the
  // cell, which may show another item by then.
  check(*link, [screen = menu.weak_from_this(), checked = row](bool isMusic, const std::string& finalUrl) {
    if (auto* target = dynamic_cast<BVBase*>(screen.lock().get())) target->getLinkCheckResult(checked, isMusic, finalUrl);
  });
}

std::optional<std::string> SBCellBase::findActionInItem(const Value& item, const YVBaseList* list, const BVBase&) {
  // An "action" key ends the search even when its value is not text: {"action": null} gives
  // "none", although the menu's base fields may hold a "go". Without the key, the item's "actions"
  // come before the menu's.
  if (item.is_object() && item.contains("action")) {
    const Value& action = item["action"];
    return action.is_string() ? action.get<std::string>() : std::string("none");
  }
  if (auto found = doOrGo(dictionaryForKey(item, "actions"))) return found;
  if (const YVMenu* menuList = menuListOf(list)) {
    if (auto found = doOrGo(dictionaryForKey(menuList->baseFields(), "actions"))) return found;
  }
  return std::nullopt;
}

// --- artwork ---

void SBCellBase::findImageForItem(const Value& item, const YVBaseList* list, BVBase&) {
  findImageForElements(m_elements, item, list);
}

void SBCellBase::findImageForElements(SBCElementContainer& elements, const Value& item, const YVBaseList* list) {
  elements.imagePath = Value();
  const YVMenu* menuList = menuListOf(list);
  if (!menuList || !menuList->hasImages()) return;
  // The item is tried before the window fields, and "icon-id" before "icon" in each. The window
  // fields come from the row state, so that must be made for this item first, or the previous
  // item's would be used.
  for (const Value* source : {&item, static_cast<const Value*>(&elements.windowFields)}) {
    for (const char* key : {"icon-id", "icon"}) {
      if (const Value* path = nonNullObjextForKey(*source, key)) {
        elements.imagePath = *path;
        return;
      }
    }
  }
}

Image SBCellBase::getImage() { return getImageForElements(m_elements); }

Image SBCellBase::getImageForElements(SBCElementContainer& elements) {
  m_flags.hasArtwork = true;
  Value& path = elements.imagePath;
  BVBase* screen = menu();
  if (path.is_string()) {
    path = platform::trimmedWhitespace(path.get<std::string>());
  } else if (!path.is_number()) {
    m_flags.hasArtwork = false;
    return Image();
  }
  if (screen) screen->setImageLoader(true);
  // Text with a slash is a path or URL; other text, or a number, is an id. For a path,
  // "/a/b{resizeParams}" becomes "/a/b_0x0_f", is resolved against the server, and gets its
  // placeholder back. The result replaces the stored path, so currentArtworkString() names the
  // image that was asked for.
  if (path.is_string() && path.get<std::string>().find('/') != std::string::npos) {
    std::string url = path.get<std::string>();
    replaceAll(url, kResizeParams, kResizeStandIn);
    url = absoluteOnServer(url);
    replaceAll(url, kResizeStandIn, kResizeParams);
    path = url;
    return imageFromDecoded(YVAlbums::getArtworkWithIDorURL(path, true, true, scaleImage()));
  }
  // For a bare id, an album named in the item's "params" comes first, then the album known for the
  // id as a track. In these cases the stored path stays the id.
  if (const Value* params = dictionaryForKey(elements.dataset, "params")) {
    if (const Value* album = nonNullObjextForKey(*params, "album_id")) {
      return imageFromDecoded(YVAlbums::getArtworkWithID(*album));
    }
    if (const Value* album = nonNullObjextForKey(*params, "album")) {
      return imageFromDecoded(YVAlbums::getArtworkWithID(*album));
    }
  }
  if (const auto album = YVAlbums::getAlbum4Track(path)) return imageFromDecoded(YVAlbums::getArtworkWithID(Value(*album)));
  // Last resort: the id goes into the server's cover path, so 12 asks for "/music/12/cover.png".
  path = absoluteOnServer("/music/" + descriptionOf(path).value_or("") + "/cover.png");
  return imageFromDecoded(YVAlbums::getArtworkWithIDorURL(path, true, true, scaleImage()));
}

// Tries the built-in icon for "menuIconID", then the one for "id", then the server's "menuIcon".
// True means that a source was found, not that its image is there: getMenuImage() may return a
// null image.
bool SBCellBase::drawMenuImage4Item(const Value& item) {
  Image icon;
  if (const auto iconId = stringForKey(item, "menuIconID")) icon = YVShell::getMainMenuIcon(*iconId);
  if (icon.isNull()) {
    if (const auto id = stringForKey(item, "id")) icon = YVShell::getMainMenuIcon(*id);
  }
  if (icon.isNull()) {
    const Value* menuIcon = nonNullObjextForKey(item, "menuIcon");
    if (!menuIcon) {
      // Clears the icon a reused cell still shows from its previous item.
      setImage(Image());
      return false;
    }
    // getMenuImage() takes its path from the row state, so it must be stored before the call.
    m_elements.imagePath = Value(descriptionOf(*menuIcon).value_or(""));
    icon = getMenuImage();
  }
  setImage(icon);
  return true;
}

Image SBCellBase::getMenuImage() {
  if (BVBase* screen = menu()) screen->setImageLoader(true);
  // The flag is set again only once the path proves to be text, so a failed call does not leave
  // the previous item's value.
  m_flags.hasArtwork = false;
  if (!m_elements.imagePath.is_string()) return Image();
  m_elements.imagePath = absoluteOnServer(m_elements.imagePath.get<std::string>());
  m_flags.hasArtwork = true;
  return imageFromDecoded(YVAlbums::getArtworkWithIDorURL(m_elements.imagePath, true, false, false));
}

void SBCellBase::setImage(const Image& image) {
  BVBase* screen = menu();
  const Image shown = screen ? shownMenuIcon(image, *screen) : image;
  imageView()->setImage(shown);
  if (screen && screen->isMenu() && !image.isNull()) {
    // The shell gets the image as it came, not the tinted one shown. drawMenuImage4Item() fetches
    // it from there and passes it through here again, so a tinted copy would be tinted twice.
    if (const auto id = stringForKey(m_elements.dataset, "id")) YVShell::setMainMenuIcon(image, *id);
  }
  setNeedsLayout();
  setNeedsDisplay();
}

std::optional<std::string> SBCellBase::currentArtworkString() const { return descriptionOf(m_elements.imagePath); }

// --- accessory ---

void SBCellBase::configureAccessoryForItem(const Value& item, const YVBaseList*, BVBase& menu) {
  m_accessoryText.clear();
  const auto number = stringForKey(item, "playlistIndex");
  if (number && menu.useTouchToPlay() && !m_flags.hasIndex) {
    const std::string label = labelOf(item).value_or("");
    // The number is left out when the label already begins with it. For number "7", "7. Song" and
    // "7 Song" match, but "70 Miles" does not and still gets its number.
    if (label.starts_with(*number + ".") || label.starts_with(*number + " ")) {
      setAccessoryView(nullptr);
      setAccessoryType(TableViewCellAccessoryType::None);
      return;
    }
    // A number label from an earlier use is kept; an arrow or icon view fails the cast and is
    // replaced. The colours are set on each draw because they depend on the screen.
    auto* shown = dynamic_cast<Label*>(accessoryView());
    if (!shown) {
      auto made = std::make_shared<Label>(Rect(0, 0, 20, 30));
      made->setFont(Font::systemFont(12));
      made->setMinimumFontSize(10);
      made->setAdjustsFontSizeToFitWidth(true);
      made->setTextAlignment(TextAlignment::Right);
      made->setLineBreakMode(LineBreakMode::HeadTruncation);
      made->setHighlightedTextColor(Color::whiteColor());
      setAccessoryView(made);
      shown = made.get();
    }
    shown->setTextColor(menu.bvLightTextColor());
    shown->setBackgroundColor(menu.bvBackgroundColor());
    // The whole number, the font shrinking for long ones (a first digit
    // cut off would show track 100 as "00").
    m_accessoryText = *number;
    shown->setText(m_accessoryText);
    return;
  }
  // Rows beside a section index, rows that open nothing and radio rows get no arrow. A numeric
  // "radio" other than 0 shows a checkmark; 0, text or a missing value shows nothing.
  if (m_flags.hasIndex || !m_flags.hasItems || m_flags.hasRadio) {
    setAccessoryView(nullptr);
    const Value& radio = m_elements.radio;
    const bool checked = radio.is_number() && radio.get<double>() != 0;
    setAccessoryType(checked ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
    return;
  }
  setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
  if (const auto playIcon = stringForKey(item, "playIcon")) {
    setAccessoryView(std::make_shared<ImageView>(Image::named(*playIcon)));
  } else {
    setAccessoryView(menu.bvAccessoryView());
  }
}

// --- drawing ---

void SBCellBase::drawItem(const Value& item, const YVBaseList* list, BVBase& menu) {
  Label* label = textLabel();
  label->setTextColor(menu.bvTextColor());
  label->setMinimumFontSize(12);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setLineBreakMode(LineBreakMode::MiddleTruncation);
  // A clear background lets the stripe colour set in willDisplayCellforRowAtIndexPath show behind
  // the text.
  label->setBackgroundColor(Color::clear());
  const auto text = labelOf(item);
  label->setText(text.value_or(""));
  setBackgroundColor(menu.bvBackgroundColor());

  // The order matters: the accessory and icon read the state made here, including link keys added
  // to the copy, and the width below depends on both of them.
  makeStatesForItem(item, list, menu);
  configureAccessoryForItem(m_elements.dataset, list, menu);
  drawMenuImage4Item(m_elements.dataset);

  // The accessory takes 30 and the icon 40, so a table 320 wide leaves 250 for the text with both.
  double width = tableWidth(menu);
  if (accessoryType() != TableViewCellAccessoryType::None || accessoryView()) width -= 30;
  if (!imageView()->image().isNull()) width -= 40;
  bool twoLines = false;
  if (text && !text->empty()) {
    // The text is measured in the small font, held at zero width or more for very narrow tables. A
    // height of 18 or more means it wraps, so it gets two small lines; otherwise it gets one line
    // in the big font, which may shrink to 12.
    const Size size = smallBoldFont().sizeOfText(*text, Size(std::max(0.0, width), cellHeight()), LineBreakMode::WordWrap);
    twoLines = size.height >= 18;
  }
  label->setNumberOfLines(twoLines ? 2 : 1);
  label->setFont(twoLines ? smallBoldFont() : bigBoldFont());
  setNeedsLayout();
}

void SBCellBase::directPlay() {
  BVBase* screen = menu();
  TableView* table = tableView();
  if (!screen || !table) return;
  // Goes through the screen's own selection method, so it does what selecting the row does. A cell
  // that is not in the table has no index path and does nothing.
  if (const auto indexPath = table->indexPathForCell(this)) screen->didSelectRowAtIndexPath(*table, *indexPath);
}

void SBCellBase::willDisplayCellforRowAtIndexPath(IndexPath indexPath) {
  BVBase* screen = menu();
  if (!screen) return;
  TableView* table = screen->isViewLoaded() ? screen->tableView() : nullptr;
  bool odd = false;
  if (table && indexPath.row < screen->numberOfRowsInSection(*table, indexPath.section) && screen->myList()) {
    // The stripe follows the row's place in the whole list, not in its section, so the pattern
    // does not restart at each section. Rows beyond the section's count, or without a list, take
    // the screen's background.
    const int32_t row = screen->myList()->rowForIndexPath({indexPath.section, indexPath.row}, screen->offsetItem());
    odd = row % 2 != 0;
  }
  const Color colour = odd ? Color::whiteColor() : screen->bvBackgroundColor();
  setBackgroundColor(colour);
  contentView()->setBackgroundColor(colour);
  if (accessoryView()) accessoryView()->setBackgroundColor(colour);
  colourOwnViews(colour);
}

std::string SBCellBase::withAccessoryPrefix(const std::string& text) const {
  // Puts the number shown at the row's edge before the spoken text: "7" and "Song" give "7. Song".
  // The number is empty when the label already begins with it, so it is not spoken twice.
  return m_accessoryText.empty() ? text : m_accessoryText + ". " + text;
}

std::string SBCellBase::accessibilityLabel() const { return withAccessoryPrefix(labelOrEmpty(m_elements.dataset)); }

}  // namespace yarvo
