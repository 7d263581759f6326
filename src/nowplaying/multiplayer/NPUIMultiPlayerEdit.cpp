// Edit mode of the Multi Player page: the toolbar with its three-state
// select button, checking players, and the Synchronize, Unsync and Move
// actions with their pickers and confirmations.
#include <algorithm>

#include "browse/ui/BVTableView.h"
#include "nowplaying/NPMainWindow.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/multiplayer/MPAVSelectPlaylist.h"
#include "nowplaying/multiplayer/MPSelections.h"
#include "nowplaying/multiplayer/NPUIMultiPlayer.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Toolbar.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

using namespace platform::ui;

namespace {

std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }

// These name the modes of m_barSelect. The mode shown is the action the next tap runs, so each
// handler sets the one that follows: top, then bottom, then all, then top again.
constexpr const char* kAll = "all";
constexpr const char* kTop = "top";
constexpr const char* kBottom = "bottom";

std::shared_ptr<BarButtonItem> fixedSpace(double width) {
  auto item = std::make_shared<BarButtonItem>(BarButtonSystemItem::FixedSpace);
  item->setWidth(width);
  return item;
}

}  // namespace

void NPUIMultiPlayer::buildToolbar() {
  // At the foot of the page and staying there: rows below it would show
  // under it.
  const Rect bounds = view()->bounds();
  m_toolBar = std::make_shared<Toolbar>(Rect(0, bounds.height() - kToolbarHeight, bounds.width(), kToolbarHeight));
  m_toolBar->setAutoresizingMask(Autoresize::FlexibleTopMargin | Autoresize::FlexibleWidth);
  m_toolBar->setTintColor(Color::rgb255(23, 59, 102));
  // The bar stays in the view hierarchy all the time; setEditing only moves its alpha between 0
  // and 1.
  m_toolBar->setAlpha(0);

  m_barSelect = std::make_shared<NPUIMultiStateButton>(Rect(0, 0, 28, 28));
  m_barSelect->addStateWithMode(kAll, ControlAction::make(this, "doSelectAll:", &NPUIMultiPlayer::doSelectAll),
                                Image::named("checkBarBoth.png"));
  m_barSelect->setAccessibilityLabel(localized("Select all players"), kAll);
  m_barSelect->addStateWithMode(kTop, ControlAction::make(this, "doSelectTop:", &NPUIMultiPlayer::doSelectTop),
                                Image::named("checkBarTop.png"));
  m_barSelect->setAccessibilityLabel(localized("Select all players on current server"), kTop);
  m_barSelect->addStateWithMode(kBottom,
                                ControlAction::make(this, "doSelectBottom:", &NPUIMultiPlayer::doSelectBottom),
                                Image::named("checkBarBottom.png"));
  m_barSelect->setAccessibilityLabel(localized("Select all players on other servers"), kBottom);
  m_barSelect->setMode(kTop);

  auto imageItem = [this](const char* image, const std::string& name, void (NPUIMultiPlayer::*action)(Control*),
                          const std::string& label) {
    auto item = std::make_shared<BarButtonItem>(Image::named(image), BarButtonItemStyle::Plain,
                                                ControlAction::make(this, name, action));
    item->setAccessibilityLabel(label);
    return item;
  };
  m_barUnselect = imageItem("unCheckBar.png", "doUnselectAll:", &NPUIMultiPlayer::doUnselectAll, localized("Unselect all"));
  m_barSync = imageItem("linkedChain.png", "doSyncAll:", &NPUIMultiPlayer::doSyncAll, text("SYNCHRONIZE", "Synchronize"));
  m_barUnsync = imageItem("dissolvedChain.png", "doUnsyncAll:", &NPUIMultiPlayer::doUnsyncAll, text("UNSYNC", "Unsync"));
  m_barMove = imageItem("switch_source.png", "doMoveAll:", &NPUIMultiPlayer::doMoveAll,
                        localized("Move Players to different server"));
  auto flexible = [] { return std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace); };
  // The two flexible spaces share the leftover width, which keeps the select buttons at the left,
  // Sync and Unsync in the middle and Move at the right.
  m_toolBar->setItems({std::make_shared<BarButtonItem>(m_barSelect), fixedSpace(2), m_barUnselect, flexible(), m_barSync,
                       fixedSpace(10), m_barUnsync, fixedSpace(10), flexible(), m_barMove});
  view()->addSubview(m_toolBar);
  view()->bringSubviewToFront(m_toolBar.get());
}

// ------------------------------------------------------------- edit mode

void NPUIMultiPlayer::setEditing(bool isEditing, bool animated) {
  MPBase::setEditing(isEditing, animated);
  BVTableView* table = isViewLoaded() ? tableView() : nullptr;
  // A call that doesn't change the table's mode must stop here. Otherwise the inset below would be
  // shifted a second time and no longer return to its starting value.
  if (!table || table->isEditing() == isEditing) return;
  // Checks don't carry over from one edit session to the next. The toolbar has to be recomputed
  // after the clearing, since its buttons depend on the selection.
  clearSelections();
  checkToolbarItems();
  EdgeInsets insets = table->contentInset();
  insets.bottom += isEditing ? -kEditInsetChange : kEditInsetChange;
  table->setContentInset(insets);

  NowPlayingViewController* np = nowPlaying();
  Animation::begin("toolBar");
  if (isEditing) {
    m_toolBar->setAlpha(1);
    // Without a Now Playing controller only the toolbar and the table change mode.
    if (np) {
      np->enableMainControls(false);
      np->ui().editButton->setStyle(BarButtonItemStyle::Done);
      np->ui().editButton->setTitle(localized("Done"));
      np->ui().editButton->setAccessibilityLabel(text("DONE_EDITING", "Done Editing"));
    }
    table->setEditing(true, animated);
  } else {
    if (np) {
      np->enableMainControls(true);
      np->ui().editButton->setStyle(BarButtonItemStyle::Bordered);
      np->ui().editButton->setTitle(localized("Edit"));
      np->ui().editButton->setAccessibilityLabel(text("EDIT", "Edit"));
    }
    m_toolBar->setAlpha(0);
    table->setEditing(false, animated);
  }
  // Player rows are only collected in this loop and reloaded together after it. Rows of players on
  // other servers are adjusted in place, by indentation and by the alpha of their check image.
  std::vector<IndexPath> playerRows;
  for (const IndexPath& indexPath : table->indexPathsForVisibleRows()) {
    TableViewCell* cell = table->cellForRowAtIndexPath(indexPath);
    if (!cell) continue;
    if (cell->reuseIdentifier() == MPCell::kPlayer) {
      playerRows.push_back(indexPath);
    } else if (cell->reuseIdentifier() == MPCell::kServerPlayer) {
      cell->setIndentationLevel(isEditing ? 2 : 1);
      if (View* check = cell->contentView()->viewWithTag(MPTag::kCheck)) check->setAlpha(isEditing ? 1 : 0);
    }
  }
  if (!playerRows.empty()) table->reloadRowsAtIndexPaths(playerRows, TableViewRowAnimation::Fade);
  Animation::commit();
  // Rows that were off screen have not been touched above, so the whole table is reloaded once the
  // delay has passed. The view may be gone by then, hence the second check.
  platform::Scheduler::main().performAfter(this, "reloadData", kEditReloadDelay, [this] {
    if (isViewLoaded()) reloadTableData();
  });
}

// --------------------------------------------------------------- checking

bool NPUIMultiPlayer::isChecked(const std::string& playerID) const { return isSelectedIn(m_selections, playerID); }

// Unchecking stores false and leaves the key in place, so a key in m_selections does not by itself
// mean a checked player. A selection that is not an object yet is replaced by an empty one first.
// The state is returned as it was passed in.
bool NPUIMultiPlayer::setCheckedState(bool checked, const std::string& playerID) {
  if (!m_selections.is_object()) m_selections = Value::object();
  m_selections[playerID] = checked;
  return checked;
}

// In edit mode a tap toggles the player's check and the answer is always nullopt, so the table
// makes no selection of its own. Outside edit mode the row is passed through unchanged.
std::optional<IndexPath> NPUIMultiPlayer::willSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  if (!table.isEditing()) return indexPath;
  const auto code = playerIndexForTableIndex(indexPath);
  std::shared_ptr<YVPlayer> player;
  // The section decides which lookup understands the code: 0 for the sync groups, 1 for the
  // waiting players, 2 for the other servers. In sections 0 and 2 a code without a third element
  // leaves the player null, and the tap is ignored.
  if (indexPath.section == 0 && code && code->size() > 2) player = YVSyncedPlaylist::player4IndexPath(*code);
  if (indexPath.section == 1 && code) player = YVPlayer::unconPlayer4IndexPath(*code);
  if (indexPath.section == 2 && code && code->size() > 2) player = YVServer::player4IndexPath(*code);
  if (!player) return std::nullopt;
  const bool checked = setCheckedState(!isChecked(player->playerID()), player->playerID());
  if (TableViewCell* cell = table.cellForRowAtIndexPath(indexPath)) {
    if (auto* check = dynamic_cast<ImageView*>(cell->contentView()->viewWithTag(MPTag::kCheck))) {
      check->setImage(checked ? checkedImage() : unCheckedImage());
    }
    // Only the Selected bit is set or cleared; all other traits of the cell are kept.
    const uint64_t traits = cell->View::accessibilityTraits();
    cell->setAccessibilityTraits(checked ? traits | AccessibilityTrait::Selected
                                         : traits & ~AccessibilityTrait::Selected);
    cell->setSelected(checked);
  }
  checkToolbarItems();
  return std::nullopt;
}

// Replaces the selection with the players of the current server. The mode is advanced before
// checkToolbarItems runs, because that call corrects it: with no other servers to show, bottom is
// turned back into top.
void NPUIMultiPlayer::doSelectTop(Control*) {
  clearSelections();
  for (const auto& player : YVPlayer::playersForServer(YVServer::currentServer())) {
    setCheckedState(true, player->playerID());
  }
  m_barSelect->setMode(kBottom);
  reloadTableData();
  checkToolbarItems();
}

void NPUIMultiPlayer::doSelectBottom(Control*) {
  clearSelections();
  const auto current = YVServer::currentServer();
  for (const auto& player : YVPlayer::allPlayers()) {
    // With no current server every player counts as being elsewhere and is checked.
    if (!current || player->server() != current) setCheckedState(true, player->playerID());
  }
  m_barSelect->setMode(kAll);
  reloadTableData();
  checkToolbarItems();
}

void NPUIMultiPlayer::doSelectAll(Control* sender) {
  // Only the step back to top happens here; the checking is left to the base class.
  m_barSelect->setMode(kTop);
  MPBase::doSelectAll(sender);
}

// Derives the state of all toolbar buttons from the selection and the model, so it has to run
// after every change to either. Before the toolbar is built it does nothing.
void NPUIMultiPlayer::checkToolbarItems() {
  if (!m_toolBar) return;
  const auto current = YVServer::currentServer();
  const size_t here = YVPlayer::playersForServer(current).size();
  const bool others = m_showServers && YVServer::rows() != 0;

  bool any = false;
  bool unsync = false;
  std::shared_ptr<YVSyncedPlaylist> first;
  const YVPlayer* definer = nullptr;
  // The first pass finds the first checked player that has a group; that group is what the others
  // are compared with. Unsync needs one checked player whose group has more than one member.
  for (const auto& player : YVPlayer::allPlayers()) {
    if (!isChecked(player->playerID())) continue;
    any = true;
    const auto group = player->syncedPlaylist();
    if (group && group->playerCount() > 1) unsync = true;
    if (!first && group) {
      first = group;
      definer = player.get();
    }
  }
  bool sync = false;
  // A second pass is needed because a checked player without a group may come before the first one
  // that has a group. Example: A and B share a group and both are checked, so only Unsync is
  // enabled; checking C from another group enables Synchronize too.
  for (const auto& player : YVPlayer::allPlayers()) {
    if (first && player.get() != definer && isChecked(player->playerID()) && player->syncedPlaylist() != first) {
      sync = true;
    }
  }
  m_barMove->setEnabled(any);
  m_barUnselect->setEnabled(any);
  m_barSync->setEnabled(sync);
  m_barUnsync->setEnabled(unsync);
  m_barSelect->setEnabled(here > 0 || others);

  const std::string mode = m_barSelect->mode().is_string() ? m_barSelect->mode().get<std::string>() : kTop;
  // Moves the select button off a mode that would select nothing new. With 0 players here and
  // other servers shown, top becomes bottom; with 3 players here and no others, bottom and all
  // both become top.
  if (!(here > 0 || others)) {
    m_barSelect->setMode(kTop);
  } else if (mode == kTop && here == 0) {
    m_barSelect->setMode(kBottom);
  } else if (mode == kBottom && !others) {
    m_barSelect->setMode(kTop);
  } else if (mode == kAll && !(here > 0 && others)) {
    m_barSelect->setMode(here > 0 ? kTop : kBottom);
  }
}

// ---------------------------------------------------------------- actions

void NPUIMultiPlayer::doSyncAll(Control*) {
  // The picker is created while the checks are still in place; unselecting first would leave it
  // nothing to work on.
  presentPicker(std::make_shared<MPAVSelectPlaylist>(m_selections, this), false);
  doUnselectAll(nullptr);
}

void NPUIMultiPlayer::doMoveAll(Control*) {
  // As with the picker, the selection is handed over before it is cleared.
  _doMoveSelection(m_selections);
  doUnselectAll(nullptr);
}

void NPUIMultiPlayer::doUnsyncAll(Control*) {
  // The sheet keeps its own copy: the selection is cleared below and may
  // be changed again before the sheet is answered.
  const Value selection = m_selections.is_object() ? m_selections : Value::object();
  std::string title = localized("Do you want to unsync the following players?");
  for (const auto& player : selectedPlayers(selection)) title += "\n" + player->name();
  clearSelections();
  checkToolbarItems();
  confirm(title, [this, selection] { finalizeUnsyncAll(selection); });
}

void NPUIMultiPlayer::finalizeUnsyncAll(const Value& selection) {
  for (const auto& player : selectedPlayers(selection)) {
    // The group is looked up when the sheet is answered, and again for each player, since
    // unsyncing the one before may have changed the groups. A player without a group by then is
    // skipped.
    if (const auto group = player->syncedPlaylist()) group->unSyncPlayer(player);
  }
  reloadLater();
}

// Moves the player at once if the server's stream is connected, and asks first if it is not. The
// action holds weak references because the sheet can stay open for long; if either object is gone
// when it is answered, the finalize methods do nothing.
void NPUIMultiPlayer::prepareMove(const std::shared_ptr<YVPlayer>& player, const std::shared_ptr<YVServer>& server,
                                  bool useUdap) {
  if (!player || !server) return;
  std::weak_ptr<YVPlayer> p = player;
  std::weak_ptr<YVServer> s = server;
  auto action = [this, p, s, useUdap] {
    const auto movedPlayer = p.lock();
    const auto target = s.lock();
    if (useUdap) {
      finalizeMoveUdap(movedPlayer, target);
    } else {
      finalizeMove(movedPlayer, target);
    }
  };
  ServerStream* stream = server->serverStream();
  if (stream && stream->isConnected()) {
    action();
    return;
  }
  const std::string format = localized(
      "Do you want to connect the player \"%@\" to %@?\nIf you don't have access to %@ you may not be able to pull it "
      "back.\nNote: It may take up to a few minutes until your player disappears.");
  // The placeholders are filled in order, so the server's name is passed twice.
  const std::string title = formatted(format, {player->name(), server->name(), server->name()});
  confirm(title, action);
}

void NPUIMultiPlayer::finalizeMove(const std::shared_ptr<YVPlayer>& player, const std::shared_ptr<YVServer>& server) {
  if (player && server) player->dropTo(server);
}

void NPUIMultiPlayer::finalizeMoveUdap(const std::shared_ptr<YVPlayer>& player,
                                       const std::shared_ptr<YVServer>& server) {
  if (player && server) player->udapConnectTo(server);
}

// One question can be open at a time: a new one replaces the pending action of the one before.
void NPUIMultiPlayer::confirm(const std::string& title, std::function<void()> action) {
  m_pendingAction = std::move(action);
  // The earlier sheet is detached, or a late tap on it would run the action that belongs to the
  // new sheet.
  if (m_actionSheet) m_actionSheet->setDelegate<NPUIMultiPlayer>(nullptr);
  m_actionSheet = std::make_shared<ActionSheet>(title, text("CANCEL", "CANCEL"), "OK", std::vector<std::string>{});
  m_actionSheet->setActionSheetStyle(ActionSheetStyle::Automatic);
  m_actionSheet->setDelegate(this);
  NowPlayingViewController* np = nowPlaying();
  View* host = np ? np->view() : view();
  m_actionSheet->showInView(*host);
}

void NPUIMultiPlayer::actionSheetClickedButtonAtIndex(ActionSheet&, int index) {
  // The action is taken out of the member before it runs, so that it may call confirm itself
  // without its new pending action being wiped. Index 0 is the OK button; any other answer drops
  // the action.
  auto action = std::move(m_pendingAction);
  m_pendingAction = nullptr;
  if (index == 0 && action) action();
}

}  // namespace yarvo
