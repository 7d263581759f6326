/*
 * Runs the screen of a track list: section 0 is a play-all row drawn from the parent item, and the
 * list's own sections follow from section 1. A touch becomes a play, add or insert command
 * according to the play mode and goes to the current player. The request id that comes back is
 * recorded with the command's next window, which follows once the reply arrives. The parent item
 * serves the drawing, the play-all row and touched tracks alike. The favourites screen reuses all
 * of this with a parent item and a command built here.
 */
#include "menus/ui/BVTracksMenu.h"

#include <algorithm>

#include "browse/YVSortCodes.h"
#include "browse/ui/BrowseSeams.h"
#include "menus/YVTracksMenu.h"
#include "menus/ui/MenuCellRegistry.h"
#include "browse/ui/SBCellBase.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/TableView.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "shell/ScreenRequest.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr size_t kTracksCapacity = 100;
// Both the name of the cell class in the registry and the reuse identifier togglePlayMode checks
// before it draws into a cell.
constexpr const char* kSpecialCell = "SBSpecialCell";

// The play modes' overlay has been shown in this run (or found seen).
bool modeHelpShownThisRun = false;

// Gives null for a null dict as well as for one without actions, so a lookup result can be passed
// straight in.
const Value* actionsOf(const Value* dict) { return dict ? dictionaryForKey(*dict, "actions") : nullptr; }

}  // namespace

// --- making ---

std::shared_ptr<BVTracksMenu> BVTracksMenu::initWithTitle(const std::string& title, const Value& command,
                                                          const Value& windowFields, const Value& parentItem) {
  std::shared_ptr<BVTracksMenu> menu(new BVTracksMenu());
  menu->setUpWithTitle(title, windowFields);
  menu->m_parentItem = parentItem;
  menu->m_cmd = command;
  menu->setSortOrder(SortOrderServer);
  menu->setOffsetItem(true);
  menu->setIsModal(false);
  // Comes last, because the list is made from the command and the sort order set above.
  menu->makeTracksList();
  return menu;
}

void BVTracksMenu::makeTracksList() {
  setMyList(YVTracksMenu::initWithCommand(m_cmd, Value(), sortOrder(), menuListAction(), kTracksCapacity));
}

// --- answers ---

int BVTracksMenu::numberOfRowsInSpecialSection() const {
  // Without a list, or with no playable track in it, section 0 stays in the table but has no row.
  const YVMenu* list = menuList();
  return list && list->playableTracks() > 0 ? 1 : 0;
}

BVBase::HelpOverlay BVTracksMenu::helpOverlay() const {
  return {browse::kModeHelp, browse::kModeHelpKey, &modeHelpShownThisRun};
}

bool BVTracksMenu::didShowSplashHelp(bool mark) { return BVBase::didShowSplashHelp(mark); }

void BVTracksMenu::resetModeHelpShownForTesting() { modeHelpShownThisRun = false; }

// --- the play-mode button ---

void BVTracksMenu::createRightBarButton() { createPlayModeBarButton(); }

void BVTracksMenu::addPlayModes() { addStandardPlayModes(); }

void BVTracksMenu::togglePlayMode(Control* button) {
  BVMenu::togglePlayMode(button);
  // Only a play-all row that exists and is on screen is drawn again; one scrolled away gets the
  // new mode from configureCell when it comes back.
  if (!isViewLoaded() || numberOfRowsInSpecialSection() == 0) return;
  const auto visible = tableView()->indexPathsForVisibleRows();
  const IndexPath first{0, 0};
  if (std::find(visible.begin(), visible.end(), first) == visible.end()) return;
  auto* cell = dynamic_cast<SBCellBase*>(tableView()->cellForRowAtIndexPath(first));
  if (cell && cell->reuseIdentifier() == kSpecialCell) cell->drawItem(m_parentItem, myList().get(), *this);
}

// --- life and table ---

void BVTracksMenu::viewWillAppear(bool animated) {
  if (!myList()) makeTracksList();
  BVMenu::viewWillAppear(animated);
}

int BVTracksMenu::numberOfSectionsInTableView(TableView&) {
  // The list's sections move down by one: three index sections give four, and without a list only
  // section 0 is left.
  const int sections = myList() ? static_cast<int>(myList()->indexes().size()) : 0;
  return std::max(1, sections + 1);
}

void BVTracksMenu::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (indexPath.section == 0) {
    if (auto* menuCell = dynamic_cast<SBCellBase*>(&cell)) menuCell->drawItem(m_parentItem, myList().get(), *this);
    return;
  }
  BVMenu::configureCell(cell, indexPath);
}

double BVTracksMenu::heightForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  if (indexPath.section != 0) return BVMenu::heightForRowAtIndexPath(table, indexPath);
  // The registered cell class measures the row for this parent item; without a class or a
  // measuring function the fixed height applies.
  const MenuCellRegistry::CellClass* special = MenuCellRegistry::find(kSpecialCell);
  if (!special || !special->cellHeightForItem) return kSpecialRowHeight;
  return special->cellHeightForItem(m_parentItem, myList().get(), *this);
}

void BVTracksMenu::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section == 0) {
    specialItemActionForIndexPath(indexPath);
    return;
  }
  const Value* found = entryForIndexPath(indexPath);
  // An entry without a playlistIndex is no numbered track, so its touch goes the way of a plain
  // menu row.
  if (!found || !found->is_object() || !nonNullObjextForKey(*found, "playlistIndex")) {
    didSelectRowAtContentIndexPath(indexPath);
    return;
  }
  // The list may change while the touch is handled.
  const Value item = *found;
  const int32_t index = intForKey(item, "playlistIndex");
  // playlistIndex counts from 1 and the position from 0: 5 gives 4, while 1, 0 or a negative index
  // gives 0.
  const int32_t position = index >= 2 ? index - 1 : 0;
  const auto player = YVPlayer::currentPlayer();
  const Value mode = playMode();
  // Playing the whole list needs a player, the load mode, a player that plays other tracks, and a
  // screen that allows shuffled play. Otherwise the touched row is sent by its mode's action, or
  // by play when the mode maps to none. BVFavorites answers false to usePlayShuffled, so its
  // tracks come this way.
  if (!(player && mode == "load" && player->playothertracks() && usePlayShuffled())) {
    itemPlayWithIndexPath(indexPath, menuMode4PlayMode(mode).value_or("play"));
    return;
  }
  player->beginCommandSequenceWithTarget(
      platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
          this, [this](const Value& reply, const std::shared_ptr<YVPlayer>&) { cmdCompleted(reply); }),
      platform::makeAction<const std::string&, YVJSONRPCRequest*>(this, [](const std::string&, YVJSONRPCRequest*) {
        // The failed command's next window stays recorded until the next
        // list clears it.
      }),
      true);
  // Goes ahead of the load, so that the position given to gotoTrack counts in list order.
  player->setShuffleMode(0, Value(), true);
  const auto action = _findPlayAction(item);
  const auto server = YVServer::currentServer();
  Value command;
  Value data;
  // The row's own action runs only on a server with context menus. Otherwise, or when the action
  // is none or parent, the parent's list is loaded and the player moves to the track:
  // playlistIndex 5 means the parent's play command, then gotoTrack(4).
  if (server && server->canContextMenu() && action && *action != "parent") {
    command = findAction(*action, item, indexPath);
    data = item;
    player->executeMenuCommand(command);
  } else {
    const Value* parentActions = actionsOf(&m_parentItem);
    const Value* play = parentActions ? dictionaryForKey(*parentActions, "play") : nullptr;
    if (play) command = *play;
    data = m_parentItem;
    player->executeMenuCommand(command);
    player->gotoTrack(position);
  }
  const auto ids = player->commitCommandSequence();
  // A serialized sequence answers its first command's id: the next window
  // follows that reply.
  if (!ids || ids->empty()) return;
  // data and command hold whichever pair was sent above, so the next window is worked out from the
  // same item; an id of 0 or less records nothing.
  if (ids->back() > 0) makeNextWindowCmd(ids->back(), data, command);
}

// --- play ---

void BVTracksMenu::specialItemActionForIndexPath(IndexPath) {
  if (!m_parentItem.is_object()) return;
  const Value mode = playMode();
  const auto key = menuMode4PlayMode(mode);
  const Value* actions = actionsOf(&m_parentItem);
  // The mode picks the key among the parent's actions, and a mode without such an action sends
  // nothing.
  const Value* given = key && actions ? dictionaryForKey(*actions, *key) : nullptr;
  if (!given) return;
  // A copy, since insert mode writes its own nextWindow and the parent item must keep its actions
  // unchanged for the next touch.
  Value command = *given;
  if (mode == "insert") command["nextWindow"] = "playNext";
  const auto player = YVPlayer::currentPlayer();
  if (!player) return;
  auto completed = platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
      this, [this](const Value& reply, const std::shared_ptr<YVPlayer>&) { cmdCompleted(reply); });
  auto failed = platform::makeAction<const std::string&, YVJSONRPCRequest*>(this, [](const std::string&, YVJSONRPCRequest*) {
    // As for a touched track.
  });
  int32_t id = -1;
  // Shuffle mode 1 is set ahead of the load here, where a touched track sets 0. The two actions
  // are moved into either the sequence or the plain request, so each path uses them once.
  if (mode == "load" && player->playothertracks() && usePlayShuffled()) {
    // The sequence has the screen as its target, so that the next window
    // runs as after the plain command.
    player->beginCommandSequenceWithTarget(std::move(completed), std::move(failed), false);
    player->setShuffleMode(1, Value(), true);
    player->executeMenuCommand(command);
    const auto ids = player->commitCommandSequence();
    if (!ids || ids->empty()) return;
    id = ids->back();
  } else {
    id = player->requestCMD(command, std::move(completed), std::move(failed));
  }
  if (id > 0) makeNextWindowCmd(id, m_parentItem, command);
}

void BVTracksMenu::specialItemContextMenu(IndexPath indexPath) {
  if (YVPlayer::currentPlayer()) createContextMenu(m_parentItem, indexPath, false);
}

std::optional<std::string> BVTracksMenu::_findPlayAction(const Value& item) const {
  const auto choice = findDoGoAction(item);
  // Past this return the choice is either go or none.
  if (choice && *choice != "go") return choice;
  const Value* own = actionsOf(&item);
  const YVMenu* list = menuList();
  const Value* base = list ? actionsOf(&list->baseFields()) : nullptr;
  if (!own && !base) return std::nullopt;
  const bool hasPlay = (own && dictionaryForKey(*own, "play")) || (base && dictionaryForKey(*base, "play"));
  // A row that itself leads to the now-playing window keeps its choice, even if that is none.
  if (stringForKey(item, "nextWindow") == "nowPlaying") return choice;
  if (choice == "go") {
    // A go is kept when its goAction is play, or when the go action of the row or of the list's
    // base leads to nowPlaying. Any other go falls back to the parent's list.
    if (stringForKey(item, "goAction") == "play") return "go";
    for (const Value* actions : {own, base}) {
      const Value* go = actions ? dictionaryForKey(*actions, "go") : nullptr;
      if (go && stringForKey(*go, "nextWindow") == "nowPlaying") return "go";
    }
    return "parent";
  }
  if (hasPlay) return "parent";
  return std::nullopt;
}

// --- favourites ---

Value BVFavorites::buildParent() {
  // The three commands differ only in their last word; insert stands under add-hold, the key the
  // other track menus use for it.
  const auto command = [](const char* word) {
    return Value{{"cmd", Value::array({"favorites", "playlist", word})}, {"player", 0}};
  };
  return Value{{"text", "Favorites"},
               {"params", {{"item_id", "0"}}},
               {"actions", {{"play", command("play")}, {"add", command("add")}, {"add-hold", command("insert")}}}};
}

std::shared_ptr<BVFavorites> BVFavorites::initWithRootTitle(const std::string& title, const Value&) {
  std::shared_ptr<BVFavorites> menu(new BVFavorites());
  menu->setUpWithTitle(title, Value());
  // No opener hands over a parent item here, and without its actions the play-all row would send
  // nothing.
  menu->setParentItem(buildParent());
  menu->m_cmd = Value{{"cmd", Value::array({"favorites", "items"})}, {"params", {{"menu", "favorites"}}}};
  menu->setSortOrder(SortOrderServer);
  menu->setOffsetItem(true);
  menu->makeTracksList();
  return menu;
}

std::shared_ptr<ViewController> BVFavorites::make(const ScreenRequest& request) {
  return initWithRootTitle(request.title, request.command);
}

bool BVFavorites::_isPlaylist(const Value&, const Value&) const { return true; }

}  // namespace yarvo
