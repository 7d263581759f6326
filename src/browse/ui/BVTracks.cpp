/*
 * Shows a list of tracks, chosen by a criterion and a sort order, and plays from it. The list
 * supplies the rows and the sections; when there is a criterion, section 0 is a special row and
 * the list's sections move down by one, a shift that each index path method has to allow for. The
 * play mode and the current player decide whether a tap plays one track or loads the surrounding
 * list from that track on. A criterion with an album id also gives the special row artwork,
 * redrawn when the image arrives.
 */
#include "browse/ui/BVTracks.h"

#include "browse/YVAlbums.h"
#include "browse/YVArtworkStack.h"
#include "browse/YVSortCodes.h"
#include "browse/YVTrackList.h"
#include "browse/ui/BrowseCellParts.h"
#include "browse/ui/BrowseSeams.h"
#include "browse/ui/RegisteredScreens.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr const char* kModeLoad = "load";
constexpr int32_t kFewForDuration = 50;

// The play modes' overlay was shown in this run (one flag for all track
// lists).
bool modeHelpShownThisRun = false;

}  // namespace

std::shared_ptr<BVTracks> BVTracks::initWithTitle(const std::string& title, const Value& criterion,
                                                  int32_t sortOrder) {
  std::shared_ptr<BVTracks> screen(new BVTracks());
  screen->setUp(title, criterion, sortOrder);
  // setUp has to run first, because the album id and the list are both taken from the stored
  // criterion.
  if (screen->criterion().is_object()) {
    if (const Value* album = nonNullObjextForKey(screen->criterion(), "album_id")) screen->m_albumID = *album;
  }
  YVAlbums::albumsClass().registerMasterNotifier(screen.get(), ArtworkAnnounce::kAlbumImageLoaded);
  screen->setMyList(YVTrackList::initWithCriterion(screen->criterion(), sortOrder, screen->listAction(), 50));
  return screen;
}

BVTracks::~BVTracks() = default;

void BVTracks::setUp(const std::string& title, const Value& criterion, int32_t sortOrder) {
  setScreenTitle(title);
  setSortOrder(sortOrder);
  // A criterion that is not an object is stored as null and leaves the screen without its special
  // row.
  setCriterion(criterion.is_object() ? criterion : Value());
  setOffsetItem(criterion.is_object());
}

void BVTracks::resetModeHelpShownForTesting() { modeHelpShownThisRun = false; }

// configureSpecialCell centres the label from this height: 75 puts the 30-point label at y 22, and
// 47 puts it at y 8.
double BVTracks::bvSpecialRowHeight() const { return m_albumID ? 75.0 : 47.0; }

bool BVTracks::loadsWholeLists() const {
  const auto player = YVPlayer::currentPlayer();
  // All three must hold: a current player, its playothertracks setting and the load mode. Without
  // a player the answer is false and taps play single tracks.
  return player && player->playothertracks() && playMode() == kModeLoad;
}

// --- the play-mode button ---

void BVTracks::createRightBarButton() { createPlayModeBarButton(); }

void BVTracks::addPlayModes() { addStandardPlayModes(); }

void BVTracks::togglePlayMode(Control* button) {
  BVBase::togglePlayMode(button);
  // The special row's text and shuffle mark depend on playMode(), so it is redrawn after the base
  // has handled the button.
  reconfigureSpecialCell();
}

void BVTracks::reconfigureSpecialCell() {
  if (!offsetItem() || !isViewLoaded()) return;
  // When the table has no cell for the row there is nothing to redraw.
  if (TableViewCell* cell = tableView()->cellForRowAtIndexPath({0, 0})) configureSpecialCell(*cell, {0, 0});
}

// --- rows ---

std::optional<std::string> BVTracks::getElementForIndexPath(IndexPath indexPath) const {
  // The special row stands for no single track, so it has no element.
  if (offsetItem() && indexPath.section == 0) return std::nullopt;
  const Value* entry = entryForIndexPath(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return std::nullopt;
  return "track_id:" + YVArtworkStack::keyText(*id);
}

std::optional<std::string> BVTracks::itemName4IndexPath(IndexPath indexPath) const {
  if (offsetItem() && indexPath.section == 0) return std::nullopt;
  const Value* entry = entryForIndexPath(indexPath);
  if (!entry || !entry->is_object()) return std::nullopt;
  // Gives for example "Title by Artist", with the joining word looked up in the application's
  // strings. A missing title or artist becomes an empty string.
  return stringForKey(*entry, "title").value_or("") + " " + YVAppState::globalDictString("BY", "by") + " " +
         stringForKey(*entry, "artist").value_or("");
}

void BVTracks::contextMenu(IndexPath indexPath) { createTrackInfoMenu(indexPath); }

bool BVTracks::showsShuffleMark() const {
  // These are the two orders in which ordinaryPlayWithIndexPath loads the whole criterion.
  return (sortOrder() == SortOrderTracknum || sortOrder() == SortOrderServer) && loadsWholeLists();
}

void BVTracks::configureSpecialCell(TableViewCell& cell, IndexPath) {
  const double h = bvSpecialRowHeight();
  const bool load = playMode() == kModeLoad;
  std::string text = specialItemTrackText(load);
  // A negative count adds nothing, while an empty list still shows " (0) ".
  if (numentries() >= 0) text += " (" + std::to_string(numentries()) + ") ";
  setShuffleMark(cell, showsShuffleMark());
  auto* label = BrowseCellParts::label(cell, kSpecialLabelTag);
  auto* image = dynamic_cast<YVImageControl*>(cell.viewWithTag(kSpecialImageTag));
  if (label) label->setText(text);
  if (m_albumID) {
    if (label) label->setFrame(Rect(85, (h - 1 - 30) / 2, 200, 30));
    if (image) {
      image->setImage(imageFromDecoded(YVAlbums::getArtworkWithID(*m_albumID)));
      image->setHidden(false);
    }
  } else {
    if (image) {
      // Cells are reused, so an image left from earlier use is cleared as well as hidden.
      image->setImage(Image());
      image->setHidden(true);
    }
    if (label) label->setFrame(Rect(10, (h - 1 - 30) / 2, 275, 30));
  }
}

std::shared_ptr<TableViewCell> BVTracks::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  auto cell = plainListCell(identifier);
  // These frames are only a start; configureCell places the labels again for each row.
  const double w = rowLayoutWidth();
  addTrackLabels(*cell, Rect(10, 1, w - 40, 26), Font::boldSystemFont(17), Rect(10, 27, w - 75, 16),
                 Rect(w - 75, 27, 50, 16));
  BrowseCellParts::label(*cell, kTitleTag)->setAutoresizingMask(Autoresize::FlexibleRightMargin);
  return cell;
}

void BVTracks::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) {
    configureSpecialCell(cell, indexPath);
    return;
  }
  const double w = rowLayoutWidth();
  const Value& e = rowEntry(indexPath);
  // A short list's time sits further right.
  fillTrackLabels(cell, e, 10, w - 40, w - 75, numentries() <= kFewForDuration ? w - 65 : w - 75);
  cell.setTag(intForKey(e, "id"));
}

void BVTracks::addTrackLabels(TableViewCell& cell, const Rect& title, const Font& titleFont, const Rect& artist,
                              const Rect& duration) {
  using Style = BrowseCellParts::LabelStyle;
  BrowseCellParts::addLabel(cell, *this, Style{kTitleTag, title, titleFont, 13, TextAlignment::Left,
                                               LineBreakMode::MiddleTruncation, bvTextColor()});
  BrowseCellParts::addLabel(cell, *this, Style{kArtistTag, artist, Font::systemFont(13), 0, TextAlignment::Left,
                                               LineBreakMode::MiddleTruncation, bvLightTextColor()});
  BrowseCellParts::addLabel(cell, *this, Style{kDurationTag, duration, Font::systemFont(13), 0, TextAlignment::Right,
                                               LineBreakMode::TailTruncation, bvLightTextColor()});
}

const Value& BVTracks::rowEntry(IndexPath indexPath) const {
  // Shared and static, so the returned reference stays valid when a row has no entry; the labels
  // are then filled from an object without keys.
  static const Value none = Value::object();
  const Value* entry = entryForIndexPath(indexPath);
  return entry && entry->is_object() ? *entry : none;
}

void BVTracks::fillTrackLabels(TableViewCell& cell, const Value& entry, double x, double titleWidth,
                               double artistWidth, double durationX) {
  if (Label* title = BrowseCellParts::label(cell, kTitleTag)) {
    BrowseCellParts::place(title, x, titleWidth);
    title->setText(BrowseCellParts::textOf(entry, "title"));
  }
  if (Label* artist = BrowseCellParts::label(cell, kArtistTag)) {
    BrowseCellParts::place(artist, x, artistWidth);
    artist->setText(BrowseCellParts::textOf(entry, "artist"));
  }
  if (Label* duration = BrowseCellParts::label(cell, kDurationTag)) {
    BrowseCellParts::place(duration, durationX, 50);
    duration->setText(BrowseCellParts::durationText(entry));
  }
}

// --- help ---

BVBase::HelpOverlay BVTracks::helpOverlay() const {
  // The base receives a pointer to the flag, so every track list works on the same one.
  return {browse::kModeHelp, browse::kModeHelpKey, &modeHelpShownThisRun};
}

void BVTracks::announceImageLoaded(const std::shared_ptr<const platform::Image>&, int32_t, const std::string& key) {
  // Announcements for other albums are ignored. The ids are compared as key text, the form in
  // which the announcement carries them.
  if (m_albumID && YVArtworkStack::keyText(*m_albumID) == key) reconfigureSpecialCell();
}

// --- sections ---

int BVTracks::numberOfSectionsInTableView(TableView&) {
  const int sections = myList() ? static_cast<int>(myList()->indexes().size()) : 0;
  // Three list sections and the special row make 4. With neither a list nor a special row the
  // table still has one section.
  return std::max(1, sections + (offsetItem() ? 1 : 0));
}

std::string BVTracks::titleForHeaderInSection(TableView&, int section) {
  if (offsetItem() && section == 0) return {};
  // Takes the special section off again: with it present, table section 2 is the list's section 1.
  const int s = section - (offsetItem() ? 1 : 0);
  if (!myList() || s < 0 || static_cast<size_t>(s) >= myList()->indexes().size()) return {};
  return myList()->indexes()[static_cast<size_t>(s)].key.value_or("");
}

std::vector<std::string> BVTracks::sectionIndexTitlesForTableView(TableView&) {
  if (!myList()) return {};
  // With a meta index the strip shows letters rather than section titles, and
  // sectionForSectionIndexTitle has to translate them by the same test.
  if (myList()->metaIndex()) return YVBaseList::letterIndexArray();
  return myList()->indexArray();
}

int BVTracks::sectionForSectionIndexTitle(TableView&, const std::string&, int index) {
  const int offset = offsetItem() ? 1 : 0;
  const auto* meta = myList() ? myList()->metaIndex() : nullptr;
  // Without a meta index the strip matches the list's sections one to one, so entry 2 is table
  // section 3 when the special row is there.
  if (!meta) return index + offset;
  const int n = static_cast<int>(meta->size());
  for (int i = std::max(0, index); i < n; ++i) {
    const YVIndexElement& element = (*meta)[static_cast<size_t>(i)];
    // A first of -1 marks a letter without a section, and the search goes on to the next one. If
    // letter 3 has -1 and letter 4 has 7, touching letter 3 leads to section 8 with the special
    // row, otherwise 7.
    if (element.first != -1) return element.first + offset;
  }
  // At or past the end: the last element's first section.
  return n > 0 ? std::max(0, meta->back().first) : offset;
}

// --- playing ---

void BVTracks::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (offsetItem() && indexPath.section == 0) {
    specialItemActionForIndexPath(indexPath);
    return;
  }
  // Loading the list needs the player's consent and the load mode; in every other case only the
  // touched track is handed on.
  if (loadsWholeLists()) {
    ordinaryPlayWithIndexPath(indexPath);
  } else {
    singleItemPlayWithIndexPath(indexPath);
  }
}

void BVTracks::ordinaryPlayWithIndexPath(IndexPath indexPath) {
  // The special row counts as having no entry here, so it takes the single-item path too.
  const Value* entry = offsetItem() && indexPath.section == 0 ? nullptr : entryForIndexPath(indexPath);
  if (!entry) {
    singleItemPlayWithIndexPath(indexPath);
    return;
  }
  // The row's place in its section is the track's place in what loads only
  // where the list is one album, the server's order, or one section per
  // album; otherwise the track plays alone.
  Value load;
  const int32_t code = sortOrder();
  if (code == SortOrderTracknum || code == SortOrderServer) {
    load = criterion();
  } else if (code == SortOrderAlbumTracknum) {
    const Value* album = nonNullObjextForKey(*entry, "album_id");
    // In a search for tracks a section is not taken to be a whole album, so the row's place could
    // not serve as the start; the track plays alone.
    const bool trackSearch = stringForKey(criterion(), "_searchType").value_or("") == "tracks";
    if (!album || trackSearch) {
      singleItemPlayWithIndexPath(indexPath);
      return;
    }
    // Narrows the load to the row's album. Row 3 of the section for album 12 loads the criterion
    // with album_id 12 and starts at index 3, whatever sections stand above it.
    load = mergedCriterion(criterion(), Value{{"album_id", *album}});
  } else {
    singleItemPlayWithIndexPath(indexPath);
    return;
  }
  const auto player = YVPlayer::currentPlayer();
  if (player) {
    // The shuffle mode is set before the load and in the same command sequence, since
    // indexPath.row counts places in the order shown on the screen.
    player->beginCommandSequence();
    player->setShuffleMode(0, Value(), true);
    player->playlistLoadWithCriterion(load, indexPath.row);
    player->commitCommandSequence();
  }
  switchOnPlay();
}

}  // namespace yarvo
