/*
 * Shows one level of an XML browse tree and plays from it. Each deeper level gets the same
 * command; a criterion with an item_id, and for a search row the typed text, tells the list what
 * to ask for. A touched row opens a text page, pushes another level, shows a context menu or sends
 * a command to the current player. A playlist level puts a headline row in front and has play
 * modes, so heights, sections, drawing and touches branch on isPlaylistLevel. Images that are not
 * resources are asked by address and drawn into the visible cells by announceImageLoaded.
 */
#include "menus/ui/BVXML.h"

#include <algorithm>
#include <cmath>

#include "browse/YVAlbums.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVTableCategories.h"
#include "browse/ui/RegisteredScreens.h"
#include "menus/YVXML.h"
#include "menus/ui/BVXMLTextPage.h"
#include "menus/ui/MenuSeams.h"
#include "menus/ui/SearchRowParts.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Control.h"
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
#include "server/players/YVPlayer.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/ui/YVImageControl.h"
#include "shell/ScreenRequest.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr size_t kCapacity = 100;
// Lists of up to 25 entries may show disclosure buttons; longer ones go without.
constexpr int32_t kFewForDisclosure = 25;
constexpr int32_t kFewForLetters = 50;
constexpr const char* kLoad = "load";

bool flag(const Value& entry, const char* key) { return entry.is_object() && boolOf(nonNullObjextForKey(entry, key)); }
std::string typeOf(const Value& entry) { return stringForKey(entry, "type").value_or(""); }

std::string lastComponent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(const std::string& text, const std::string& tail) {
  // An empty tail matches nothing; otherwise an entry with an empty image path would take
  // whichever image is announced.
  return !tail.empty() && text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::optional<std::string> BVXML::tableImageFor(const std::string& path) {
  // Keyed by file name alone, so a path such as images/bbc.png gives bbc65.png whatever its
  // folder. For a name not listed here imageFor loads the path itself.
  static const std::map<std::string, std::string> images = {
      {"absolute.png", "absoluteradio65.png"}, {"accuradio.png", "accuradio65.png"}, {"bbc.png", "bbc65.png"},
      {"live365.png", "live36565.png"},        {"shoutcast.png", "shoutcast65.png"}, {"somafm.png", "somafm65.png"},
      {"skyfm.png", "sky.fm.png"},             {"difm.png", "difm65.png"},           {"radiofeeds.png", "radiofeeds66.png"},
  };
  const auto found = images.find(lastComponent(path));
  if (found == images.end()) return std::nullopt;
  return found->second;
}

// --- making ---

std::shared_ptr<BVXML> BVXML::initWithTitle(const std::string& title, const std::string& cmd, const Value& criterion,
                                            int32_t sortOrder, const Value& search) {
  std::shared_ptr<BVXML> screen(new BVXML());
  screen->setScreenTitle(title);
  screen->m_cmd = cmd;
  screen->setCriterion(criterion);
  screen->setSortOrder(sortOrder);
  // Comes last, because the list takes the command, criterion and sort order set above.
  screen->makeList(search);
  return screen;
}

std::shared_ptr<BVXML> BVXML::initSubmenuWithTitle(const std::string& title, const std::string& cmd,
                                                   const Value& criterion, bool asPlaylist,
                                                   const std::optional<std::string>& imagePath) {
  auto screen = initWithTitle(title, cmd, criterion, SortOrderServer, Value());
  screen->setOffsetItem(asPlaylist);
  screen->m_headlineImage = imagePath;
  return screen;
}

// Makes no list, unlike initWithTitle; viewWillAppear does so when the screen comes up.
std::shared_ptr<BVXML> BVXML::initWithRootTitle(const std::string& title, const std::string& cmd, int32_t sortOrder) {
  std::shared_ptr<BVXML> screen(new BVXML());
  screen->m_isRoot = true;
  screen->setScreenTitle(title);
  screen->m_cmd = cmd;
  screen->setSortOrder(sortOrder);
  return screen;
}

std::shared_ptr<BVXML> BVXML::initWithRootTitle(const std::string& title, const std::string& cmd) {
  return initWithRootTitle(title, cmd, SortOrderServer);
}

std::shared_ptr<ViewController> BVXML::make(const ScreenRequest& request) {
  // Only a non-empty string command opens a screen; anything else gives null.
  const std::string cmd = request.command.is_string() ? request.command.get<std::string>() : std::string();
  if (cmd.empty()) return nullptr;
  return initWithRootTitle(request.title, cmd);
}

BVXML::~BVXML() {
  // The registration names this object as its target, so it must end before the object does. A
  // screen that loaded no image has none to end.
  if (m_imageLoader) YVAlbums::albumsClass().unregisterNotifiersForTarget(this);
}

void BVXML::makeList(const Value& search) {
  setMyList(YVXML::initWithCommand(m_cmd, criterion(), sortOrder(), search, listAction(), kCapacity));
}

// Null without a list or with a list of another class, so callers test it before use.
YVXML* BVXML::xmlList() const { return dynamic_cast<YVXML*>(myList().get()); }

std::optional<std::string> BVXML::levelItemId() const {
  const Value* id = criterion().is_object() ? nonNullObjextForKey(criterion(), "item_id") : nullptr;
  if (!id) return std::nullopt;
  // An id that is not a string, such as the number 12, becomes its JSON text, because the player's
  // command takes the id as text.
  return id->is_string() ? id->get<std::string>() : toJsonText(*id);
}

std::string BVXML::entryText(const Value& entry) {
  // A name wins over a title; with neither the text is empty.
  if (const auto name = stringForKey(entry, "name")) return *name;
  return stringForKey(entry, "title").value_or("");
}

// --- bar button and play modes ---

void BVXML::createRightBarButton() {
  createPlayModeBarButton();
  addPlayModes();
}

void BVXML::addPlayModes() {
  if (isPlaylistLevel()) addStandardPlayModes();
}

void BVXML::togglePlayMode(Control* button) {
  BVBase::togglePlayMode(button);
  if (!isPlaylistLevel() || !isViewLoaded()) return;
  // The headline's text and shuffle mark depend on the mode. Off screen there is no cell to draw,
  // and the row is configured when it scrolls in.
  if (TableViewCell* headline = tableView()->cellForRowAtIndexPath({0, 0})) configureSpecialCell(*headline, {0, 0});
}

// --- life ---

void BVXML::viewWillAppear(bool animated) {
  // A root screen gets its first list here, while a submenu keeps the one it was made with.
  if (!myList()) makeList(Value());
  BVBase::viewWillAppear(animated);
}

void BVXML::announceListNew(YVBaseList& list) {
  BVBase::announceListNew(list);
  if (!isViewLoaded()) return;
  const YVXML* xml = xmlList();
  // A new row height (images arrived) or variable heights (menu style)
  // take effect in the rows laid out again.
  if (tableView()->rowHeight() != bvRowHeight() || (xml && xml->isMenuStyle())) {
    // The height is set before the reload, so rows laid out at 44 before any image was known come
    // back at 66.
    tableView()->setRowHeight(bvRowHeight());
    tableView()->reloadData();
  }
}

// --- heights ---

double BVXML::bvRowHeight() const {
  const YVXML* xml = xmlList();
  return xml && xml->hasImages() ? 66 : 44;
}

// configureSpecialCell centres its label with the same 75 and 45, so the numbers must change
// together.
double BVXML::bvSpecialRowHeight() const { return m_headlineImage ? 75 : 45; }

bool BVXML::alwaysAsksRowHeights() const {
  const YVXML* xml = xmlList();
  // One height for the whole table does not fit these levels: the headline differs from the other
  // rows, and text rows of a menu-style list grow with their text.
  return isPlaylistLevel() || (xml && xml->isMenuStyle());
}

// Measures a text once for each id and width and keeps the result; the text stands in for a
// missing id. A measured height of 36.4 gives 37 + 10 = 47. Empty text gives 10 without being
// measured or kept.
double BVXML::textRowHeight(const Value& entry, double width) const {
  const std::string text = entryText(entry);
  if (text.empty()) return 10;
  const std::string id = stringForKey(entry, "id").value_or(text);
  const auto key = std::make_pair(id, width);
  if (const auto found = m_heights.find(key); found != m_heights.end()) return found->second;
  const Size size = Font::systemFont(15).sizeOfText(text, Size{width, 10000}, LineBreakMode::WordWrap);
  const double height = std::ceil(size.height) + 10;
  m_heights[key] = height;
  return height;
}

double BVXML::heightForRowAtIndexPath(TableView&, IndexPath indexPath) {
  if (isSpecialRow(indexPath)) return bvSpecialRowHeight();
  const YVXML* xml = xmlList();
  const Value* entry = entryForIndexPath(indexPath);
  if (xml && xml->isMenuStyle() && entry && typeOf(*entry) == "text") {
    // In a list with images, a row with one leaves its text 285 - 66 = 219 to wrap in. 285 is what
    // w - 35 in configureCell gives at a layout width of 320, where both calls share one kept
    // height.
    const double imageWidth = nonNullObjextForKey(*entry, "image") ? std::floor(bvRowHeight()) : 0;
    return textRowHeight(*entry, 285 - imageWidth);
  }
  return bvRowHeight();
}

// --- sections ---

int BVXML::numberOfSectionsInTableView(TableView&) {
  const int sections = myList() ? static_cast<int>(myList()->indexes().size()) : 0;
  // The headline is section 0 ahead of the list's own sections, so three of them give four. At
  // least one section remains while there is no list.
  return std::max(1, sections + (isPlaylistLevel() ? 1 : 0));
}

int BVXML::numberOfRowsInSection(TableView& table, int section) { return BVBase::numberOfRowsInSection(table, section); }

std::string BVXML::titleForHeaderInSection(TableView&, int section) {
  // s is the section within the list: on a playlist level, table section 1 is list section 0.
  int s = section;
  if (isPlaylistLevel()) {
    if (section == 0) return {};
    s = section - 1;
  }
  const YVXML* xml = xmlList();
  // The first list section shows the list's title in place of a key or letter; on a root screen it
  // shows nothing.
  if (s == 0) return m_isRoot ? std::string() : listTitle();
  if (!xml || static_cast<size_t>(s) >= xml->indexes().size()) return {};
  // In server order the header is the section's own key. Otherwise position s picks a letter,
  // which is shown only if hasSectionForKey accepts it.
  if (xml->xmlSortCode() == SortOrderServer) return xml->indexes()[static_cast<size_t>(s)].key.value_or("");
  const auto& letters = YVBaseList::letterIndexArray();
  if (static_cast<size_t>(s) >= letters.size()) return {};
  return hasSectionForKey(letters[static_cast<size_t>(s)]) ? letters[static_cast<size_t>(s)] : std::string();
}

bool BVXML::hasSectionForKey(const std::string& key) const {
  const YVXML* xml = xmlList();
  if (!xml) return false;
  // Server order accepts any key as soon as there are entries, since its sections are not letters.
  // In other orders a list of 50 entries or fewer accepts none, and from 51 on the list itself is
  // asked.
  if (xml->xmlSortCode() == SortOrderServer || xml->count() <= static_cast<size_t>(kFewForLetters)) {
    return xml->xmlSortCode() == SortOrderServer && xml->count() > 0;
  }
  return xml->hasSectionForKey(key);
}

// --- cells ---

std::shared_ptr<TableViewCell> BVXML::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  // Each cell gets the views of every row kind, which configureCell finds by tag, so a reused cell
  // can turn from a plain row into a search or image row.
  const double h = bvRowHeight();
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  cell->setAutoresizingMask(Autoresize::FlexibleHeight);
  cell->setBackgroundColor(bvBackgroundColor());
  cell->setOpaque(true);
  View* content = cell->contentView();

  content->addSubview(makeRowNameLabel(Rect(11, (h - 42) / 2, 285, 42), kLabelTag, bvTextColor()));
  auto field = makeRowSearchField(Rect(11, (h - 26) / 2 + 1, 225, 26), kFieldTag);
  field->setDelegate(this);
  content->addSubview(field);
  content->addSubview(makeRowSearchMark("SearchMore.png", 250, h / 2, kSearchMarkTag));

  auto image = std::make_shared<YVImageControl>(Rect(0, 0, h, h));
  image->setTag(kImageTag);
  image->setHidden(true);
  image->setContentMode(ContentMode::ScaleAspectFit);
  image->addTarget(ControlAction::make(this, "artworkPlay:", [this](Control* sender, const Event*) { xmlArtworkPlay(sender); }),
                   ControlEvent::TouchUpInside);
  // Added last, so it lies in front of the label and a touch on the artwork goes to xmlArtworkPlay
  // instead of selecting the row.
  content->addSubview(image);
  return cell;
}

void BVXML::registerForImages() {
  // Registers at most once; the destructor reads the same flag to know whether to unregister.
  if (m_imageLoader) return;
  YVAlbums::albumsClass().registerMasterNotifier(this, ArtworkAnnounce::kAlbumImageLoaded);
  m_imageLoader = true;
}

Image BVXML::imageFor(const std::string& path) {
  if (const auto resource = tableImageFor(path)) return Image::named(*resource);
  // Registering comes before the request, so that the announcement of the loaded image can reach
  // this screen.
  registerForImages();
  std::string address = path;
  if (address.rfind("http://", 0) != 0) {
    if (const auto server = YVServer::currentServer()) address = server->baseURL().resolved(path).absoluteString();
  }
  return imageFromDecoded(YVAlbums::getArtworkWithIDorURL(Value(address), true));
}

void BVXML::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (isSpecialRow(indexPath)) {
    configureSpecialCell(cell, indexPath);
    return;
  }
  const Value* entry = entryForIndexPath(indexPath);
  const double w = rowLayoutWidth();
  const double rowHeight = bvRowHeight();
  const auto imagePath = entry ? stringForKey(*entry, "image") : std::nullopt;
  // The width the image takes at the left: 66 in a list with images, 0 for a row without one. The
  // label frames below are shifted and narrowed by it.
  const double i = imagePath ? std::floor(rowHeight) : 0;
  // A reused cell may still carry the button of the row it showed before.
  cell.setAccessoryType(TableViewCellAccessoryType::None);
  cell.setAccessoryView(nullptr);
  const YVXML* xml = xmlList();
  // A button needs a short list and a row with something behind it, either items or text. Audio
  // rows of a playlist level get none, because a touch plays them.
  if (entry && xml && xml->count() <= static_cast<size_t>(kFewForDisclosure) &&
      (flag(*entry, "hasitems") || typeOf(*entry) == "text") && !(isPlaylistLevel() && flag(*entry, "isaudio"))) {
    setDisclosure(cell, true);
  }
  // announceImageLoaded reads this row number back to find the entry a visible cell shows.
  cell.setTag(rowForIndexPath(indexPath));
  auto* label = dynamic_cast<Label*>(cell.viewWithTag(kLabelTag));
  if (!label) return;
  auto* field = dynamic_cast<TextField*>(cell.viewWithTag(kFieldTag));
  View* mark = cell.viewWithTag(kSearchMarkTag);
  auto* image = dynamic_cast<YVImageControl*>(cell.viewWithTag(kImageTag));
  // At a layout width of 320 this is x 11 and width 285; with an image of 66 it is x 77 and width
  // 219.
  label->setFrame(Rect(i + 11, (rowHeight - 42) / 2, w - 35 - i, 42));
  bool searchMode = false;
  if (!entry) {
    label->setLineBreakMode(LineBreakMode::TailTruncation);
    label->setText("");
  } else {
    const std::string text = entryText(*entry);
    const std::string type = typeOf(*entry);
    label->setText(text);
    // A rough count of the characters that fit on one line. A width of 320 gives 29; an image of
    // 66 takes off 6, by integer division, and leaves 23. Longer texts wrap in a smaller font.
    const auto limit = static_cast<size_t>(std::max(0.0, w / 11 - static_cast<int>(i) / 10));
    if (type == "search" && field) {
      field->setPlaceholder(text);
      searchMode = true;
    } else if (type == "text" || text.size() > limit) {
      label->setLineBreakMode(LineBreakMode::WordWrap);
      label->setFont(type == "text" ? Font::systemFont(15) : Font::boldSystemFont(15));
      label->setNumberOfLines(0);
      Rect frame = label->frame();
      // Wrapped text starts at the top edge, so that its lines have the full row height.
      frame.origin.y = 0;
      if (type == "text" && xml && xml->isMenuStyle()) {
        // The height comes from textRowHeight, as the row's own does. The disclosure button set
        // above is taken off again, since a touch on menu-style text opens no text page.
        frame.size.height = textRowHeight(*entry, w - 35 - i) - 1;
        frame.size.width = w - 20 - i;
        cell.setAccessoryType(TableViewCellAccessoryType::None);
        cell.setAccessoryView(nullptr);
      } else {
        frame.size.height = rowHeight - 1;
      }
      label->setFrame(frame);
    } else {
      label->setLineBreakMode(LineBreakMode::TailTruncation);
      label->setFont(Font::boldSystemFont(19));
      label->setNumberOfLines(1);
    }
    // The play mark of rows that play.
    const bool plays = !imagePath && type != "text" && type != "search" &&
                       (flag(*entry, "isaudio") || (!flag(*entry, "hasitems") && type != "link"));
    // The empty image clears a play mark left in a reused cell.
    if (cell.imageView()) cell.imageView()->setImage(plays ? Image::named("rightarrowSmall.png") : Image());
    // Moves the label to x 30 to make room for the mark. This also replaces the taller frame given
    // to a wrapped name above.
    if (plays) label->setFrame(Rect(i + 30, (rowHeight - 42) / 2, w - 55 - i, 42));
  }
  if (image) {
    image->setHidden(!imagePath);
    if (imagePath) {
      image->setFrame(Rect(0, 0, rowHeight, rowHeight));
      image->setImage(imageFor(*imagePath));
    }
  }
  if (!field || !mark) return;
  if (searchMode) {
    // A cell that has not been laid out has no height yet, so the row height stands in.
    const double height = cell.bounds().height() > 0 ? cell.bounds().height() : rowHeight;
    field->setFrame(Rect(11, (height - 26) / 2 + 1, w - 95, 26));
    field->setHidden(false);
    label->setHidden(true);
    Rect markFrame = mark->frame();
    markFrame.origin.x = w - 70;
    markFrame.origin.y = (height - markFrame.height()) / 2;
    mark->setFrame(markFrame);
    mark->setHidden(false);
    field->setIsAccessibilityElement(true);
  } else {
    // Undoes the search layout a reused cell may have kept, including the field's place in
    // accessibility.
    label->setHidden(false);
    field->setHidden(true);
    mark->setHidden(true);
    field->setIsAccessibilityElement(false);
  }
}

void BVXML::configureSpecialCell(TableViewCell& cell, IndexPath) {
  const double w = rowLayoutWidth();
  const bool loadMode = playMode() == Value(kLoad);
  auto* label = dynamic_cast<Label*>(cell.viewWithTag(kSpecialLabelTag));
  if (label) label->setText(specialItemTrackText(loadMode));
  const auto player = YVPlayer::currentPlayer();
  // The mark is shown under the same condition that makes specialItemActionForIndexPath load the
  // level shuffled, so the two must change together.
  setShuffleMark(cell, loadMode && player && player->playothertracks());
  auto* image = dynamic_cast<YVImageControl*>(cell.viewWithTag(kSpecialImageTag));
  if (!m_headlineImage) {
    if (image) {
      image->setImage(Image());
      image->setHidden(true);
    }
    // In a row of 45 the label sits at y 7; in the 75 row with an image it moves to x 85, y 22.
    if (label) label->setFrame(Rect(10, (45 - 1 - 30) / 2, w - 45, 30));
    return;
  }
  if (label) label->setFrame(Rect(85, (75 - 1 - 30) / 2, w - 120, 30));
  if (image) {
    image->setHidden(false);
    image->setImage(imageFor(*m_headlineImage));
  }
}

void BVXML::announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                                const std::string& key) {
  // Only announcements with row -1 are taken up, and only while there are a view and a list to
  // match them against.
  if (row != -1 || !isViewLoaded() || !myList()) return;
  const Image drawn = imageFromDecoded(image);
  for (TableViewCell* cell : tableView()->visibleCells()) {
    if (isPlaylistLevel() && cell->reuseIdentifier() == "SpecialCell") {
      // Compared by the end of the key, because imageFor may have resolved the path to a full
      // address before asking.
      if (m_headlineImage && endsWith(key, *m_headlineImage)) {
        if (auto* control = dynamic_cast<YVImageControl*>(cell->viewWithTag(kSpecialImageTag))) control->setImage(drawn);
        return;
      }
      continue;
    }
    if (cell->tag() < 0) continue;
    const Value* entry = myList()->entryForRow(cell->tag());
    const auto path = entry ? stringForKey(*entry, "image") : std::nullopt;
    if (!path || !endsWith(key, *path)) continue;
    // The loop goes on after a match, since several visible rows can show the same image.
    if (auto* control = dynamic_cast<YVImageControl*>(cell->viewWithTag(kImageTag))) control->setImage(drawn);
  }
}

std::optional<std::string> BVXML::getElementForIndexPath(IndexPath indexPath) const {
  const Value* entry = entryForIndexPath(indexPath);
  return entry ? stringForKey(*entry, "id") : std::nullopt;
}

// --- selection ---

void BVXML::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  if (isSpecialRow(indexPath)) {
    specialItemActionForIndexPath(indexPath);
    return;
  }
  const Value* found = entryForIndexPath(indexPath);
  if (!found || !found->is_object()) return;
  // A copy, so that the entry stays valid if the list changes while the touch is handled.
  const Value entry = *found;
  const std::string text = entryText(entry);
  const std::string type = typeOf(entry);
  const YVXML* xml = xmlList();
  const bool menuStyle = xml && xml->isMenuStyle();
  NavigationController* nav = navigationController();

  // The order of the tests matters: text and search rows are settled by type before the isaudio
  // and hasitems flags are read.
  if (type == "text" && !menuStyle) {
    if (nav) nav->pushViewController(std::make_shared<BVXMLTextPage>(text, bvBackgroundColor()), true);
    return;
  }
  if (type == "search") {
    // The typed text is read from the cell's own field, so nothing happens without a cell. Typing
    // jazz in a row named Search pushes a level titled "jazz - Search", with the row's id as its
    // item_id.
    TableViewCell* cell = table.cellForRowAtIndexPath(indexPath);
    auto* field = cell ? dynamic_cast<TextField*>(cell->viewWithTag(kFieldTag)) : nullptr;
    const Value* id = nonNullObjextForKey(entry, "id");
    if (!field || !id) return;
    const std::string typed = field->text();
    auto level = initWithTitle(typed + " - " + text, m_cmd, Value{{"item_id", *id}}, SortOrderServer, Value(typed));
    if (nav) nav->pushViewController(level, true);
    return;
  }
  if (flag(entry, "isaudio")) {
    // Audio without items never opens a level. Audio with items plays on a playlist level and
    // opens as a level elsewhere. Off a playlist level, directPlayWithIndexPath brings up the
    // context menu.
    if (!flag(entry, "hasitems") || isPlaylistLevel()) {
      table.deselectRowAtIndexPath(indexPath, true);
      if (isPlaylistLevel()) {
        playItemWithIndexPath(indexPath);
      } else {
        directPlayWithIndexPath(indexPath);
      }
    } else {
      descendInto(entry);
    }
    return;
  }
  if (flag(entry, "hasitems") || type == "link") {
    descendInto(entry);
    return;
  }
  table.deselectRowAtIndexPath(indexPath, true);
  playItemWithIndexPath(indexPath);
}

void BVXML::accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath indexPath) {
  if (const Value* entry = entryForIndexPath(indexPath)) descendInto(*entry);
}

void BVXML::descendInto(const Value& entry) {
  // An entry without an id leads nowhere. Only the playlist type hands its image on as the new
  // level's headline.
  const Value* id = nonNullObjextForKey(entry, "id");
  if (!id) return;
  const bool playlist = typeOf(entry) == "playlist";
  const auto image = playlist ? stringForKey(entry, "image") : std::nullopt;
  auto level = initSubmenuWithTitle(entryText(entry), m_cmd, Value{{"item_id", *id}}, playlist, image);
  if (NavigationController* nav = navigationController()) nav->pushViewController(level, true);
}

// Opens the first row at once when it is a playlist, sparing the user that touch. The
// inhibitPushout switch turns this off.
bool BVXML::pushout() {
  if (YVAppState::switchIsOn(Value("inhibitPushout"))) return false;
  const Value* first = myList() ? myList()->entryForRow(0) : nullptr;
  if (!first || typeOf(*first) != "playlist") return false;
  setPopout(true);
  descendInto(*first);
  return true;
}

// --- playing ---

void BVXML::play(const std::optional<std::string>& itemId, const std::string& mode) {
  // Callers may pass a missing id straight on, as nothing is sent for it.
  if (!itemId || mode.empty()) return;
  if (const auto player = YVPlayer::currentPlayer()) player->xmlControl(m_cmd, mode, itemId);
}

void BVXML::playItemWithIndexPath(IndexPath indexPath) {
  // A level without play modes (any but a playlist level) sends nothing.
  const Value mode = isPlaylistLevel() ? playMode() : Value();
  if (!mode.is_string()) return;
  const std::string modeText = mode.get<std::string>();
  const auto itemId = getElementForIndexPath(indexPath);
  // Any mode but load acts on the touched item alone.
  if (modeText != kLoad) {
    play(itemId, modeText);
    return;
  }
  const int32_t row = rowForIndexPath(indexPath);
  int32_t audioBefore = 0;
  bool playlistBefore = false;
  // Counts the audio rows ahead of the touched one: a text row and two audio rows give 2, the
  // position for gotoTrack. A playlist ahead rules this out, because its own tracks are not in the
  // count, and then only the touched item is loaded.
  for (int32_t r = 0; r < row; ++r) {
    const Value* before = myList()->entryForRow(r);
    if (!before) continue;
    if (typeOf(*before) == "playlist") playlistBefore = true;
    if (flag(*before, "isaudio")) ++audioBefore;
  }
  const auto player = YVPlayer::currentPlayer();
  if (playlistBefore || !levelItemId() || !player) {
    play(itemId, kLoad);
  } else {
    // The whole playlist level plays from the row on.
    player->beginCommandSequence();
    // Set before the load, so that the counted position still names the touched row.
    player->setShuffleMode(0, Value(), true);
    player->xmlControl(m_cmd, kLoad, levelItemId());
    player->gotoTrack(audioBefore);
    player->commitCommandSequence();
  }
  switchOnPlay(true);
}

void BVXML::specialItemActionForIndexPath(IndexPath indexPath) {
  if (isViewLoaded()) tableView()->deselectRowAtIndexPath(indexPath, true);
  const Value mode = playMode();
  const auto player = YVPlayer::currentPlayer();
  if (!player || !mode.is_string()) return;
  // Here the level is loaded with shuffle mode 1 set first, as one sequence. In other cases the
  // headline sends the level's id with the mode as it is.
  if (mode == Value(kLoad) && player->playothertracks()) {
    player->beginCommandSequence();
    player->setShuffleMode(1, Value(), true);
    player->xmlControl(m_cmd, kLoad, levelItemId());
    player->commitCommandSequence();
    switchOnPlay(true);
    return;
  }
  play(levelItemId(), mode.get<std::string>());
}

void BVXML::directPlayWithIndexPath(IndexPath indexPath) {
  if (isSpecialRow(indexPath)) {
    specialItemActionForIndexPath(indexPath);
    return;
  }
  const Value* entry = entryForIndexPath(indexPath);
  // On a playlist level an entry with items opens instead; the rest go to contextMenu, which
  // answers only for audio.
  if (entry && flag(*entry, "hasitems") && isPlaylistLevel()) {
    descendInto(*entry);
    return;
  }
  contextMenu(indexPath);
}

void BVXML::xmlArtworkPlay(View* view) {
  if (isPlaylistLevel() || !isViewLoaded()) return;
  TableViewCell* cell = cellForSubview(view);
  if (!cell) return;
  const auto indexPath = tableView()->indexPathForCell(cell);
  if (!indexPath) return;
  // While blockPlay holds, a touch on the artwork offers the context menu and loads nothing.
  if (BVSPartyModeBase::blockPlay()) {
    directPlayWithIndexPath(*indexPath);
    return;
  }
  // Opaque backgrounds would cover the selection drawn behind the content, so they are cleared
  // before the row is selected.
  for (const auto& sub : cell->contentView()->subviews()) {
    sub->setBackgroundColor(Color::clear());
    sub->setOpaque(false);
  }
  cell->contentView()->setBackgroundColor(Color::clear());
  cell->contentView()->setOpaque(false);
  // The cell may be gone when the delay ends, so it is held weakly and then left alone.
  std::weak_ptr<View> life = cell->weak_from_this();
  platform::Scheduler::main().performAfter(this, "deselectCell:", kDeselectSeconds, [this, life] {
    if (auto c = life.lock()) deselectCell(dynamic_cast<TableViewCell*>(c.get()));
  });
  tableView()->selectRowAtIndexPath(*indexPath, true, TableViewScrollPosition::None);
  play(getElementForIndexPath(*indexPath), kLoad);
  switchOnPlay(true);
}

void BVXML::contextMenu(IndexPath indexPath) {
  const Value* entry = entryForIndexPath(indexPath);
  if (!entry || !flag(*entry, "isaudio")) return;
  const Value id = entry->value("id", Value());
  // The items differ in mode and next window: Add to end sends the level's command with playlist
  // and add, and the entry's id as item_id.
  auto item = [&](const char* token, const char* text, const char* icon, const char* mode, const char* next) {
    return Value{{"text", YVAppState::globalDictString(token, text)},
                 {"menuIconID", icon},
                 {"actions", {{"do", {{"cmd", Value::array({m_cmd, "playlist", mode})},
                                      {"params", {{"item_id", id}}},
                                      {"nextWindow", next}}}}}};
  };
  Value entries = Value::array();
  // While playing is blocked, only Play next and Add to end are offered.
  if (!BVSPartyModeBase::blockPlay()) entries.push_back(item("PLAY", "Play", "play", "load", "nowPlaying"));
  // Play next starts a stopped player, as in every other menu.
  entries.push_back(item("PLAY_NEXT", "Play next", "insert", "insert", "playNextParent"));
  entries.push_back(item("ADD_TO_END", "Add to end", "add", "add", "parent"));
  browse::ContextMenuRequest request;
  request.kind = browse::ContextMenuRequest::Kind::Entries;
  request.itemTitle = entryText(*entry);
  request.entries = std::move(entries);
  showContextMenu(browse::openRegistered<ViewController, browse::ContextMenuRequest>(browse::kContextMenu, request),
                  indexPath);
}

}  // namespace yarvo
