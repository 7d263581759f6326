/*
 * Shows the server's radio services as a table, with one added row for typing an address. A
 * YVRadios list supplies the entries; each cell carries the parts for both a plain and a search
 * row, and configureCell shows the ones its entry needs. Icons come from the resources or are
 * loaded by address, in which case announceImageLoaded later fills the visible cells, which it
 * finds by the row number kept in their tag. A tap goes through screenForEntry, which picks the
 * next screen, and is then pushed or shown as a context menu.
 */
#include "menus/ui/BVRadios.h"

#include "browse/YVAlbums.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/RegisteredScreens.h"
#include "menus/YVRadios.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/MenuSeams.h"
#include "menus/ui/SearchRowParts.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "server/YVServer.h"
#include "server/appstate/YVAppState.h"
#include "shell/ScreenRequest.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr size_t kCapacity = 50;
constexpr const char* kSearchType = "xmlbrowser_search";
// The icon paths of the one directory service the resources have an image for.
constexpr const char* kTuneInPaths[] = {"plugins/RadioTime", "plugins/TuneIn"};

// Looking backwards from position 0 tests that one place only, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string textOr(const Value& entry, const char* key) { return stringForKey(entry, key).value_or(""); }

}  // namespace

std::shared_ptr<BVRadios> BVRadios::initWithRootTitle(const std::optional<std::string>& title, const Value&) {
  std::shared_ptr<BVRadios> screen(new BVRadios());
  screen->setScreenTitle(title ? *title : YVAppState::globalDictString("RADIO", "Internet Radio"));
  screen->makeList();
  return screen;
}

std::shared_ptr<ViewController> BVRadios::make(const ScreenRequest& request) {
  // An empty title in the request becomes no title, which makes initWithRootTitle use the string
  // table's word for radio.
  return initWithRootTitle(request.title.empty() ? std::nullopt : std::optional<std::string>(request.title),
                           request.command);
}

// Takes back the registration made in registerForImages, so that the artwork class does not
// announce to a destroyed screen. A screen that loaded no icon by address was not registered and
// skips this.
BVRadios::~BVRadios() {
  if (m_imageLoader) YVAlbums::albumsClass().unregisterNotifiersForTarget(this);
}

// A row in the form of a server entry, so the table code needs no special case. Its type gives it
// the text field, and its "cmd" of "url" leads to the address branch of screenForEntry.
Value BVRadios::additionalItems() {
  return Value::array({Value{{"id", "0"},
                             {"isaudio", "1"},
                             {"hasitems", "1"},
                             {"name", YVAppState::globalDictString("RADIO_TUNEIN", "Tune In URL")},
                             {"type", kSearchType},
                             {"cmd", "url"}}});
}

void BVRadios::makeList() {
  setMyList(YVRadios::initWithCriterion(Value(), SortOrderServer, listAction(), kCapacity, additionalItems()));
}

// Makes the list again if it is gone, before the base class handles the appearance.
void BVRadios::viewWillAppear(bool animated) {
  if (!myList()) makeList();
  BVBase::viewWillAppear(animated);
}

int BVRadios::numberOfSectionsInTableView(TableView&) { return 1; }

int BVRadios::numberOfRowsInSection(TableView&, int section) {
  // A negative entry count gives no rows, whatever count() says; after that count() decides the
  // number.
  if (section != 0 || !myList() || myList()->numentries() < 0) return 0;
  return static_cast<int>(myList()->count());
}

std::optional<std::string> BVRadios::getElementForIndexPath(IndexPath indexPath) const {
  const Value* entry = entryForIndexPath(indexPath);
  return entry ? stringForKey(*entry, "cmd") : std::nullopt;
}

// Builds the parts of both row kinds once, because a reused cell may serve a service now and a
// search row later. Texts, images and visibility are left to configureCell, which finds the parts
// by their tags.
std::shared_ptr<TableViewCell> BVRadios::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  cell->setBackgroundColor(bvBackgroundColor());
  cell->setOpaque(true);
  View* content = cell->contentView();

  content->addSubview(makeRowNameLabel(Rect(70, (kRowHeight - 42) / 2, 285, 42), kNameTag, Color::black()));
  auto field = makeRowSearchField(Rect(70, (kRowHeight - 26) / 2 + 4, 175, 26), kFieldTag);
  // The screen is the field's delegate, so it has to outlive the use of its cells' fields.
  field->setDelegate(this);
  content->addSubview(field);
  content->addSubview(makeRowSearchMark(kSearchMark, 250, kRowHeight / 2 + 4, kSearchMarkTag));

  auto icon = std::make_shared<ImageView>(Image());
  icon->setTag(kIconTag);
  icon->setFrame(Rect(5, (kRowHeight - 50) / 2, 50, 50));
  icon->setContentMode(ContentMode::ScaleAspectFit);
  content->addSubview(icon);
  return cell;
}

void BVRadios::registerForImages() {
  // Keeps the registration to one per screen, however many icons are loaded. The flag is also what
  // the destructor goes by.
  if (m_imageLoader) return;
  YVAlbums::albumsClass().registerMasterNotifier(this, ArtworkAnnounce::kAlbumImageLoaded);
  m_imageLoader = true;
}

// Tries the cheapest source first: an image in the resources for the command, then the general
// radio icon if there is no path, then the TuneIn image, and only then a load by address. The
// loads flag tells configureCell to tag the cell with its row, so that a later announcement can
// find it.
Image BVRadios::iconFor(const Value& entry, bool& loads) {
  loads = false;
  if (const auto cmd = stringForKey(entry, "cmd")) {
    if (Image image = serviceIconImage(*cmd)) return image;
  }
  const auto path = stringForKey(entry, "icon");
  if (!path) return Image::named(kRadioIcon);
  for (const char* tuneIn : kTuneInPaths) {
    if (startsWith(*path, tuneIn)) return serviceIconImage("tunein");
  }
  loads = true;
  const auto server = YVServer::currentServer();
  const std::string address = server ? server->baseURL().resolved(*path).absoluteString() : std::string();
  // Without a server the path cannot be resolved, so the general icon is shown and nothing is
  // requested.
  if (address.empty()) return Image::named(kRadioIcon);
  // Registered before the image is asked for, so an announcement that follows the request finds
  // this screen listening.
  registerForImages();
  return imageFromDecoded(YVAlbums::getArtworkWithIDorURL(Value(address), true, true, true));
}

void BVRadios::configureCell(TableViewCell& cell, IndexPath indexPath) {
  cell.setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
  auto* name = dynamic_cast<Label*>(cell.viewWithTag(kNameTag));
  auto* field = dynamic_cast<TextField*>(cell.viewWithTag(kFieldTag));
  auto* mark = cell.viewWithTag(kSearchMarkTag);
  auto* icon = dynamic_cast<ImageView*>(cell.viewWithTag(kIconTag));
  // A cell without the full set of parts is left alone; the code below uses the four pointers
  // without further tests.
  if (!name || !field || !mark || !icon) return;
  const Value* entry = entryForIndexPath(indexPath);
  if (!entry || !entry->is_object()) {
    // No entry to show for this row: the parts are cleared or hidden, since a reused cell would
    // otherwise still show its former row. The tag is reset too, so an icon for that row is not
    // put here.
    name->setText("");
    field->setHidden(true);
    mark->setHidden(true);
    icon->setHidden(true);
    cell.setTag(kNoLoadTag);
    return;
  }
  const double width = tableView() ? tableView()->bounds().width() : 320;
  const double height = cell.bounds().height() > 0 ? cell.bounds().height() : kRowHeight;
  if (textOr(*entry, "type") == kSearchType) {
    field->setHidden(false);
    field->setPlaceholder(textOr(*entry, "name"));
    // The field follows the table's width: at 320 it is 175 wide and the mark starts at 240, at
    // 400 it is 255 wide and the mark starts at 320. In a cell 50 high its top is at 16.
    field->setFrame(Rect(70, (height - 26) / 2 + 4, width - 145, 26));
    Rect markFrame = mark->frame();
    markFrame.origin.x = width - 80;
    mark->setFrame(markFrame);
    mark->setHidden(false);
    name->setHidden(true);
    field->setIsAccessibilityElement(true);
  } else {
    name->setHidden(false);
    name->setText(textOr(*entry, "name"));
    field->setHidden(true);
    mark->setHidden(true);
    // The hidden field is also taken out of accessibility, as the cell may have been a search row
    // before.
    field->setIsAccessibilityElement(false);
  }
  icon->setHidden(false);
  bool loads = false;
  icon->setImage(iconFor(*entry, loads));
  // The tag is the link to announceImageLoaded: a row number says that this cell's icon may still
  // arrive.
  cell.setTag(loads ? rowForIndexPath(indexPath) : kNoLoadTag);
}

void BVRadios::announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                                   const std::string& key) {
  // Only loads by address concern this screen.
  if (row != -1 || !myList() || !isViewLoaded()) return;
  // Goes through the whole set of visible cells without stopping at the first match, because
  // several services may share one icon. Cells off screen need nothing here; configureCell asks
  // for their icon when they are shown.
  for (TableViewCell* cell : tableView()->visibleCells()) {
    const int tag = cell->tag();
    if (tag < 0) continue;
    const Value* entry = myList()->entryForRow(tag);
    const auto path = entry ? stringForKey(*entry, "icon") : std::nullopt;
    // The key is matched by its end, since it holds the full address while the entry has only the
    // path: a key ending in "plugins/X/icon.png" fits that path. An empty path would fit every
    // key, and a key shorter than the path would make the subtraction wrap round, so both are
    // ruled out first.
    if (!path || path->empty() || key.size() < path->size() ||
        key.compare(key.size() - path->size(), path->size(), *path) != 0) {
      continue;
    }
    if (auto* icon = dynamic_cast<ImageView*>(cell->viewWithTag(kIconTag))) icon->setImage(imageFromDecoded(image));
  }
}

// Decides what a tap opens, without showing it. An empty Selection means there is nothing to open.
// Special commands are tested before the general rule, so the order of the branches matters.
BVRadios::Selection BVRadios::screenForEntry(const Value& entry, const std::optional<std::string>& typed) {
  const auto cmd = stringForKey(entry, "cmd");
  if (!cmd) return {};
  const std::string name = textOr(entry, "name");
  const bool takesText = textOr(entry, "type") == kSearchType;
  const std::string text = takesText ? typed.value_or("") : std::string();
  // A search row's title starts with the typed words: "jazz" in a row named "Search" gives "jazz -
  // Search". For other rows the typed text is ignored.
  const std::string title = takesText ? text + " - " + name : name;
  const Value search = takesText ? Value(text) : Value();
  const auto server = YVServer::currentServer();
  auto xmlBrowser = [&] {
    return browse::openRegistered<ViewController, std::string, std::string, Value, int32_t, Value>(
        menus::kXMLBrowser, title, *cmd, Value(), SortOrderServer, search);
  };

  if (*cmd == "siriusTopMenu") {
    const Value command{{"cmd", Value::array({"siriusTopMenu"})}, {"params", {{"menu", "siriusTopMenu"}}}};
    return {BVMenu::initWithTitle(title, command, Value(), Value(), SortOrderText), false};
  }
  // Has to stay ahead of the context menu test, or an older server that has typed menus would take
  // that way. A server that reports no version is not held to be old and goes on to the general
  // rule.
  if (*cmd == "spotify" && server && server->version() &&
      platform::compareVersionTexts(*server->version(), "7.5") < 0) {
    return {xmlBrowser(), false};
  }
  if (*cmd == "url") {
    // An empty address opens nothing, so a tap on the row before typing has no effect.
    if (text.empty()) return {};
    const std::string link = text.find(':') == std::string::npos ? "http://" + text : text;
    auto menu = urlContextMenu(link);
    if (!menu) platform::logLine("No play menu for the typed address " + link);
    // The menu may be null here; didSelectRowAtIndexPath tests the screen first and then does
    // nothing more.
    return {menu, true};
  }
  if (server && server->canContextMenu()) {
    // The command's word serves twice: for "x" the request is ["x", "items"] with menu "x".
    // "search" is added only when something was typed.
    Value params{{"menu", *cmd}};
    if (!text.empty()) params["search"] = text;
    const Value command{{"cmd", Value::array({*cmd, "items"})}, {"params", params}};
    return {BVMenu::initWithTitle(title, command, Value(), Value(), SortOrderText), false};
  }
  return {xmlBrowser(), false};
}

void BVRadios::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const Value* entry = entryForIndexPath(indexPath);
  if (!entry || !entry->is_object()) return;
  std::optional<std::string> typed;
  // The table may have no cell for the row, in which case typed stays unset and a search row
  // counts as empty. Plain rows have a hidden field as well; its text is read here but not used by
  // screenForEntry.
  if (TableViewCell* cell = table.cellForRowAtIndexPath(indexPath)) {
    if (auto* field = dynamic_cast<TextField*>(cell->viewWithTag(kFieldTag))) typed = field->text();
  }
  const Selection chosen = screenForEntry(*entry, typed);
  if (!chosen.screen) return;
  // A context menu belongs to this row and leaves the list in place, so the row is deselected
  // here; other screens are pushed on the stack.
  if (chosen.contextMenu) {
    table.deselectRowAtIndexPath(indexPath, true);
    showContextMenu(chosen.screen, indexPath);
    return;
  }
  if (NavigationController* nav = navigationController()) nav->pushViewController(chosen.screen, true);
}

}  // namespace yarvo
