/*
 * Lists a saved playlist's tracks with their covers and fills in artwork that arrives later.
 * configureCell asks YVAlbums for a cover by album id or by outside address and leaves the album
 * id in the cell's tag; announceImageLoaded then finds the visible rows by that tag or by the
 * address. While offsetItem() is true, section 0 holds the special row and not tracks, so methods
 * that take an index path test for it first. A tap plays one track or loads the whole playlist
 * from the tapped row.
 */
#include "browse/ui/BVPlaylistsTracks.h"

#include "browse/YVAlbums.h"
#include "browse/YVArtworkStack.h"
#include "browse/YVPlaylistTracks.h"
#include "browse/ui/BrowseCellParts.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr int32_t kFewForHeaders = 50;

// The entry's outside artwork resolved against the current server.
std::optional<std::string> artworkURL(const Value& entry) {
  const Value* url = nonNullObjextForKey(entry, "artwork_url");
  const auto server = YVServer::currentServer();
  // No address, one that is not a string, or no current server gives no result, and the caller
  // then shows the default cover.
  if (!url || !url->is_string() || !server) return std::nullopt;
  return server->baseURL().resolved(url->get<std::string>()).absoluteString();
}

}  // namespace

std::shared_ptr<BVPlaylistsTracks> BVPlaylistsTracks::initWithTitle(const std::string& title, const Value& criterion,
                                                                    int32_t sortOrder) {
  std::shared_ptr<BVPlaylistsTracks> screen(new BVPlaylistsTracks());
  // setUp has to run before the list is made, because the list takes its criterion back from the
  // screen.
  screen->setUp(title, criterion, sortOrder);
  YVAlbums::albumsClass().registerMasterNotifier(screen.get(), ArtworkAnnounce::kAlbumImageLoaded);
  screen->setMyList(YVPlaylistTracks::initWithCriterion(screen->criterion(), sortOrder, screen->listAction(), 50));
  return screen;
}

std::optional<std::string> BVPlaylistsTracks::getAlbumElementForIndexPath(IndexPath indexPath) const {
  if (offsetItem() && indexPath.section == 0) return std::nullopt;
  const Value* entry = entryForIndexPath(indexPath);
  const Value* album = entry ? nonNullObjextForKey(*entry, "album_id") : nullptr;
  if (!album) return std::nullopt;
  return "album_id:" + YVArtworkStack::keyText(*album);
}

std::string BVPlaylistsTracks::titleForHeaderInSection(TableView& table, int section) {
  if (offsetItem() && section == 0) return {};
  // s counts sections without the special one. With the special row present, section 1 gives s = 0
  // and shows the list's title; section 2 gives s = 1 and has a header only above 50 entries. The
  // base class gets the unshifted section number.
  const int s = section - (offsetItem() ? 1 : 0);
  if (s == 0) return listTitle();
  if (!myList() || myList()->count() <= static_cast<size_t>(kFewForHeaders)) return {};
  return BVTracks::titleForHeaderInSection(table, section);
}

std::shared_ptr<TableViewCell> BVPlaylistsTracks::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  auto cell = plainListCell(identifier);
  const double w = rowLayoutWidth();
  using Style = BrowseCellParts::LabelStyle;
  BrowseCellParts::addCover(*cell, *this, Rect(0, 0, 65, 65));
  addTrackLabels(*cell, Rect(75, 3, w - 100, 26), Font::boldSystemFont(15), Rect(75, 26, w - 145, 16),
                 Rect(w - 70, 26, 50, 16));
  BrowseCellParts::addLabel(*cell, *this,
                            Style{kAlbumTag, Rect(75, 42, w - 100, 16), Font::systemFont(13), 0, TextAlignment::Left,
                                  LineBreakMode::MiddleTruncation, bvTextColor()});
  // Remembers the width this layout was made for, so that configureCell moves the album label only
  // when the row width has changed, for instance after a rotation.
  m_albumLabelWidthFor = w;
  return cell;
}

void BVPlaylistsTracks::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) {
    configureSpecialCell(cell, indexPath);
    return;
  }
  const double w = rowLayoutWidth();
  const Value& e = rowEntry(indexPath);
  // At a width of 320 the last argument is 260 for up to 50 entries and 250 above that.
  fillTrackLabels(cell, e, 75, w - 100, w - 145, numentries() <= kFewForHeaders ? w - 60 : w - 70);
  if (Label* album = BrowseCellParts::label(cell, kAlbumTag)) {
    if (w != m_albumLabelWidthFor) BrowseCellParts::place(album, 75, w - 145);
    album->setText(BrowseCellParts::textOf(e, "album"));
  }
  YVImageControl* cover = BrowseCellParts::cover(cell);
  const Value* album = nonNullObjextForKey(e, "album_id");
  if (cover) {
    // The album id wins over an outside address, and the default cover is used only when the entry
    // has neither. Each branch sets an image, so a reused cell can't keep the cover of its former
    // row.
    if (album) {
      cover->setImage(imageFromDecoded(YVAlbums::getArtworkWithID(*album)));
    } else if (auto url = artworkURL(e)) {
      cover->setImage(imageFromDecoded(YVAlbums::getArtworkWithIDorURL(Value(*url), true)));
    } else {
      cover->setImage(imageFromDecoded(YVAlbums::coverImage()));
    }
  }
  // The tag is what announceImageLoaded compares with the key. It is written for every track row,
  // with 0 for no album, or a reused cell would receive the artwork of its former album.
  cell.setTag(album ? intForKey(e, "album_id") : 0);
}

void BVPlaylistsTracks::announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                                            const std::string& key) {
  if (!isViewLoaded()) return;
  TableView* table = tableView();
  for (const IndexPath& ip : table->indexPathsForVisibleRows()) {
    if (offsetItem() && ip.section == 0) continue;
    TableViewCell* cell = table->cellForRowAtIndexPath(ip);
    YVImageControl* cover = cell ? BrowseCellParts::cover(*cell) : nullptr;
    if (!cover) continue;
    bool match = false;
    // A row of -1 marks an image that was asked for by address; otherwise the key starts with an
    // album id.
    if (row == -1) {
      // An outside image: the rows whose artwork address ends the key.
      const Value* entry = entryForIndexPath(ip);
      const Value* url = entry ? nonNullObjextForKey(*entry, "artwork_url") : nullptr;
      if (url && url->is_string()) {
        const std::string& u = url->get_ref<const std::string&>();
        // The key may hold the resolved address while the entry holds a relative one, so only the
        // end is compared: "/img/a.png" matches a key that ends in these 10 characters. An empty
        // address is ruled out because it would match every key.
        match = !u.empty() && key.size() >= u.size() && key.compare(key.size() - u.size(), u.size(), u) == 0;
      }
    } else {
      // Several rows can match, as tracks of one album share the id. Tag 0 means no album and
      // never matches.
      match = cell->tag() != 0 && cell->tag() == leadingInt32(key);
    }
    if (match) cover->setImage(imageFromDecoded(image));
  }
}

void BVPlaylistsTracks::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  if (auto selected = table.indexPathForSelectedRow()) table.deselectRowAtIndexPath(*selected, true);
  if (offsetItem() && indexPath.section == 0) {
    specialItemActionForIndexPath(indexPath);
    return;
  }
  if (loadsWholeLists()) {
    const Value* entry = entryForIndexPath(indexPath);
    const int32_t row = rowForIndexPath(indexPath);
    // Without an entry or a valid row there is no place to start the playlist from, and the tap
    // falls through to playing the single item.
    if (entry && row >= 0) {
      const auto player = YVPlayer::currentPlayer();
      player->beginCommandSequence();
      // Shuffle mode 0 is set ahead of the load and within the same command sequence, and the load
      // gets the tapped row as its starting position.
      player->setShuffleMode(0, Value(), true);
      player->playlistLoadWithCriterion(criterion(), row);
      player->commitCommandSequence();
      switchOnPlay();
      return;
    }
  }
  singleItemPlayWithIndexPath(indexPath);
}

}  // namespace yarvo
