/*
 * Browses the server's music folders one level per screen: the root has no criterion, a subfolder
 * carries its folder_id. The type of an entry decides what a row does: folders and playlists push
 * another screen, text is inert, the rest is played. When a list arrives, announceListNew settles
 * whether section 0 is a play-all row, which shifts the list's own sections by one, and how tall
 * the rows are; layout, headings and taps build on both. Playing loads the whole folder where
 * player, server and play mode allow it, and otherwise handles the single item.
 */
#include "browse/ui/BVMusicFolder.h"

#include <random>

#include "browse/YVAlbums.h"
#include "browse/YVArtworkStack.h"
#include "browse/YVBrowseSettings.h"
#include "browse/YVMusicFolder.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVPlaylistsTracks.h"
#include "browse/ui/BrowseCellParts.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr const char* kModeLoad = "load";
constexpr size_t kDisclosureBelow = 26;
// Up to this many entries the list has one heading, its title; beyond it the sections get headings
// of their own.
constexpr size_t kFewEntries = 50;
constexpr double kPlainRow = 44.0;
constexpr double kCoverRow = 66.0;

std::string typeOf(const Value& entry) { return stringForKey(entry, "type").value_or(std::string()); }

// Without a current server the answer is no, so callers need no check of their own.
bool serverPlaysTrackInAlbum() {
  const auto server = YVServer::currentServer();
  return server && server->canPlaytrackalbum();
}

}  // namespace

int32_t BVMusicFolder::shuffledStart(uint32_t tracks) {
  // Zero must leave early: tracks - 1 would wrap around to the largest unsigned value. Otherwise
  // both bounds are included, so 12 tracks give a start from 0 to 11.
  if (tracks == 0) return 0;
  // Seeded once and shared by later calls; being static and unlocked, it belongs to one thread.
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<uint32_t> pick(0, tracks - 1);
  return static_cast<int32_t>(pick(generator));
}

std::shared_ptr<BVMusicFolder> BVMusicFolder::initWithRootTitle(const std::optional<std::string>& title,
                                                                const Value&) {
  std::shared_ptr<BVMusicFolder> screen(new BVMusicFolder(true));
  screen->setScreenTitle(title ? *title : YVAppState::globalDictString("BROWSE_MUSIC_FOLDER", "Music Folder"));
  screen->setSortOrder(SortOrderFilename);
  // The root listens for server and cache changes, and no list is requested here: viewWillAppear
  // does that.
  YVServer::registerServerNotifier(screen.get(),
                                   YVServerEvents::kCurrentServerChangedBit | YVServerEvents::kInvalidCacheBit);
  return screen;
}

std::shared_ptr<BVMusicFolder> BVMusicFolder::initWithTitle(const std::string& title, const Value& criterion,
                                                            int32_t sortOrder) {
  std::shared_ptr<BVMusicFolder> screen(new BVMusicFolder(false));
  screen->setScreenTitle(title);
  screen->setSortOrder(sortOrder);
  // Anything but an object becomes an empty value, because playing a track later tests is_object
  // to decide whether the folder can be loaded.
  screen->setCriterion(criterion.is_object() ? criterion : Value());
  // Has to come last, since makeList reads the criterion and sort order set above.
  screen->makeList();
  return screen;
}

// Null without a list and also for a list of another class, so one check by the caller covers
// both.
YVMusicFolder* BVMusicFolder::folder() const { return dynamic_cast<YVMusicFolder*>(myList().get()); }

void BVMusicFolder::makeList() {
  setMyList(YVMusicFolder::initWithCriterion(criterion(), sortOrder(), listAction(), 100));
}

void BVMusicFolder::viewWillAppear(bool animated) {
  // A subfolder already got its list from initWithTitle; for the root the first request starts
  // here.
  if (!myList()) makeList();
  BVBase::viewWillAppear(animated);
}

void BVMusicFolder::notifyCacheInvalidated(const platform::Notification&) {
  // A subfolder screen keeps the list it has.
  if (!m_isRoot) return;
  if (const auto old = myList()) {
    // Detached before it is cancelled, so nothing the old list still announces reaches this screen
    // while the new one loads.
    old->unregisterNotifiersForTarget(this);
    old->cancel();
  }
  makeList();
}

// --- the play-all row and the play-mode button ---

bool BVMusicFolder::wantsPlayAllRow() const {
  const YVMusicFolder* f = folder();
  if (!f) return false;
  // In a folder that mixes subfolders and tracks, the row needs a server able to play a track
  // within its album. With 3 subfolders and 10 tracks, other servers show no row.
  if (f->hasSubfolders() && !serverPlaysTrackInAlbum()) return false;
  return f->playableTracks() > 0;
}

double BVMusicFolder::bvRowHeight() const {
  const YVMusicFolder* f = folder();
  // The list is asked as a whole, so folders and tracks share one height, 66 or 44.
  return f && f->hasImages() ? kCoverRow : kPlainRow;
}

void BVMusicFolder::announceListNew(YVBaseList& list) {
  if (!myList()) return;
  // Both branches below may call for the bar button; this keeps it from being set up twice in one
  // pass.
  bool buttonSetUp = false;
  if (wantsPlayAllRow()) {
    // Acts on a change of state, so a repeated announcement does not set the row up again. The
    // flag is set before the button is made because addPlayModes does nothing without it.
    if (!offsetItem()) {
      setOffsetItem(true);
      if (isViewLoaded()) createRightBarButton();
      buttonSetUp = true;
    }
  } else if (offsetItem()) {
    setOffsetItem(false);
  }
  // Compares with the height last applied, so announcements that leave it alone cause no reload
  // here. A change needs the reload because the name and cover frames are computed from the
  // height.
  if (isViewLoaded() && m_builtRowHeight != bvRowHeight()) {
    // Tracks with covers have arrived: the rows grow.
    m_builtRowHeight = bvRowHeight();
    tableView()->setRowHeight(m_builtRowHeight);
    if (!buttonSetUp) createRightBarButton();
    tableView()->reloadData();
  }
  // Takes over the order the list really has before the base class handles the announcement.
  setSortOrder(list.sort());
  BVBase::announceListNew(list);
}

void BVMusicFolder::createRightBarButton() {
  if (playModeButton()) {
    addPlayModes();
    return;
  }
  createPlayModeBarButton();
}

void BVMusicFolder::addPlayModes() {
  NPUIMultiStateButton* button = playModeButton();
  // The modes belong to the play-all row, so without that row the button gets none.
  if (!button || !offsetItem()) return;
  auto toggle = ControlAction::make(this, "togglePlayMode:", [this](Control* c, const Event*) { togglePlayMode(c); });
  const bool blocked = BVSPartyModeBase::blockPlay();
  // While playing is blocked, replacing the playlist is not offered and the two adding modes
  // remain.
  if (!blocked) button->addStateWithMode(Value(kModeLoad), toggle, Image::named("barplay.png"));
  button->addStateWithMode(Value("add"), toggle, Image::named("barplus.png"));
  button->addStateWithMode(Value("insert"), toggle, Image::named("barplaynext.png"));
  const Value stored = YVAppState::getAppStateForKey(Value(playmodeKey()));
  // A stored mode comes first. With none stored the button starts in load, or in add when load was
  // left out above.
  button->setMode(!stored.is_null() ? stored : Value(blocked ? "add" : kModeLoad));
}

void BVMusicFolder::togglePlayMode(Control* button) {
  BVBase::togglePlayMode(button);
  // The text and shuffle mark of the play-all row depend on the mode, so the row is refreshed
  // after the base class has switched it.
  reconfigureSpecialCell();
}

void BVMusicFolder::reconfigureSpecialCell() {
  if (!offsetItem() || !isViewLoaded()) return;
  // The table returns no cell while the row is scrolled away; it is then configured when it next
  // appears.
  if (TableViewCell* cell = tableView()->cellForRowAtIndexPath({0, 0})) configureSpecialCell(*cell, {0, 0});
}

// Goes with titleForHeaderInSection, where the list title is a heading up to 50 entries and gives
// way to index headings from 51 on.
bool BVMusicFolder::titleInTitle() const { return m_isRoot || count() > static_cast<int32_t>(kFewEntries); }

// --- rows ---

std::shared_ptr<TableViewCell> BVMusicFolder::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  auto cell = plainListCell(identifier);
  const double h = bvRowHeight();
  cell->setAutoresizingMask(Autoresize::FlexibleHeight);
  // The label is centred for the current height: y is 1 in a row of 44 and 12 in a row of 66.
  // configureCell sets the frame again for reused cells.
  BrowseCellParts::LabelStyle style{kNameTag, Rect(11, (h - 42) / 2, 285, 42), Font::boldSystemFont(19), 15,
                                    TextAlignment::Left, LineBreakMode::MiddleTruncation, bvTextColor()};
  auto name = BrowseCellParts::addLabel(*cell, *this, style);
  name->setNumberOfLines(2);
  name->setAutoresizingMask(Autoresize::FlexibleRightMargin);
  auto cover = std::make_shared<ImageView>(Rect(0, 0, h, h));
  cover->setTag(kCoverTag);
  // Stays hidden until configureCell meets a track with an id.
  cover->setHidden(true);
  cover->setContentMode(ContentMode::ScaleAspectFit);
  cell->contentView()->addSubview(cover);
  return cell;
}

void BVMusicFolder::configureSpecialCell(TableViewCell& cell, IndexPath) {
  // Centred in the special row itself, also while the folder's rows are
  // taller.
  const double rowHeight = bvSpecialRowHeight();
  const bool load = playMode() == kModeLoad;
  if (Label* label = BrowseCellParts::label(cell, kSpecialLabelTag)) {
    label->setText(specialItemTrackText(load));
    // One point of the height is left out before centring: a row of 44 would put the label at y
    // 6.5.
    label->setFrame(Rect(10, (rowHeight - 1 - 30) / 2, 275, 30));
  }
  const auto player = YVPlayer::currentPlayer();
  // The mark needs a list in server order, load mode and a current player that plays the other
  // tracks too; a missing player simply turns it off.
  setShuffleMark(cell, myList() && myList()->sort() == SortOrderServer && load && player && player->playothertracks());
  if (auto* image = dynamic_cast<YVImageControl*>(cell.viewWithTag(kSpecialImageTag))) {
    image->setImage(Image());
    image->setHidden(true);
  }
}

void BVMusicFolder::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) {
    configureSpecialCell(cell, indexPath);
    return;
  }
  const Value* entry = entryForIndexPath(indexPath);
  const double w = rowLayoutWidth();
  const double r = bvRowHeight();
  const std::string type = entry ? typeOf(*entry) : std::string();
  const bool track = type == "track";
  const bool container = type == "folder" || type == "playlist";
  // A short list marks its containers, and so does a list of any length when the server can play a
  // track within its album.
  const bool disclose =
      container && ((myList() && myList()->count() < kDisclosureBelow) || serverPlaysTrackInAlbum());
  setDisclosure(cell, disclose);
  // The tag links the cell to its track for covers that arrive later. The value -1 marks other
  // rows, so a reused cell must lose its old id here.
  cell.setTag(track ? intForKey(*entry, "id") : -1);

  Label* name = BrowseCellParts::label(cell, kNameTag);
  // A track leaves a square as wide as the row is high for its cover. At width 320 and height 66
  // its name starts at 77 and is 219 wide; a folder's starts at 11 and is 285 wide, so both end at
  // 296.
  const double c = track ? r : 0;
  double x = c + 11;
  double width = w - 35 - c;
  if (type == "playlist") {
    x = 30;
    width = w - 55;
    cell.imageView()->setImage(Image::named("rightarrow.png"));
  } else if (ImageView* image = cell.imageView()) {
    // A reused cell may still show a playlist's arrow.
    image->setImage(Image());
  }
  if (name) {
    name->setFrame(Rect(x, (r - 42) / 2, width, 42));
    if (entry) {
      const std::string filename = stringForKey(*entry, "filename").value_or("");
      // The length counts bytes, not characters. At width 320 the limit is about 22.9, so 22 bytes
      // keep size 19 and 23 drop to 15.
      name->setFont(Font::boldSystemFont(static_cast<double>(filename.size()) > w / 14 ? 15 : 19));
      name->setLineBreakMode(LineBreakMode::MiddleTruncation);
      name->setText(filename);
    } else {
      name->setLineBreakMode(LineBreakMode::TailTruncation);
      // An entry that is not there yet must blank the label, or a reused cell would show another
      // row's name.
      name->setText("");
    }
  }
  auto* cover = dynamic_cast<ImageView*>(cell.viewWithTag(kCoverTag));
  if (!cover) return;
  const Value* trackId = track ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!trackId) {
    cover->setHidden(true);
    return;
  }
  cover->setFrame(Rect(0, 0, r, r));
  cover->setHidden(false);
  // Registered once per screen, at the first track that needs a cover; a folder without tracks
  // does not listen for artwork.
  if (!m_imageLoader) {
    YVAlbums::albumsClass().registerMasterNotifier(
        this, ArtworkAnnounce::kAlbumImageLoaded | ArtworkAnnounce::kTrackImageLoaded);
    m_imageLoader = true;
  }
  // With a known album the cover is requested by album and a late image is matched in
  // announceImageLoaded. Otherwise it is requested by track, and announceTrackImageLoaded records
  // the album for the next time.
  if (auto album = YVAlbums::getAlbum4Track(*trackId)) {
    cover->setImage(imageFromDecoded(YVAlbums::getArtworkWithID(Value(*album))));
  } else {
    cover->setImage(imageFromDecoded(YVAlbums::getArtworkWithTrackID(*trackId)));
  }
}

std::optional<std::string> BVMusicFolder::getElementForIndexPath(IndexPath indexPath) const {
  if (offsetItem() && indexPath.section == 0) return std::nullopt;
  const Value* entry = entryForIndexPath(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return std::nullopt;
  const std::string type = typeOf(*entry);
  // Text rows and unknown types have no element, even with an id. A folder with id 7 gives
  // folder_id:7.
  if (type != "folder" && type != "track" && type != "playlist") return std::nullopt;
  return type + "_id:" + YVArtworkStack::keyText(*id);
}

std::optional<std::string> BVMusicFolder::itemName4IndexPath(IndexPath indexPath) const {
  if (offsetItem() && indexPath.section == 0) return std::nullopt;
  const Value* entry = entryForIndexPath(indexPath);
  // No entry means no name, whereas an entry without a filename has an empty one.
  if (!entry || !entry->is_object()) return std::nullopt;
  return stringForKey(*entry, "filename").value_or("");
}

void BVMusicFolder::contextMenu(IndexPath indexPath) {
  if (!YVPlayer::currentPlayer()) return;
  const Value* entry = entryForIndexPath(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  const std::string type = entry ? typeOf(*entry) : std::string();
  if (!id || type == "text") return;
  if (type == "track") {
    createTrackInfoMenu(indexPath);
    return;
  }
  // Tracks and text have left above, so whatever is not a playlist is treated as a folder.
  const Value item{{type == "playlist" ? "playlist_id" : "folder_id", *id}};
  createContextMenu(item, itemType(item), stringForKey(*entry, "filename"), indexPath);
}

// --- covers ---

void BVMusicFolder::announceTrackImageLoaded(const std::shared_ptr<const platform::Image>& image,
                                             const std::string& trackId, const std::string& albumId) {
  // Recorded before the view is checked, so the album is known later even if no cell can be
  // updated now.
  YVAlbums::setTrack(Value(trackId), Value(albumId));
  if (!isViewLoaded()) return;
  // Cell tags are integers, so the id is converted for the comparison: "123" matches tag 123. The
  // loop does not stop at a match, as one track may fill several rows.
  const int32_t tag = leadingInt32(trackId);
  for (TableViewCell* cell : tableView()->visibleCells()) {
    if (cell->tag() != tag) continue;
    if (auto* cover = dynamic_cast<ImageView*>(cell->viewWithTag(kCoverTag))) cover->setImage(imageFromDecoded(image));
  }
}

void BVMusicFolder::announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                                        const std::string& key) {
  if (row == -1 || !isViewLoaded()) return;
  for (TableViewCell* cell : tableView()->visibleCells()) {
    if (cell->tag() < 0) continue;
    // The image is known by its album, so a visible track is mapped to its album and compared with
    // the key. Several tracks of one album are all updated.
    const auto album = YVAlbums::getAlbum4Track(Value(std::to_string(cell->tag())));
    if (!album || *album != key) continue;
    if (auto* cover = dynamic_cast<ImageView*>(cell->viewWithTag(kCoverTag))) cover->setImage(imageFromDecoded(image));
  }
}

// --- sections ---

int BVMusicFolder::numberOfSectionsInTableView(TableView&) {
  const size_t sections = myList() ? myList()->indexes().size() : 0;
  // There is at least one section, even without a list or an index. Five index sections and the
  // play-all row make 6.
  return static_cast<int>(std::max<size_t>(sections, 1)) + (offsetItem() ? 1 : 0);
}

std::vector<std::string> BVMusicFolder::sectionIndexTitlesForTableView(TableView&) {
  return myList() ? myList()->indexArray() : std::vector<std::string>();
}

std::string BVMusicFolder::titleForHeaderInSection(TableView&, int section) {
  if (offsetItem() && section == 0) return {};
  const auto& list = myList();
  if (!list) return {};
  // From here on s counts the list's own sections: with a play-all row, table section 1 is list
  // section 0.
  const int s = section - (offsetItem() ? 1 : 0);
  if (list->count() <= kFewEntries) return s == 0 ? listTitle() : std::string();
  const int32_t code = list->sort();
  if (code == SortOrderFilename || code == SortOrderTextkey) {
    const auto& letters = indexElements();
    // The table may ask for more sections than there are letters, for instance the one shown when
    // the index is empty.
    if (s < 0 || static_cast<size_t>(s) >= letters.size()) return {};
    const std::string& letter = letters[static_cast<size_t>(s)];
    // A letter without entries gets no heading.
    return hasSectionForKey(letter) ? letter : std::string();
  }
  if (code == SortOrderServer) {
    const auto& sections = list->indexes();
    if (s < 0 || static_cast<size_t>(s) >= sections.size()) return {};
    return sections[static_cast<size_t>(s)].key.value_or("");
  }
  return {};
}

bool BVMusicFolder::hasSectionForKey(const std::string& key) const {
  const auto& list = myList();
  if (!list) return false;
  if (list->sort() == SortOrderServer || list->count() <= kFewEntries) {
    // In server order the key is not looked at: a list with entries answers yes. A short list in
    // another order answers no, as it has no letter headings.
    return list->sort() == SortOrderServer && list->count() > 0;
  }
  return list->hasSectionForKey(key);
}

// --- taps ---

bool BVMusicFolder::openEntry(const Value& entry) {
  const Value* id = nonNullObjextForKey(entry, "id");
  const std::string type = typeOf(entry);
  // Tracks, text and entries without an id are refused, which pushout takes as having nothing to
  // open.
  if (!id || (type != "playlist" && type != "folder")) return false;
  const std::string title = stringForKey(entry, "filename").value_or("");
  std::shared_ptr<ViewController> next;
  if (type == "playlist") {
    // A playlist keeps the server's order, while a folder is sorted by filename.
    next = BVPlaylistsTracks::initWithTitle(title, Value{{"playlist_id", *id}}, SortOrderServer);
  } else {
    next = BVMusicFolder::initWithTitle(title, Value{{"folder_id", *id}}, SortOrderFilename);
  }
  if (NavigationController* nav = navigationController()) nav->pushViewController(next, true);
  return true;
}

void BVMusicFolder::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (offsetItem() && indexPath.section == 0) {
    if (myList()) setSortOrder(myList()->sort());
    specialItemActionForIndexPath(indexPath);
    return;
  }
  const Value* entry = entryForIndexPath(indexPath);
  // A row whose entry has not arrived ignores the tap.
  if (!entry) return;
  const std::string type = typeOf(*entry);
  if (type == "text") return;
  if (type == "playlist" || type == "folder") {
    openEntry(*entry);
    return;
  }
  playItemWithIndexPath(indexPath);
}

void BVMusicFolder::_playItemWithIndexPath(IndexPath indexPath, bool shuffle) {
  const auto player = YVPlayer::currentPlayer();
  const YVMusicFolder* f = folder();
  // The root has no criterion to load the folder with: there a track plays
  // alone (a load would send at most the shuffle change).
  const bool loadPath = criterion().is_object() && player && player->playothertracks() &&
                        playMode() == kModeLoad && f && (!f->hasSubfolders() || serverPlaysTrackInAlbum());
  if (!loadPath) {
    // The play-mode button has modes only together with the play-all row, so the two cases take
    // different ways to play the item.
    if (offsetItem()) {
      singleItemPlayWithIndexPath(indexPath);
    } else {
      directPlayWithIndexPath(indexPath);
    }
    return;
  }
  const Value* entry = entryForIndexPath(indexPath);
  if (!entry || rowForIndexPath(indexPath) < 0) return;
  int32_t start = 0;
  if (shuffle) {
    // A shuffled start ignores which row was given; the row only had to pass the check above.
    start = shuffledStart(f->playableTracks());
  } else {
    const int32_t number = intForKey(*entry, "playlistIndex");
    // The number counts from 1 and the start from 0: track 3 starts at 2, and 1 or less starts at
    // 0.
    start = number >= 2 ? number - 1 : 0;
  }
  player->beginCommandSequence();
  // Set before the load and inside the same sequence. A plain tap sets 0, so a shuffle left on
  // from before does not carry over to this load.
  player->setShuffleMode(shuffle ? 1 : 0, Value(), true);
  player->playlistLoadWithCriterion(criterion(), start);
  player->commitCommandSequence();
  switchOnPlay(true);
}

void BVMusicFolder::specialItemActionForIndexPath(IndexPath indexPath) {
  if (serverPlaysTrackInAlbum() && playMode() == kModeLoad) {
    // Section 0 is the play-all row, so {1, 0} names the first row of the list itself.
    _playItemWithIndexPath({1, 0}, true);
    return;
  }
  if (myList()) setSortOrder(myList()->sort());
  BVBase::specialItemActionForIndexPath(indexPath);
}

bool BVMusicFolder::pushout() {
  if (YVBrowseSettings::inhibitPushout()) return false;
  const Value* entry = myList() ? myList()->entryForRow(0) : nullptr;
  // Only the first entry is tried: if it is a track, or has not been loaded, the screen stays
  // where it is.
  if (!entry || !openEntry(*entry)) return false;
  // Set after a successful opening, so a refused attempt leaves the flag alone.
  setPopout(true);
  return true;
}

}  // namespace yarvo
