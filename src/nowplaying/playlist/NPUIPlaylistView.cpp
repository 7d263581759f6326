// The Playlist page's view, built in code: the table with its cells, the
// edit-mode toolbar, what the table asks and what a tap or a hold does,
// and the page's appearing and disappearing.
#include <string>

#include "browse/ui/BVTableView.h"
#include "nowplaying/NPSmallPlaylistCellContent.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/playlist/NPUIPlaylist.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Toolbar.h"
#include "server/appstate/YVAppState.h"
#include "server/config/YVCloudService.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "settings/BVSPartyModeBase.h"

namespace yarvo {

using namespace platform::ui;

namespace {

const Color kTint = Color::rgb255(23, 59, 102);

// The check images, made once.
const Image& checkedImage() {
  static const Image image = Image::named("redChecked.png");
  return image;
}
const Image& uncheckedImage() {
  static const Image image = Image::named("unchecked.png");
  return image;
}

// Each caption is fetched by token again at every call, so buildToolbar's label keeps the words of
// the moment it ran, while configureCell asks anew for each row.
std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }

// The field of a track record as text; empty for none.
std::string field(const Value* track, const char* key) {
  // Returns a copy, so a missing track or a missing key both end as an empty string and callers
  // need no null check.
  return track ? stringForKey(*track, key).value_or("") : std::string();
}

// Builds a blank cell and puts no track data in it. The three subviews carry tags, and
// configureCell finds them again by tag and by type, so a changed tag or class here makes it skip
// that part without an error.
std::shared_ptr<TableViewCell> makeCell() {
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, NPUIPlaylist::kCellIdentifier);
  auto background = std::make_shared<View>();
  background->setBackgroundColor(Color::rgb255(23, 59, 102, 0.8));
  cell->setBackgroundView(background);
  cell->setEditingAccessoryType(TableViewCellAccessoryType::None);
  cell->setShowsReorderControl(true);
  View& content = *cell->contentView();

  // The track text takes x 0 to 259 and the duration 260 to 310, so the two do not overlap. Both
  // keep their width and left edge when the cell grows, as only the right margin is flexible.
  auto track = std::make_shared<NPSmallPlaylistCellContent>(Rect(0, 0, 259, NPUIPlaylist::kRowHeight));
  track->setTag(NPUIPlaylist::kContentTag);
  track->setAutoresizingMask(Autoresize::FlexibleRightMargin);
  track->setBackgroundColor(Color::clear());
  content.addSubview(track);

  auto duration = std::make_shared<Label>(Rect(260, 8.5, 50, 24));
  duration->setTag(NPUIPlaylist::kDurationTag);
  duration->setFont(Font::boldSystemFont(14));
  duration->setAdjustsFontSizeToFitWidth(true);
  duration->setTextAlignment(TextAlignment::Right);
  duration->setAutoresizingMask(Autoresize::FlexibleRightMargin);
  duration->setOpaque(true);
  duration->setBackgroundColor(Color::clear());
  duration->setTextColor(Color::whiteColor());
  duration->setHighlightedTextColor(Color::whiteColor());
  content.addSubview(duration);

  const Size checkSize = uncheckedImage().size();
  // The check sits at x -30, left of the content view's own edge, and so takes no room from the
  // track text. It is centred on the row's height, then moved one point down. The size comes from
  // the unchecked image, so the checked one is shown in the same frame.
  auto check = std::make_shared<ImageView>(
      Rect(-30, (NPUIPlaylist::kRowHeight - checkSize.height) / 2 + 1, checkSize.width, checkSize.height));
  check->setTag(NPUIPlaylist::kCheckTag);
  check->setAlpha(1);
  content.addSubview(check);
  return cell;
}

}  // namespace

// ---------------------------------------------------------------- the view

void NPUIPlaylist::loadView() {
  // The sizes are only a starting layout; the flexible masks let root and table follow the real
  // screen. The toolbar is added after the table so that it lies above the rows.
  auto root = std::make_shared<View>(Rect(0, 0, 320, 416));
  root->setAutoresizingMask(Autoresize::FlexibleSize);
  m_table = std::make_shared<BVTableView>(root->bounds(), TableViewStyle::Plain);
  m_table->setAutoresizingMask(Autoresize::FlexibleSize);
  // The table calls back into this object for rows, cells and taps, and those answers are read
  // from m_copy and m_deletion.
  m_table->setDelegate(this);
  m_table->setDataSource(this);
  m_table->setBackgroundColor(Color::rgb255(23, 59, 102, 0.6));
  m_table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
  m_table->setSeparatorColor(Color::rgb255(29, 74, 128));
  m_table->setRowHeight(kRowHeight);
  m_table->setDelaysContentTouches(true);
  m_table->setCanCancelContentTouches(false);
  // Taps must still arrive in edit mode, because willSelectRowAtIndexPath uses them to change a
  // row's check.
  m_table->setAllowsSelectionDuringEditing(true);
  // configureCell compares the track count with the same constant to leave room beside the
  // duration, so the two uses must stay in step.
  m_table->setSectionIndexMinimumDisplayRowCount(kIndexMinimumRows);
  // The inset is read, enlarged and written back, which keeps whatever the table already had on
  // its other edges.
  EdgeInsets insets = m_table->contentInset();
  insets.bottom += kBottomInset;
  m_table->setContentInset(insets);
  root->addSubview(m_table);
  buildToolbar();
  root->addSubview(m_toolBar);
  setView(root);
}

// Creates the buttons that updateToolbarEnabling later uses without null checks, so it has to run
// before the page appears. The bar starts fully transparent. Its frame ends at 358 + 44 = 402,
// which is 14 points above the bottom of the 416-point root.
void NPUIPlaylist::buildToolbar() {
  m_toolBar = std::make_shared<Toolbar>(Rect(0, 358, 320, 44));
  m_toolBar->setTintColor(kTint);
  m_toolBar->setTranslucent(true);
  m_toolBar->setAlpha(0);
  // Turns a member function into a button action. The lambda holds a plain this, so the buttons
  // must not fire after the page is gone.
  auto act = [this](const char* name, void (NPUIPlaylist::*op)()) {
    return ControlAction::make(this, name, [this, op](Control*, const Event*) { (this->*op)(); });
  };
  m_barSelect = std::make_shared<BarButtonItem>(Image::named("checkBar.png"), BarButtonItemStyle::Plain,
                                                act("doSelectAll", &NPUIPlaylist::doSelectAll));
  m_barSelect->setAccessibilityLabel(localizedString("Select all"));
  auto gap = std::make_shared<BarButtonItem>(BarButtonSystemItem::FixedSpace);
  gap->setWidth(2);
  m_barUnselect = std::make_shared<BarButtonItem>(Image::named("unCheckBar.png"), BarButtonItemStyle::Plain,
                                                  act("doUnSelectAll", &NPUIPlaylist::doUnSelectAll));
  m_barUnselect->setAccessibilityLabel(localizedString("Unselect all"));
  m_barSave = std::make_shared<BarButtonItem>(Image::named("transfer.png"), BarButtonItemStyle::Plain,
                                              act("doSavePlaylist", &NPUIPlaylist::doSavePlaylist));
  m_barSave->setAccessibilityLabel(text("SAVE_PLAYLIST", "Save Playlist"));
  m_barTrash =
      std::make_shared<BarButtonItem>(BarButtonSystemItem::Trash, act("doTrashItems", &NPUIPlaylist::doTrashItems));
  // The two flexible spaces share the leftover width equally, which places Save between the select
  // pair and Trash.
  m_toolBar->setItems({m_barSelect, gap, m_barUnselect, std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace),
                       m_barSave, std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace), m_barTrash});
}

// Select all needs both party-mode blocks to be off. Saving also needs a server that is not a
// YVCloudService. With no current server the cast gives null, so that second condition does not
// disable Save.
void NPUIPlaylist::updateToolbarEnabling() {
  const bool mayEdit = !BVSPartyModeBase::blockPlaylist() && !BVSPartyModeBase::blockPlay();
  m_barSelect->setEnabled(mayEdit);
  const auto server = YVServer::currentServer();
  m_barSave->setEnabled(mayEdit && !dynamic_cast<YVCloudService*>(server.get()));
}

// Runs at every appearance because the party-mode blocks and the current server may have changed
// since the last one. view() is called for its effect: it makes sure the view is built, and with
// it the buttons that updateToolbarEnabling touches.
void NPUIPlaylist::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  view();
  updateToolbarEnabling();
  scrollHomeAnimated(false, true);
}

void NPUIPlaylist::viewWillDisappear(bool animated) {
  // Edit mode ends before the base class handles the disappearance, so the page is not left
  // editing while hidden.
  setEditing(false, true);
  ViewController::viewWillDisappear(animated);
}

// ---------------------------------------------------------------- the cells

void NPUIPlaylist::configureCell(TableViewCell& cell, int index) {
  // May be null, in which case the row gets an empty record, empty texts and a duration of 0:00.
  const Value* track = m_copy.trackAt(index);
  const bool editing = m_table && m_table->isEditing();
  const bool current = index == m_copy.currentTrack();
  // Paired with the commit at the end of the method; an early return between them would leave the
  // animation block open.
  Animation::begin("cell display");
  if (auto* content = dynamic_cast<NPSmallPlaylistCellContent*>(cell.viewWithTag(kContentTag))) {
    content->setDataset(track ? *track : Value());
    content->setRow(index);
    content->setCurrent(current);
    content->setNeedsDisplay();
  }
  const int seconds = track ? intForKey(*track, "duration") : 0;
  // Minutes are not split into hours: 245 seconds give 4:05 and 3725 give 62:05. From
  // kIndexMinimumRows tracks on, the table shows its section index, and three trailing spaces push
  // the right-aligned digits away from it.
  const char* format = m_copy.count() < kIndexMinimumRows ? "%d:%02d" : "%d:%02d   ";
  const std::string duration = platform::formatText(format, seconds / 60, seconds % 60);
  if (auto* label = dynamic_cast<Label*>(cell.viewWithTag(kDurationTag))) {
    label->setText(duration);
    // Duration and check take turns: outside edit mode the duration is visible, within it the
    // check is.
    label->setAlpha(editing ? 0 : 1);
  }
  cell.setAccessibilityHint(editing ? localizedString("Double tap to select or unselect") : std::string());
  const bool checked = m_copy.isChecked(index);
  if (auto* check = dynamic_cast<ImageView*>(cell.viewWithTag(kCheckTag))) {
    check->setAlpha(editing ? 1 : 0);
    check->setImage(checked ? checkedImage() : uncheckedImage());
  }
  cell.setAccessibilityTraits(checked ? AccessibilityTrait::Selected : AccessibilityTrait::None);
  // Selection mirrors the check mark and not the playing track, which setCurrent shows instead.
  cell.setSelected(checked);
  // For the third track while it plays this gives "Now Playing. 3. Title. Artist from Album.
  // 4:05". The strings behind the c_str() calls are temporaries that live until this statement
  // ends, so they must not be moved out into stored pointers.
  cell.setAccessibilityLabel(platform::formatText(
      "%s. %d. %s. %s %s %s. %s", current ? text("NOW_PLAYING", "Now Playing").c_str() : "", index + 1,
      field(track, "title").c_str(), field(track, "artist").c_str(), text("FROM", "from").c_str(),
      field(track, "album").c_str(), duration.c_str()));
  Animation::commit();
}

void NPUIPlaylist::reconfigureRow(int index) {
  if (!m_table || index < 0) return;
  // A row that is off screen has no cell and is skipped; it gets its current state from
  // cellForRowAtIndexPath when it scrolls in.
  if (TableViewCell* cell = m_table->cellForRowAtIndexPath(NPPlaylistSections::indexPathOf(index))) {
    configureCell(*cell, index);
  }
}

void NPUIPlaylist::reconfigureVisibleCells() {
  if (!m_table) return;
  m_table->beginUpdates();
  for (const IndexPath ip : m_table->indexPathsForVisibleRows()) reconfigureRow(NPPlaylistSections::playlistIndexOf(ip));
  m_table->endUpdates();
}

// ---------------------------------------------------------------- the table

int NPUIPlaylist::numberOfSectionsInTableView(TableView&) {
  // Section and row counts are worked out from the same m_copy and m_deletion. Changing either
  // without telling the table would make its idea of the rows differ from these answers.
  return NPPlaylistSections::numberOfSections(m_copy.count(), m_deletion);
}

int NPUIPlaylist::numberOfRowsInSection(TableView&, int section) {
  return NPPlaylistSections::numberOfRowsInSection(m_copy.count(), m_deletion, section);
}

std::shared_ptr<TableViewCell> NPUIPlaylist::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = makeCell();
  // New and reused cells take the same path, so a fresh cell needs no setup beyond makeCell.
  configureCell(*cell, NPPlaylistSections::playlistIndexOf(indexPath));
  return cell;
}

std::string NPUIPlaylist::titleForHeaderInSection(TableView&, int section) {
  return NPPlaylistSections::titleForHeaderInSection(m_copy.count(), section);
}

std::vector<std::string> NPUIPlaylist::sectionIndexTitlesForTableView(TableView&) {
  return NPPlaylistSections::sectionIndexTitles(m_copy.count());
}

// Index titles and sections correspond one to one, so the title's position is already the section
// number.
int NPUIPlaylist::sectionForSectionIndexTitle(TableView&, const std::string&, int index) { return index; }

bool NPUIPlaylist::canEditRowAtIndexPath(TableView&, IndexPath) { return true; }

bool NPUIPlaylist::canMoveRowAtIndexPath(TableView&, IndexPath) { return true; }

TableViewCellEditingStyle NPUIPlaylist::editingStyleForRowAtIndexPath(TableView&, IndexPath) {
  // With style None a row gets no delete or insert control. Rows can still be dragged, and removal
  // goes through the checks and the Trash button.
  return TableViewCellEditingStyle::None;
}

// In edit mode a tap changes the row's check and the empty answer refuses the selection, so
// didSelectRowAtIndexPath does not start the track. Outside edit mode the path is passed on
// unchanged.
std::optional<IndexPath> NPUIPlaylist::willSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  if (!table.isEditing()) return indexPath;
  doSetCheckStatus(indexPath);
  return std::nullopt;
}

void NPUIPlaylist::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const int index = NPPlaylistSections::playlistIndexOf(indexPath);
  // The row is marked as current before the player is asked, so the page responds at once; without
  // a player only this mark is made.
  updateCurrentTrack(index);
  if (const auto p = player()) p->gotoTrack(index);
}

void NPUIPlaylist::directPlayWithIndexPath(IndexPath indexPath) {
  // Scheduled ahead of the early return below, so the held row loses its highlight even when there
  // is no Now Playing controller. The path is captured by value because the block runs after this
  // method has returned.
  platform::Scheduler::main().performAfter(this, "deselectRow", kDeselectAfterHold, [this, indexPath] {
    if (m_table) m_table->deselectRowAtIndexPath(indexPath, true);
  });
  NowPlayingViewController* np = nowPlaying();
  if (!np) return;
  const int index = NPPlaylistSections::playlistIndexOf(indexPath);
  const Value* track = m_copy.trackAt(index);
  np->contextMenu4Track(track ? *track : Value(), index);
}

}  // namespace yarvo
