// The Playlist page's edits: edit mode and its toolbar, checks, clearing,
// deleting the checked tracks, moving a track, what follows an edit, and
// saving the playlist under a name.
#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "browse/ui/BVTableView.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/playlist/NPDlgSavePlaylist.h"
#include "nowplaying/playlist/NPUIPlaylist.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Toolbar.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerStatusParser.h"
#include "settings/BVSPartyModeBase.h"

namespace yarvo {

using namespace platform::ui;

namespace {

std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }

}  // namespace

// ------------------------------------------------------------- edit mode

bool NPUIPlaylist::answersToggleEdit() const { return !BVSPartyModeBase::blockPlaylist(); }

void NPUIPlaylist::doToggleEdit() {
  // Called for its effect: the view is loaded on demand, and m_table is dereferenced next.
  view();
  setEditing(!m_table->isEditing(), true);
}

std::optional<std::string> NPUIPlaylist::getEditLabel() const {
  const bool editing = m_table && m_table->isEditing();
  return editing ? text("DONE_EDITING", "Done Editing") : text("EDIT_PLAYLIST", "Edit Playlist");
}

// Prepares the change and leaves the switch itself to finalizeEditingTransition on a later
// scheduler turn. The animated argument reaches only the base class; the table's own switch is
// animated in either case.
void NPUIPlaylist::setEditing(bool editing, bool animated) {
  ViewController::setEditing(editing, animated);
  if (!m_table || m_table->isEditing() == editing) return;
  if (editing) {
    // Each edit session starts with nothing checked. No row count reaches INT_MAX, so the section
    // index stays hidden while editing.
    m_copy.setAllChecked(false);
    m_table->setSectionIndexMinimumDisplayRowCount(INT_MAX);
    m_table->reloadData();
  }
  platform::Scheduler::main().performAfterCancellingPrevious(
      this, "finalizeEditingTransition", 0, [this, editing] { finalizeEditingTransition(editing); });
}

void NPUIPlaylist::finalizeEditingTransition(bool editing) {
  NowPlayingViewController* np = nowPlaying();
  BarButtonItem* editButton = np ? np->ui().editButton.get() : nullptr;
  EdgeInsets insets = m_table->contentInset();
  // The change is relative: entering takes 38 off the bottom inset and leaving puts 38 back, so
  // the two must alternate. setEditing ensures this by returning early when the table is already
  // in the wanted state and by replacing a pending call.
  insets.bottom += editing ? -kEditInset : kEditInset;
  m_table->setContentInset(insets);
  Animation::begin("toolBar");
  if (np) np->enableMainControls(!editing);
  m_toolBar->setAlpha(editing ? 1 : 0);
  if (editButton) {
    editButton->setStyle(editing ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered);
    editButton->setAccessibilityLabel(editing ? text("DONE_EDITING", "Done Editing")
                                              : text("EDIT_PLAYLIST", "Edit Playlist"));
  }
  m_table->setEditing(editing, true);
  reconfigureVisibleCells();
  Animation::commit();
  if (!editing) {
    // The index comes back for tables of 101 rows or more, the same limit as the headers, which
    // need more than 100 tracks.
    m_table->setSectionIndexMinimumDisplayRowCount(kIndexMinimumRows);
    reloadLater(kReloadAfterEditing);
  }
}

// All delayed reloads share one key, so a new request replaces the pending one, whatever its
// delay: several edits in quick succession end in a single reload, timed from the last.
void NPUIPlaylist::reloadLater(double seconds) {
  platform::Scheduler::main().performAfterCancellingPrevious(this, "reloadData", seconds, [this] {
    if (m_table) m_table->reloadData();
  });
}

// ------------------------------------------------------------------ checks

void NPUIPlaylist::doSelectAll() {
  m_copy.setAllChecked(true);
  reloadLater(0);
}

void NPUIPlaylist::doUnSelectAll() {
  m_copy.setAllChecked(false);
  reloadLater(0);
}

void NPUIPlaylist::doSetCheckStatus(IndexPath indexPath) {
  const int index = NPPlaylistSections::playlistIndexOf(indexPath);
  // A row can stand for a track whose page has not been loaded yet; there is no record to check,
  // so the tap is ignored.
  if (!m_copy.contains(index)) return;
  m_copy.setChecked(index, !m_copy.isChecked(index));
  reconfigureRow(index);
}

// ---------------------------------------------------------------- clearing

void NPUIPlaylist::trashList() {
  if (BVSPartyModeBase::blockPlay()) return;
  m_actionSheet = std::make_shared<ActionSheet>(text("CLEAR_PLAYLIST", "Clear Playlist") + "?", text("CANCEL", "CANCEL"),
                                                text("CLEAR", "CLEAR"), std::vector<std::string>{});
  m_actionSheet->setActionSheetStyle(ActionSheetStyle::Automatic);
  m_actionSheet->setDelegate(this);
  // Kept until the sheet is dismissed; actionSheetWillDismissWithButtonIndex runs it or drops it.
  m_actionSelector = [this] { doTrashList(); };
  NowPlayingViewController* np = nowPlaying();
  m_actionSheet->showInView(np ? *np->view() : *view());
}

void NPUIPlaylist::actionSheetWillDismissWithButtonIndex(ActionSheet&, int index) {
  // The stored action is taken out before it runs, so it runs at most once per sheet, and any
  // button other than index 0 discards it.
  auto action = std::move(m_actionSelector);
  m_actionSelector = nullptr;
  if (index == 0 && action) action();
}

// The copy is emptied only after the command has gone out; a negative id means it was not sent.
// Both actions are empty, so no cleanupChange follows a clear.
bool NPUIPlaylist::clearPlaylist() {
  const auto p = player();
  if (!p || p->clearPlaylistWithTarget({}, {}) < 0) return false;
  m_copy.setNumTracks(0);
  m_copy.clear();
  launchNotifications(kChangedFlag);
  if (m_table) m_table->reloadData();
  return true;
}

void NPUIPlaylist::doTrashList() {
  if (!clearPlaylist()) errorCleanup();
}

// ---------------------------------------------------------------- deleting

void NPUIPlaylist::doTrashItems() {
  const std::set<int> checked = m_copy.checkedIndexes();
  if (static_cast<int>(checked.size()) == m_copy.count()) {
    // Every track: the playlist is cleared, without a question, but not
    // where a question would not have been asked at all.
    if (BVSPartyModeBase::blockPlay()) return;
    doTrashList();
    return;
  }
  m_deletion = {};
  std::vector<IndexPath> paths;
  // Counts the deleted tracks up to the current one, which is how far its index moves down. With
  // track 10 current and 2, 5 and 12 checked, two count and the current index becomes 8.
  int beforeCurrent = 0;
  for (const int i : checked) {
    const IndexPath ip = NPPlaylistSections::indexPathOf(i);
    paths.push_back(ip);
    ++m_deletion.perSection[ip.section];
    if (i <= m_copy.currentTrack()) ++beforeCurrent;
  }
  const int deleted = static_cast<int>(checked.size());
  m_deletion.all = deleted;
  if (deleted == 0) return;

  // One expected track less for each delete: the status that shows them
  // all done leaves the copy alone, and each reply lowers the inhibit once.
  const auto p = player();
  if (p) {
    for (int k = 0; k < deleted; ++k) p->addInhibit(true);
  }
  const bool sent = p && p->deleteTracks(checked, platform::makeAction(this, &NPUIPlaylist::cleanupChange),
                                         errorAction());
  if (!sent) {
    // errorCleanup reloads the table at once, so the bookkeeping has to be empty by then. The copy
    // still holds the tracks: with 60 of them and 3 deletions noted in section 0, that section
    // would show 22 rows instead of 25.
    m_deletion = {};
    errorCleanup();
    return;
  }
  // From here on the copy lacks the tracks while m_deletion still adds them back, so the section
  // arithmetic sees the old total when the table removes the rows.
  m_copy.removeIndexes(checked);
  // The bookkeeping keeps the old section boundaries while the rows fade.
  if (m_table) m_table->deleteRowsAtIndexPaths(paths, TableViewRowAnimation::Fade);
  m_copy.setNumTracks(std::max(0, m_copy.numTracks() - deleted));
  setCurrentIndex(std::max(0, m_copy.currentTrack() - beforeCurrent));
  launchNotifications(kChangedFlag);
  platform::Scheduler::main().performAfterCancellingPrevious(this, "emptyBookkeeping", 0, [this] { m_deletion = {}; });
  // This reload regroups the remaining tracks into full sections of 25.
  reloadLater(kReloadAfterEdit);
}

// ------------------------------------------------------------------ moving

void NPUIPlaylist::moveRowAtIndexPath(TableView&, IndexPath fromPath, IndexPath toPath) {
  const int from = NPPlaylistSections::playlistIndexOf(fromPath);
  // The moved row left an earlier section, which is one row short now.
  const int to = NPPlaylistSections::playlistIndexOf(toPath) - (fromPath.section < toPath.section ? 1 : 0);
  if (from == to) {
    // Dragging track 24 to the top of section 1 gives 24 again. The order is unchanged, so nothing
    // is sent, but the table now shows 24 rows in section 0 and needs a reload to restore the
    // boundary.
    if (fromPath.section != toPath.section) reloadLater(0);
    return;
  }
  const auto p = player();
  // Announced before the command is sent, as for a delete, but with false, since a move leaves the
  // track count as it was. If sending fails, errorCleanup withdraws it.
  if (p) p->addInhibit(false);
  const int32_t id =
      p ? p->moveTrack(from, to, platform::makeAction(this, &NPUIPlaylist::cleanupChange),
                       errorAction())
        : -1;
  if (id < 0) {
    errorCleanup();
    return;
  }
  // While the copy is only partly loaded, either end may lie beyond it. The records then stay as
  // they are, but the current index below is still adjusted.
  if (m_copy.contains(from) && m_copy.contains(to)) {
    m_copy.move(from, to);
    launchNotifications(kChangedFlag);
  }
  // The current track keeps its mark as others pass it. Moving 3 to 24 shifts a current index of
  // 10 to 9; moving 24 to 3 shifts it to 11. Only when the current track itself moves does
  // updateCurrentTrack also redraw the rows and scroll to it.
  const int current = m_copy.currentTrack();
  if (current == from) {
    updateCurrentTrack(to);
  } else if (from < current && current <= to) {
    setCurrentIndex(current - 1);
  } else if (to <= current && current < from) {
    setCurrentIndex(current + 1);
  }
  reloadLater(kReloadAfterEdit);
}

// ------------------------------------------------------- after an edit

void NPUIPlaylist::cleanupChange(const Value&, const std::shared_ptr<YVPlayer>& replyPlayer) {
  // First of two steps after a delete or move succeeds: it asks the same player for one status
  // update, whose reply goes to finishCleanup. The inhibit stays in force until then.
  const auto p = replyPlayer ? replyPlayer : player();
  const int32_t id =
      p ? p->singleUpdateWithTarget(platform::makeAction(this, &NPUIPlaylist::finishCleanup),
                                    errorAction())
        : -1;
  if (id < 0) errorCleanup();
}

void NPUIPlaylist::finishCleanup(const Value& reply, const std::shared_ptr<YVPlayer>& replyPlayer) {
  const Value* data = dictionaryForKey(reply, "data");
  if (!data) {
    errorCleanup();
    return;
  }
  // The new timestamp is stored before the inhibit is lowered. Otherwise
  // checkPlaylistWithTimestamp could take the page's own edit for a foreign change and reload the
  // whole copy. A reply without a timestamp keeps the old one but still lowers the inhibit.
  if (const auto stamp = YVPlayerStatusParser::numberOf(nonNullObjextForKey(*data, "playlist_timestamp"))) {
    m_copy.setTimestamp(*stamp);
  }
  if (const auto p = replyPlayer ? replyPlayer : player()) p->resetInhibit();
}

platform::Action<const std::string&, YVJSONRPCRequest*> NPUIPlaylist::errorAction() {
  return platform::makeAction<const std::string&, YVJSONRPCRequest*>(
      this, [this](const std::string&, YVJSONRPCRequest*) { errorCleanup(); });
}

void NPUIPlaylist::errorCleanup() {
  // What the server made of the edit is not known: the copy is loaded
  // anew, so no own change is awaited any more.
  if (const auto p = player()) p->resetInhibit(true);
  // When an edit was never sent, the copy is unchanged, so this puts a dragged row back at once,
  // before the first page from populate arrives.
  if (m_table) m_table->reloadData();
  populate();
}

// ------------------------------------------------------------------ saving

void NPUIPlaylist::doSavePlaylist() {
  auto dialog = NPDlgSavePlaylist::loadFromLayout();
  NowPlayingViewController* np = nowPlaying();
  // The page presents the dialog itself when no Now Playing screen is found. The casts give both
  // branches the common type the conditional needs to yield a reference.
  ViewController& presenter = np ? static_cast<ViewController&>(*np) : static_cast<ViewController&>(*this);
  presenter.presentModalViewController(std::move(dialog), true);
}

}  // namespace yarvo
