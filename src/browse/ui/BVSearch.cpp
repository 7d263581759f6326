/*
 * Runs a server search from a bar in the navigation item and shows the hits in four fixed
 * sections: artists, albums, genres and tracks. The bar's callbacks trim the text and start or
 * cancel a YVSearch, which is also the screen's list. When results arrive, announceListNew keeps
 * the term they belong to in m_resultsText; the play-all rows and their menus use that term and
 * not the text now in the bar. A section with two or more hits has a play-all row in front, so
 * code that needs a row's entry goes through resultAt.
 */
#include "browse/ui/BVSearch.h"

#include <algorithm>

#include "browse/YVAlbums.h"
#include "browse/YVArtworkStack.h"
#include "browse/YVBrowseSettings.h"
#include "browse/YVSearch.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVAlbums.h"
#include "browse/ui/BVArtists.h"
#include "browse/ui/BVTracks.h"
#include "browse/ui/BrowseCellParts.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// The section number is also the index into the header, label and search-key tables below, so
// these must all keep the same order.
constexpr int kSections = YVSearch::kCategories;
constexpr size_t kMinimumCharacters = 2;

size_t characterCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Counts every byte except UTF-8 continuation bytes (binary 10xxxxxx). "é" is the bytes C3 A9:
    // C3 counts and A9 does not, so it is one character and too short to search for.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string token(const char* key, const char* fallback) { return YVAppState::globalDictString(key, fallback); }

// The section headers, looked up once per process.
const std::array<std::string, kSections>& headers() {
  static const std::array<std::string, kSections> texts = {token("ARTISTS", "Artists"), token("ALBUMS", "Albums"),
                                                           token("GENRES", "Genres"), token("TRACK", "Tracks")};
  return texts;
}

// The labels of the "Play All Songs" menus, looked up once per process.
const std::array<std::string, kSections>& playAllLabels() {
  static const std::array<std::string, kSections> texts = {
      token("ALL_ARTISTS", "All Artists"), token("ALL_ALBUMS", "All Albums"),
      token("GENRESMATCHING", "Matching Genres"), token("ALL_SONGS", "All Songs")};
  return texts;
}

const std::array<const char*, kSections>& searchKeys() {
  static const std::array<const char*, kSections> keys = {"contributor.namesearch", "album.titlesearch",
                                                          "genre.namesearch", "track.titlesearch"};
  return keys;
}

std::string textUnder(const Value& entry, const char* key) {
  const Value* v = nonNullObjextForKey(entry, key);
  // A missing or null field reads as empty text. Other values need not be strings, since
  // descriptionOf makes the text.
  if (!v) return {};
  return descriptionOf(*v).value_or("");
}

}  // namespace

std::string BVSearch::trimmed(const std::string& text) {
  const char* blanks = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(blanks);
  // Text of blanks alone ends here; the substr below needs a real first position. For "  ab c "
  // first is 2 and last is 5, which gives the 4 characters "ab c".
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::shared_ptr<BVSearch> BVSearch::initWithRootTitle(const std::optional<std::string>& title, const Value&) {
  std::shared_ptr<BVSearch> screen(new BVSearch());
  const std::string back = title ? *title : token("SEARCH", "Search");
  screen->setListTitle(back);
  screen->navigationItem()->setBackBarButtonItem(std::make_shared<BarButtonItem>(back, BarButtonItemStyle::Plain));
  YVAlbums::albumsClass().registerMasterNotifier(screen.get(), ArtworkAnnounce::kAlbumImageLoaded);
  screen->makeModel();
  return screen;
}

BVSearch::~BVSearch() = default;

// Replaces the whole list, so a fresh model starts without the earlier hits.
void BVSearch::makeModel() { setMyList(YVSearch::initWithTarget(listAction())); }

// Null when there is no list or it is of another type, so callers test the result before use.
YVSearch* BVSearch::search() const { return dynamic_cast<YVSearch*>(myList().get()); }

// --- life ---

void BVSearch::viewDidLoad() {
  m_searchBar = std::make_shared<SearchBar>(Rect({0, 0}, kPortraitBarSize));
  m_searchBar->setTintColor(Color::rgb255(23, 59, 102));
  m_searchBar->setAutocorrection(false);
  m_searchBar->setKeyboardAppearance(KeyboardAppearance::Alert);
  m_searchBar->setDelegate(this);
  m_searchBar->setAutoresizingMask(Autoresize::FlexibleSize);
  navigationItem()->setTitleView(m_searchBar);
  BVBase::viewDidLoad();
}

void BVSearch::layoutSearchBar() {
  // The bar is made in viewDidLoad, so before that there is nothing to lay out. Only the size
  // changes with the orientation; the origin is kept.
  if (!m_searchBar) return;
  Rect frame = m_searchBar->frame();
  frame.size = isLandscape(interfaceOrientation()) ? kLandscapeBarSize : kPortraitBarSize;
  m_searchBar->setFrame(frame);
}

void BVSearch::viewWillAppear(bool animated) {
  // Called for its effect alone: it loads the view, and with it the search bar that the next line
  // sizes.
  view();
  layoutSearchBar();
  BVBase::viewWillAppear(animated);
}

void BVSearch::viewDidAppear(bool animated) {
  // The keyboard comes up only while there are no hits, so returning from a pushed screen leaves
  // the results uncovered.
  if (m_searchBar && (!myList() || myList()->count() == 0)) m_searchBar->becomeFirstResponder();
  BVBase::viewDidAppear(animated);
}

void BVSearch::notifyServerChange(const platform::Notification& notification) {
  BVBase::notifyServerChange(notification);
  // The bar keeps its text; nothing searches until the user does.
  makeModel();
}

void BVSearch::announceListNew(YVBaseList& list) {
  // Taken from the list and not from the bar, because the user may have typed on since this search
  // began.
  if (auto* results = dynamic_cast<YVSearch*>(&list)) m_resultsText = results->sCriterion();
  BVBase::announceListNew(list);
}

// --- the search bar ---

void BVSearch::emptyResults() {
  // The hits and the running request both go; without the cancel, a late answer could fill the
  // table again.
  if (YVSearch* model = search()) {
    model->clearList();
    model->cancelLoading();
  }
  m_resultsText.clear();
  if (isViewLoaded()) tableView()->reloadData();
}

void BVSearch::searchBarTextDidChange(SearchBar&, const std::string& text) {
  const std::string term = trimmed(text);
  // Compares trimmed terms, so typing a blank after "ab" does not search again.
  if (term == m_searchString) return;
  m_searchString = term;
  const size_t n = characterCount(term);
  // A single character does neither: after "ab" has been searched, deleting to "a" leaves its hits
  // on screen, and only an empty term clears them.
  if (n >= kMinimumCharacters) {
    if (YVSearch* model = search()) {
      // The search for the previous term is dropped before the next one starts.
      model->cancelLoading();
      model->startLoading(term, false);
    }
  } else if (n == 0) {
    emptyResults();
  }
}

void BVSearch::searchBarSearchButtonClicked(SearchBar& bar) {
  bar.resignFirstResponder();
  // Unlike typing, the button does not compare with the previous term, so pressing it again
  // repeats the search. It also empties the results for a single character.
  m_searchString = trimmed(bar.text());
  if (characterCount(m_searchString) >= kMinimumCharacters) {
    if (YVSearch* model = search()) {
      model->cancelLoading();
      model->startLoading(m_searchString, true);
    }
  } else {
    emptyResults();
  }
}

void BVSearch::hitNotification(const Touches& touches, const Event& event) {
  BVBase::hitNotification(touches, event);
  // A touch reported here while the bar is being edited counts as pressing the search button: the
  // keyboard goes and the term is searched.
  if (m_searchBar && m_searchBar->isEditing()) searchBarSearchButtonClicked(*m_searchBar);
}

// --- the table ---

const YVIndexElement* BVSearch::sectionElement(int section) const {
  const auto& list = myList();
  // The pointer returned below leads into the list's own index, so use it at once and don't keep
  // it across a change of the list.
  if (!list || section < 0 || static_cast<size_t>(section) >= list->indexes().size()) return nullptr;
  return &list->indexes()[static_cast<size_t>(section)];
}

bool BVSearch::hasPlayAll(int section) const {
  const YVIndexElement* element = sectionElement(section);
  // A single hit gets no play-all row, so its row 0 is the hit itself.
  return element && element->count >= 2;
}

const Value* BVSearch::resultAt(IndexPath indexPath) const {
  const auto& list = myList();
  if (!list || isPlayAllRow(indexPath)) return nullptr;
  // The flag tells the list that row 0 is taken, so that row 1 leads to the first hit.
  return list->entryForIndexPath({indexPath.section, indexPath.row}, hasPlayAll(indexPath.section));
}

// The number stays the same without hits, which keeps section numbers equal to categories; empty
// sections have no rows and no title.
int BVSearch::numberOfSectionsInTableView(TableView&) { return kSections; }

int BVSearch::numberOfRowsInSection(TableView&, int section) {
  const YVIndexElement* element = sectionElement(section);
  if (!element) return 0;
  // With 5 hits there are 6 rows: row 0 plays all and rows 1 to 5 hold the hits. One hit gives 1
  // row, and a negative count gives none.
  return std::max(0, element->count) + (element->count >= 2 ? 1 : 0);
}

std::string BVSearch::titleForHeaderInSection(TableView&, int section) {
  const YVIndexElement* element = sectionElement(section);
  if (!element || element->count <= 0 || section >= kSections) return {};
  return headers()[static_cast<size_t>(section)];
}

std::vector<std::string> BVSearch::sectionIndexTitlesForTableView(TableView&) {
  static const std::vector<std::string> titles = [] {
    // The blanks at both ends are entries without a section of their own;
    // sectionForSectionIndexTitle allows for them.
    std::vector<std::string> out = {" "};
    for (const std::string& header : headers()) {
      // The first three characters (not bytes).
      size_t end = 0;
      // Each pass takes one lead byte and the continuation bytes after it, so the cut can't fall
      // inside a character. "Artists" becomes "Art".
      for (int chars = 0; end < header.size() && chars < 3; ++chars) {
        ++end;
        while (end < header.size() && (static_cast<unsigned char>(header[end]) & 0xC0) == 0x80) ++end;
      }
      out.push_back(header.substr(0, end));
    }
    out.emplace_back(" ");
    return out;
  }();
  return titles;
}

int BVSearch::sectionForSectionIndexTitle(TableView&, const std::string&, int index) {
  // The leading blank shifts the titles by one: index 1 is section 0 and index 4 is section 3. The
  // blanks at 0 and 5 are clamped to sections 0 and 3.
  return std::clamp(index - 1, 0, kSections - 1);
}

bool BVSearch::isSpecialRow(IndexPath indexPath) const { return indexPath.row == 0 && hasPlayAll(indexPath.section); }

std::shared_ptr<TableViewCell> BVSearch::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  // One kind of cell serves every row, so the cover and all three labels are always made, and
  // configureCell shows or hides them by section.
  auto cell = plainListCell(identifier);
  using Style = BrowseCellParts::LabelStyle;
  BrowseCellParts::addCover(*cell, *this, Rect(0, 0, 65, 65));
  BrowseCellParts::addLabel(*cell, *this,
                            Style{kTitleTag, Rect(75, 3, 220, 26), Font::boldSystemFont(15), 13, TextAlignment::Left,
                                  LineBreakMode::MiddleTruncation, bvTextColor()});
  BrowseCellParts::addLabel(*cell, *this,
                            Style{kSecondTag, Rect(75, 26, 220, 16), Font::systemFont(13), 0, TextAlignment::Left,
                                  LineBreakMode::MiddleTruncation, bvLightTextColor()});
  BrowseCellParts::addLabel(*cell, *this,
                            Style{kThirdTag, Rect(75, 42, 220, 16), Font::systemFont(13), 0, TextAlignment::Left,
                                  LineBreakMode::MiddleTruncation, bvTextColor()});
  return cell;
}

void BVSearch::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (isPlayAllRow(indexPath)) {
    configureSpecialCell(cell, indexPath);
    return;
  }
  const int s = indexPath.section;
  const Value* entry = resultAt(indexPath);
  std::string text;
  if (entry) {
    const auto category = YVSearch::searchCategory(s);
    text = category ? textUnder(*entry, category->c_str()) : std::string();
    // The category's own field comes first and "title" is the fallback. A row without an entry
    // shows empty text.
    if (text.empty()) text = textUnder(*entry, "title");
  }
  Label* lines[] = {BrowseCellParts::label(cell, kTitleTag), BrowseCellParts::label(cell, kSecondTag),
                    BrowseCellParts::label(cell, kThirdTag)};
  YVImageControl* cover = BrowseCellParts::cover(cell);
  // Only albums and tracks use the cover and the three labels; artists and genres use the cell's
  // plain text label.
  const bool withCover = entry && (s == 1 || s == 3);
  if (withCover) {
    const double w = rowLayoutWidth();
    const std::string texts[] = {text, textUnder(*entry, "artist"), textUnder(*entry, s == 1 ? "year" : "album")};
    // A reused cell may still hold an artist's or genre's name, which would show together with the
    // three labels.
    cell.textLabel()->setText("");
    for (int i = 0; i < 3; ++i) {
      if (!lines[i]) continue;
      BrowseCellParts::place(lines[i], 75, w - 100);
      lines[i]->setText(texts[i]);
      lines[i]->setHidden(false);
    }
    const Value* album = nonNullObjextForKey(*entry, "album_id");
    if (cover) {
      cover->setHidden(false);
      cover->setImage(imageFromDecoded(album ? YVAlbums::getArtworkWithID(*album) : YVAlbums::coverImage()));
    }
    // announceImageLoaded finds the row by this album id; 0 stands for no album.
    cell.setTag(album ? intForKey(*entry, "album_id") : 0);
  } else {
    // Undoes what an album or track row may have left in a reused cell. The tag goes back to 0 as
    // well, or artwork arriving later would be set on this row's cover.
    for (Label* line : lines) {
      if (line) line->setHidden(true);
    }
    if (cover) cover->setHidden(true);
    cell.textLabel()->setText(text);
    cell.setTag(0);
  }
}

void BVSearch::configureSpecialCell(TableViewCell& cell, IndexPath) {
  // Before the view is loaded there is no table to ask, so the screen's own row height is used.
  const double rowHeight = isViewLoaded() ? tableView()->rowHeight() : bvRowHeight();
  const double w = rowLayoutWidth();
  if (Label* label = BrowseCellParts::label(cell, kSpecialLabelTag)) {
    label->setText(token("MENU_PLAY_ALL_SONGS", "Play All Songs"));
    // Centres a label 30 high above a 1 point line: with a row height of 66, y is (66 - 1 - 30) /
    // 2 = 17.5.
    label->setFrame(Rect(10, (rowHeight - 1 - 30) / 2, w - 45, 30));
  }
  if (auto* image = dynamic_cast<YVImageControl*>(cell.viewWithTag(kSpecialImageTag))) {
    image->setImage(Image());
    image->setHidden(true);
  }
  cell.setAccessoryView(nullptr);
  cell.setAccessoryType(TableViewCellAccessoryType::None);
}

std::optional<std::string> BVSearch::getElementForIndexPath(IndexPath indexPath) const {
  const auto category = YVSearch::searchCategory(indexPath.section);
  const Value* entry = resultAt(indexPath);
  if (!category || !entry || !sectionElement(indexPath.section)) return std::nullopt;
  const Value* value = nonNullObjextForKey(*entry, *category + "_id");
  // Tracks may carry their id under plain "id", so it is tried when the category's own key is
  // missing.
  if (!value && indexPath.section == 3) value = nonNullObjextForKey(*entry, "id");
  if (!value) return std::nullopt;
  // Section 0 uses "artist" whatever its category is called: an id with key text 7 gives
  // "artist_id:7".
  const std::string key = indexPath.section == 0 ? "artist" : *category;
  return key + "_id:" + YVArtworkStack::keyText(*value);
}

std::optional<std::string> BVSearch::getAlbumElementForIndexPath(IndexPath indexPath) const {
  if (indexPath.section != 1 && indexPath.section != 3) return std::nullopt;
  const Value* entry = resultAt(indexPath);
  const Value* album = entry ? nonNullObjextForKey(*entry, "album_id") : nullptr;
  if (!album) return std::nullopt;
  return "album_id:" + YVArtworkStack::keyText(*album);
}

void BVSearch::announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t,
                                   const std::string& key) {
  if (!isViewLoaded()) return;
  const int32_t id = leadingInt32(key);
  for (TableViewCell* cell : tableView()->visibleCells()) {
    // Rows are matched by album id and not by row number, so every visible track of the album gets
    // the cover. Rows tagged 0 have no album and are passed over first.
    if (cell->tag() == 0 || cell->tag() != id) continue;
    if (YVImageControl* cover = BrowseCellParts::cover(*cell)) cover->setImage(imageFromDecoded(image));
  }
}

// --- taps and holds ---

void BVSearch::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (!sectionElement(indexPath.section)) return;
  if (isPlayAllRow(indexPath)) {
    specialItemActionForIndexPath(indexPath);
    return;
  }
  const Value* entry = resultAt(indexPath);
  if (!entry) return;
  std::shared_ptr<ViewController> next;
  // Artists open their albums, albums their tracks and genres their artists. If the id is missing,
  // next stays null and the tap opens nothing.
  switch (indexPath.section) {
    case 0:
      if (const Value* id = nonNullObjextForKey(*entry, "contributor_id")) {
        // The order of the artist's albums follows the user's sort setting at the moment of the
        // tap.
        next = BVAlbums::initWithTitle(textUnder(*entry, "contributor"), Value{{"artist_id", *id}},
                                       YVBrowseSettings::albumsortAlbum() ? SortOrderAlbum : SortOrderYearAlbum);
      }
      break;
    case 1:
      if (const Value* id = nonNullObjextForKey(*entry, "album_id")) {
        next = BVTracks::initWithTitle(textUnder(*entry, "album"), Value{{"album_id", *id}}, SortOrderTracknum);
      }
      break;
    case 2:
      if (const Value* id = nonNullObjextForKey(*entry, "genre_id")) {
        next = BVArtists::initWithTitle(textUnder(*entry, "genre"), Value{{"genre_id", *id}}, SortOrderArtist);
      }
      break;
    default:
      // Despite the name of the method called, a tap on a track opens its menu and does not start
      // playing at once.
      directPlayWithIndexPath(indexPath);
      return;
  }
  if (next && navigationController()) navigationController()->pushViewController(next, true);
}

void BVSearch::specialItemActionForIndexPath(IndexPath indexPath) {
  // While party mode blocks play, the row opens its menu instead, and makeSearchContextMenu leaves
  // out "Play" there.
  if (BVSPartyModeBase::blockPlay()) {
    directPlayWithIndexPath(indexPath);
    return;
  }
  const auto player = YVPlayer::currentPlayer();
  if (player) {
    player->beginCommandSequence();
    // The player gets the section and the search term, not the hits shown. The sequence is
    // committed only after switchOnPlay, which runs even without a player.
    player->searchAction(indexPath.section, "play", m_resultsText);
  }
  switchOnPlay();
  if (player) player->commitCommandSequence();
}

void BVSearch::directPlayWithIndexPath(IndexPath indexPath) {
  if (!sectionElement(indexPath.section)) return;
  // The play-all row has no entry of its own, so it needs the menu built from the search term;
  // other rows get their entry's menu.
  if (isPlayAllRow(indexPath)) {
    specialItemContextMenu(indexPath);
  } else {
    contextMenu(indexPath);
  }
}

Value BVSearch::makeSearchContextMenu(IndexPath indexPath) const {
  Value items = Value::array();
  if (indexPath.section < 0 || indexPath.section >= kSections) return items;
  // The commands name a search and not a list of ids: for albums and the term "blue" this is
  // {"album.titlesearch": "blue"}.
  const Value params{{searchKeys()[static_cast<size_t>(indexPath.section)], m_resultsText}};
  auto item = [&](const char* tokenKey, const char* text, const char* icon, const char* next, const char* cmd) {
    return Value{{"text", token(tokenKey, text)},
                 {"menuIconID", icon},
                 {"actions", {{"do", {{"nextWindow", next}, {"cmd", Value::array({"playlist", cmd})}, {"params", params}}}}}};
  };
  // Only "Play" depends on party mode; the two entries that add to the playlist are offered in
  // either case.
  if (!BVSPartyModeBase::blockPlay()) items.push_back(item("PLAY", "Play", "play", "nowPlaying", "loadtracks"));
  items.push_back(item("PLAY_NEXT", "Play next", "insert", "parent", "inserttracks"));
  items.push_back(item("ADD_TO_END", "Add to end", "add", "parent", "addtracks"));
  return items;
}

void BVSearch::specialItemContextMenu(IndexPath indexPath) {
  // Without a term the commands would carry an empty search, so no menu opens.
  if (indexPath.section < 0 || indexPath.section >= kSections || m_resultsText.empty()) return;
  browse::ContextMenuRequest request;
  request.kind = browse::ContextMenuRequest::Kind::Entries;
  request.title = token("SEARCHRESULTS", "Search Results");
  // For the album section and the term "blue" this reads "blue:", a line break and the "All
  // Albums" label.
  request.itemTitle = fillPlaceholders("%@:\n%@", {m_resultsText, playAllLabels()[static_cast<size_t>(indexPath.section)]});
  request.entries = makeSearchContextMenu(indexPath);
  openContextMenu(request, indexPath);
}

}  // namespace yarvo
