/*
 * Shows the stored web bookmarks in section 1 and, when one was handed in, a proposed bookmark in
 * section 0. Each appearance loads the list into m_allBookmarks; deleting, adding and finding a
 * wider icon change that copy and store it as a whole, while a flipped toggle waits for
 * viewWillDisappear to store it and notify. configureCell requests pictures and registers for
 * their announcements, and announceImageLoaded matches each arriving link against the bookmarks.
 * The widest picture per bookmark link sits in a map that all selectors share.
 */
#include "web/ui/YVBookmarkSelector.h"

#include <map>

#include "browse/YVAlbums.h"
#include "browse/ui/BVTableCategories.h"
#include "browse/ui/BVTableView.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "web/YVBookmarkList.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// Bookmark link -> the widest icon loaded for it in this run.
std::map<std::string, std::shared_ptr<const platform::Image>>& bestIcons() {
  // Built on the first call and shared by every selector, so a reopened sheet finds the icons of
  // an earlier one. Bookmarks with the same link share one entry.
  static std::map<std::string, std::shared_ptr<const platform::Image>> icons;
  return icons;
}

std::string urlOf(const Value& bookmark) { return stringForKey(bookmark, "url").value_or(""); }

// No picture counts as width 0, so the first picture that arrives for a bookmark beats an empty
// entry.
int widthOf(const std::shared_ptr<const platform::Image>& image) { return image ? image->width() : 0; }

}  // namespace

YVBookmarkSelector::YVBookmarkSelector(const std::string& rootTitle, const Value& command)
    : BVFundament(rootTitle, command) {}

// m_inMainView has to be cleared before the view loads, because viewDidLoad reads it to choose
// between permanent editing and the Edit and Cancel buttons.
std::shared_ptr<YVBookmarkSelector> YVBookmarkSelector::initWithNewBookmark(const std::optional<Value>& bookmark) {
  auto selector = std::make_shared<YVBookmarkSelector>(std::string(), Value());
  selector->m_newBookmark = bookmark;
  selector->m_inMainView = false;
  return selector;
}

// configureCell registers this object as a target; the registration must end with the object, or
// an announcement would reach a destroyed selector.
YVBookmarkSelector::~YVBookmarkSelector() { YVAlbums::albumsClass().unregisterNotifiersForTarget(this); }

// Looks up with find, not with the index operator, so asking for an unknown link adds no empty
// entry.
std::shared_ptr<const platform::Image> YVBookmarkSelector::bestIcon(const std::string& bookmarkLink) {
  const auto it = bestIcons().find(bookmarkLink);
  return it == bestIcons().end() ? nullptr : it->second;
}

void YVBookmarkSelector::resetBestIconsForTesting() { bestIcons().clear(); }

void YVBookmarkSelector::loadView() {
  auto table = std::make_shared<BVTableView>(Rect(), TableViewStyle::Plain);
  table->setAutoresizingMask(Autoresize::FlexibleSize);
  table->setBackgroundColor(Color::rgb255(243, 247, 252));
  setTableView(table);
}

void YVBookmarkSelector::viewDidLoad() {
  BVFundament::viewDidLoad();
  if (m_inMainView) {
    setEditing(true, false);
    return;
  }
  navigationItem()->setRightBarButtonItem(editButtonItem());
  auto cancel = std::make_shared<BarButtonItem>(BarButtonSystemItem::Cancel,
                                                ControlAction::make(this, "dismissMe", [this](Control*, const Event*) {
                                                  dismissMe();
                                                }));
  navigationItem()->setLeftBarButtonItem(cancel);
}

void YVBookmarkSelector::viewWillAppear(bool animated) {
  // Reads the list again at each appearance, so bookmarks stored elsewhere in the meantime show up
  // and later stores start from them.
  getAllBookmarks();
  BVFundament::viewWillAppear(animated);
}

void YVBookmarkSelector::viewWillDisappear(bool animated) {
  BVFundament::viewWillDisappear(animated);
  // Only a flipped toggle sets the flag; deletes and adds have already stored the list and launch
  // no notification here. The list is stored before the notifications go out, so whoever rebuilds
  // in response reads the new one.
  if (!m_menuChanged) return;
  m_menuChanged = false;
  YVBookmarkList::store(m_allBookmarks);
  // The home menu and every screen following the current server rebuild.
  auto server = YVServer::currentServer();
  YVServer::launchNotifications(256, server, server);
}

void YVBookmarkSelector::setEditing(bool editing, bool animated) {
  BVFundament::setEditing(editing, animated);
  if (!isViewLoaded()) return;
  tableView()->setEditing(editing, animated);
  // The indentation depends on isEditing(), so visible rows are configured again; the others pick
  // it up when they are next configured.
  for (TableViewCell* cell : tableView()->visibleCells()) {
    if (auto path = tableView()->indexPathForCell(cell)) configureCell(*cell, *path);
  }
}

void YVBookmarkSelector::getAllBookmarks() {
  std::string version = platform::applicationBuildNumber();
  if (version.empty()) version = platform::applicationVersion();
  m_allBookmarks = YVBookmarkList::loadAll(version);
  if (isViewLoaded()) tableView()->reloadData();
}

void YVBookmarkSelector::dismissMe() {
  // Inside a navigation controller that controller is what was presented, so the presenter is
  // looked up from it. Without a presenter or parent the sheet itself gets the call.
  ViewController* sheet = navigationController() ? static_cast<ViewController*>(navigationController()) : this;
  ViewController* presenter = sheet->presentingViewController();
  if (!presenter) presenter = sheet->parentViewController();
  if (presenter) {
    presenter->dismissModalViewControllerAnimated(true);
  } else {
    sheet->dismissModalViewControllerAnimated(true);
  }
}

std::string YVBookmarkSelector::getEditLabel() const {
  return isEditing() ? YVAppState::globalDictString("DONE_EDITING", "Done Editing")
                     : localizedString("Edit Bookmark List");
}

// --- table ---

int YVBookmarkSelector::numberOfSectionsInTableView(TableView&) { return 2; }

// Without a proposal section 0 stays but has no rows, so the stored bookmarks are section 1 in
// both roles.
int YVBookmarkSelector::numberOfRowsInSection(TableView&, int section) {
  if (section == 0) return m_newBookmark ? 1 : 0;
  return static_cast<int>(m_allBookmarks.size());
}

std::string YVBookmarkSelector::titleForHeaderInSection(TableView&, int section) {
  return section == 1 ? localizedString("Bookmarks") : std::string();
}

std::shared_ptr<TableViewCell> YVBookmarkSelector::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, kCellIdentifier);
  configureCell(*cell, indexPath);
  return cell;
}

bool YVBookmarkSelector::canEditRowAtIndexPath(TableView&, IndexPath indexPath) { return indexPath.section != 0; }

TableViewCellEditingStyle YVBookmarkSelector::editingStyleForRowAtIndexPath(TableView&, IndexPath indexPath) {
  return indexPath.section == 0 ? TableViewCellEditingStyle::None : TableViewCellEditingStyle::Delete;
}

bool YVBookmarkSelector::shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath indexPath) {
  return indexPath.section != 0;
}

void YVBookmarkSelector::commitEditingStyle(TableView& table, TableViewCellEditingStyle style, IndexPath indexPath) {
  if (style != TableViewCellEditingStyle::Delete || indexPath.section != 1) return;
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(m_allBookmarks.size())) return;
  // The list shrinks before the table hears of it: on deleting one of five rows,
  // numberOfRowsInSection already answers 4 when the table drops the row.
  m_allBookmarks.erase(m_allBookmarks.begin() + indexPath.row);
  YVBookmarkList::store(m_allBookmarks);
  table.deleteRowsAtIndexPaths({indexPath}, TableViewRowAnimation::Fade);
}

// A stored bookmark goes to the delegate and closes the sheet; with no live delegate the tap does
// nothing and the screen stays open. The proposal is appended and stored instead, without telling
// the delegate.
void YVBookmarkSelector::didSelectRowAtIndexPath(TableView&, IndexPath indexPath) {
  if (indexPath.section == 1) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(m_allBookmarks.size())) return;
    YVBookmarkSelectorDelegate* d = delegate();
    if (!d) return;
    // A copy, so the link stays valid even if the delegate's work changes the list.
    const std::string link = urlOf(m_allBookmarks[static_cast<size_t>(indexPath.row)]);
    d->bookmarkSelectorBookmarkSelected(*this, link);
    dismissMe();
    return;
  }
  if (indexPath.section == 0 && m_newBookmark) {
    m_allBookmarks.push_back(*m_newBookmark);
    YVBookmarkList::store(m_allBookmarks);
    dismissMe();
  }
}

// The pointer leads into m_newBookmark or m_allBookmarks and holds only until that changes: an
// add, a delete or a reload ends it. A row outside the list gives nullptr.
Value* YVBookmarkSelector::bookmarkFor(IndexPath indexPath) {
  if (indexPath.section == 0) return m_newBookmark ? &*m_newBookmark : nullptr;
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(m_allBookmarks.size())) return nullptr;
  return &m_allBookmarks[static_cast<size_t>(indexPath.row)];
}

// Fills the whole cell, since a reused one still carries another row's content. It also changes
// the bookmark: the first pass over a row turns "allIcons" into "allIconsLoading".
void YVBookmarkSelector::configureCell(TableViewCell& cell, IndexPath indexPath) {
  Value* bookmark = bookmarkFor(indexPath);
  const bool inList = indexPath.section == 1;
  // Stands in when there is no bookmark for the row, so the reads below yield empty texts.
  const Value none = Value::object();
  const Value& b = bookmark ? *bookmark : none;
  const std::string title = stringForKey(b, "title").value_or("");
  cell.textLabel()->setText(inList ? title : fillPlaceholders(localizedString("Add bookmark: %@"), {title}));
  cell.detailTextLabel()->setText(urlOf(b));

  std::shared_ptr<const platform::Image> image = bestIcon(urlOf(b));
  if (!m_imageLoader) {
    // Registers once per selector, and before the requests below, so that no picture arriving
    // early goes unannounced.
    YVAlbums::albumsClass().registerMasterNotifier(this, ArtworkAnnounce::kAlbumImageLoaded);
    m_imageLoader = true;
  }
  if (!image) {
    if (const auto icon = stringForKey(b, "iconUrl")) image = YVAlbums::getArtworkWithIDorURL(*icon, true, false, false);
  }
  if (bookmark) {
    if (const Value* all = arrayForKey(*bookmark, "allIcons")) {
      // A copy, because the original lives inside the bookmark and is erased below.
      const Value candidates = *all;
      for (const Value& candidate : candidates) {
        if (!candidate.is_string()) continue;
        // With a 16 wide icon and candidates 57 and 32 wide already at hand, the 57 is shown and
        // the 32 passed over. Candidates that arrive later come through announceImageLoaded.
        auto picture = YVAlbums::getArtworkWithIDorURL(candidate, true, false, false);
        // A candidate replaces a narrower picture; it never fills a gap.
        if (image && picture && widthOf(picture) > widthOf(image)) image = picture;
      }
      (*bookmark)["allIconsLoading"] = candidates;
      // The candidates are requested once: the next pass finds only "allIconsLoading" and removes
      // that too, after which _checkItem matches "iconUrl" alone. The proposal is no part of the
      // list, so its changes are not stored here.
      bookmark->erase("allIcons");
      if (inList) YVBookmarkList::store(m_allBookmarks);
    } else if (bookmark->contains("allIconsLoading")) {
      bookmark->erase("allIconsLoading");
      if (inList) YVBookmarkList::store(m_allBookmarks);
    }
  }
  cell.imageView()->setImage(imageFromDecoded(image));

  if (bookmark && inList) {
    auto toggle = _createMyAppsButton();
    toggle->setAccessibilityLabel("Show in MyApps");
    toggle->setSelected(boolOf(nonNullObjextForKey(b, "inMyApps")));
    cell.setEditingAccessoryView(toggle);
  } else {
    // Takes away the toggle a reused cell may have kept from a stored bookmark's row.
    cell.setEditingAccessoryView(nullptr);
  }
  cell.setIndentationLevel(inList && isEditing() ? 1 : 0);
}

std::shared_ptr<Button> YVBookmarkSelector::_createMyAppsButton() {
  const Image off = Image::named(kToggleOff);
  const Image on = Image::named(kToggleOn);
  // The button takes the size of the off picture; if that is missing, 29 by 29 keeps an area to
  // tap.
  auto button = std::make_shared<Button>(Rect(0, 0, off.isNull() ? 29 : off.size().width,
                                              off.isNull() ? 29 : off.size().height));
  button->setImage(off, ControlState::Normal);
  button->setImage(on, ControlState::Selected);
  // The action captures a plain pointer, since a shared one held by the button's own action would
  // keep the button alive for good.
  Button* raw = button.get();
  button->addTarget(ControlAction::make(this, "accessoryButtonTapped:",
                                        [this, raw](Control*, const Event*) { accessoryButtonTapped(*raw); }),
                    ControlEvent::TouchUpInside);
  return button;
}

void YVBookmarkSelector::accessoryButtonTapped(Button& button) {
  button.setSelected(!button.isSelected());
  TableViewCell* cell = cellForSubview(&button);
  // The row is looked up at the tap, not remembered when the button is made, because deletes shift
  // rows: once row 1 is gone, the former row 2 is row 1.
  const auto path = cell && isViewLoaded() ? tableView()->indexPathForCell(cell) : std::nullopt;
  if (!path || path->section != 1 || path->row >= static_cast<int>(m_allBookmarks.size())) return;
  // Changes the list in memory only; m_menuChanged makes viewWillDisappear store it.
  m_allBookmarks[static_cast<size_t>(path->row)]["inMyApps"] = button.isSelected();
  m_menuChanged = true;
}

// --- artwork ---

bool YVBookmarkSelector::_checkItem(Value& bookmark, const std::string& link,
                                    const std::shared_ptr<const platform::Image>& image) {
  // The link may be the bookmark's current icon or one of the candidates still marked as loading.
  bool matches = stringForKey(bookmark, "iconUrl") == link;
  if (const Value* loading = arrayForKey(bookmark, "allIconsLoading")) {
    for (const Value& candidate : *loading) matches = matches || (candidate.is_string() && candidate == link);
  }
  if (!matches || !image) return false;
  const std::string key = urlOf(bookmark);
  // Only a wider picture wins: with 32 known, another 32 returns false, while 57 replaces it in
  // the map and becomes "iconUrl". True tells the caller to redraw the row and, for a stored
  // bookmark, to store the list.
  if (widthOf(bestIcon(key)) >= widthOf(image)) return false;
  bestIcons()[key] = image;
  bookmark["iconUrl"] = link;
  return true;
}

void YVBookmarkSelector::announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                                             const std::string& key) {
  // Announcements for a numbered row are not for this screen; here the key is the picture's link.
  if (row != -1) return;
  m_changeNow = false;
  TableView* table = isViewLoaded() ? tableView() : nullptr;
  // Sets only the picture. Running configureCell instead would start requests again and move the
  // candidate lists on.
  auto show = [&](IndexPath path) {
    if (!table) return;
    if (TableViewCell* cell = table->cellForRowAtIndexPath(path)) {
      cell->imageView()->setImage(imageFromDecoded(image));
      cell->setNeedsLayout();
    }
  };
  if (m_newBookmark && _checkItem(*m_newBookmark, key, image)) show(IndexPath{0, 0});
  for (size_t i = 0; i < m_allBookmarks.size(); ++i) {
    if (_checkItem(m_allBookmarks[i], key, image)) {
      show(IndexPath{1, static_cast<int>(i)});
      m_changeNow = true;
    }
  }
  // Stores once after the loop, however many bookmarks matched; a new icon for the proposal alone
  // stores nothing.
  if (m_changeNow) YVBookmarkList::store(m_allBookmarks);
}

}  // namespace yarvo
