/*
 * Makes context menus, either by sending a command to the server or by generating the rows
 * locally, and fits them with playback entries. Generated rows are handed to popList on a later
 * turn of the main scheduler, in the shape of a reply. takePage works on the first page of rows:
 * it marks the playback entries it recognises, adds the ones a legacy menu lacks and drops those
 * party mode forbids. m_itemsFound ties these steps together: addPlaybackIcons sets a bit for each
 * kind it meets, and the adding methods skip kinds whose bit is set.
 */
#include "menus/YVContextMenu.h"

#include <algorithm>
#include <array>

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"
#include "settings/BVSPartyModeBase.h"

namespace yarvo {

namespace {

std::string token(const char* name, const char* english) { return YVAppState::globalDictString(name, english); }

bool holds(const Value& words, const char* word) {
  return std::find(words.begin(), words.end(), Value(word)) != words.end();
}

// The action an entry runs: the first of "do", "go" and "play" in its
// "actions" (else "action"); null without one.
const Value* entryAction(const Value& entry) {
  const Value* actions = dictionaryForKey(entry, "actions");
  // "action" is consulted only when there is no "actions" dictionary. An "actions" without any of
  // the three keys gives null, even if "action" has one.
  if (!actions) actions = dictionaryForKey(entry, "action");
  if (!actions) return nullptr;
  for (const char* key : {"do", "go", "play"}) {
    if (const Value* action = dictionaryForKey(*actions, key)) return action;
  }
  return nullptr;
}

// Whether the action's words hold the word or its "cmd" parameter is it.
bool says(const Value& action, const Value& words, const char* word) {
  // Words are compared whole, so "add" matches ["playlist", "add"] but not a word such as
  // "cmd:add". The parameter form covers commands like ["playlistcontrol"] with params {"cmd":
  // "add"}.
  if (holds(words, word)) return true;
  const Value* params = dictionaryForKey(action, "params");
  return params && stringForKey(*params, "cmd") == word;
}

// The application's playback entries: the item's action key, the entry's
// text, icon and next window, its bit, the item's alias key, and the mode
// of an older server's "playlistcontrol". Visited in this order.
struct PlaybackRow {
  const char* actionKey;
  const char* tokenName;
  const char* english;
  const char* icon;
  const char* nextWindow;
  int32_t bit;
  const char* aliasKey;
  const char* mode;
};
constexpr std::array<PlaybackRow, 3> kPlaybackRows = {{
    {"play", "PLAY", "Play", YVContextMenu::kPlayIcon, "nowPlaying", YVContextMenu::kFoundPlay, "playAction", "load"},
    {"add-hold", "PLAY_NEXT", "Play next", YVContextMenu::kInsertIcon, "playNextParent", YVContextMenu::kFoundInsert,
     "addHoldAction", "insert"},
    {"add", "ADD_TO_END", "Add to end", YVContextMenu::kAddIcon, "parent", YVContextMenu::kFoundAdd, "addAction",
     "add"},
}};

void markEntry(Value& entry, const char* icon, const char* nextWindow) {
  // An icon the server named stays the entry's.
  if (!nonNullObjextForKey(entry, "menuIconID")) entry["menuIconID"] = icon;
  entry["nextWindow"] = nextWindow;
}

}  // namespace

// --- making ---

std::shared_ptr<YVContextMenu> YVContextMenu::initWithCommand(const Value& command, int32_t sort, ListAction action,
                                                              size_t capacity) {
  std::shared_ptr<YVContextMenu> menu(new YVContextMenu());
  menu->startWithCommand(command, Value(), sort, std::move(action), capacity);
  return menu;
}

std::shared_ptr<YVContextMenu> YVContextMenu::init4LegacyMenuWithCommand(const Value& command, int32_t sort,
                                                                         ListAction action) {
  std::shared_ptr<YVContextMenu> menu(new YVContextMenu());
  menu->m_isLegacyMenu = true;
  menu->startWithCommandAsGiven(command, sort, std::move(action), 100);
  return menu;
}

std::shared_ptr<YVContextMenu> YVContextMenu::legacyMenuWithTitle(const std::string& title, const Value& item,
                                                                  int32_t sort, ListAction action) {
  // The parameters are a copy, so the added "menu" does not get into m_menuItem, which later
  // serves as the parameters of the playback entries. An item that is not an object gives a
  // request with "menu" alone.
  Value params = item.is_object() ? item : Value::object();
  params["menu"] = 1;
  const Value command{{"cmd", Value::array({"contextmenu"})}, {"params", std::move(params)}};
  auto menu = init4LegacyMenuWithCommand(command, sort, std::move(action));
  // addPlaybackCommands adds nothing until m_menuItem is an object, so the item has to be in place
  // before the reply's rows are worked through.
  menu->m_menuItem = item;
  menu->setTitle(title);
  return menu;
}

std::shared_ptr<YVContextMenu> YVContextMenu::initGeneratedMenuWithTitle(const std::string& title, const Value& item,
                                                                         int32_t sort, ListAction action) {
  std::shared_ptr<YVContextMenu> menu(new YVContextMenu());
  menu->m_isLegacyMenu = true;
  menu->startWithoutLoader(sort, std::move(action), kCompareOptions);
  menu->m_menuItem = item;
  menu->setTitle(title);
  Value entries = Value::array();
  menu->addPlaybackCommands(entries);
  // Run after the entries are made, this also records the kinds it recognises in m_itemsFound, so
  // a later addPlaybackCommands on this menu does not add them a second time.
  menu->addPlaybackIcons(entries);
  menu->handOverOnNextTurn(std::move(entries));
  return menu;
}

std::shared_ptr<YVContextMenu> YVContextMenu::initGeneratedMenuWithTitleAndMenu(const std::string& title,
                                                                                const Value& entries, int32_t sort,
                                                                                ListAction action) {
  std::shared_ptr<YVContextMenu> menu(new YVContextMenu());
  menu->m_isLegacyMenu = true;
  menu->startWithoutLoader(sort, std::move(action), kCompareOptions);
  menu->setTitle(title);
  Value given = Value::array();
  if (entries.is_array()) {
    for (const Value& entry : entries) {
      // Anything but an object is left out. When the argument is no array at all, the menu still
      // receives an empty list. m_menuItem is not set here, so no playback commands are added to
      // the given entries.
      if (entry.is_object()) given.push_back(entry);
    }
  }
  menu->addPlaybackIcons(given);
  menu->handOverOnNextTurn(std::move(given));
  return menu;
}

// Delivers the rows after the making method has returned, so the caller holds the menu before they
// arrive. The weak pointer means a menu dropped in the meantime is not kept alive, and its rows
// are discarded. weak_from_this needs an owning shared_ptr, so this cannot be called from a
// constructor.
void YVContextMenu::handOverOnNextTurn(Value entries) {
  Value data = Value::object();
  // The count must be taken before the entries are moved away on the next line.
  data["count"] = entries.size();
  data[loopIdentifier()] = std::move(entries);
  platform::Scheduler::main().after(0, [weak = weak_from_this(), data = std::move(data)] {
    if (auto list = weak.lock()) list->popList(data);
  });
}

Value YVContextMenu::playAllCommand(const Value& action) {
  // Null tells the caller that there is no such row to show while party mode blocks play.
  if (BVSPartyModeBase::blockPlay()) return Value();
  return Value{{"actions", {{"do", action}}},
               {"text", token("MENU_PLAY_ALL_SONGS", "Play All Songs")},
               {"menuIconID", kPlayAllIcon},
               {"nextWindow", "nowPlaying"},
               {"weight", 0}};
}

// --- replies ---

void YVContextMenu::popCometdList(const Value& message) {
  if (!dictionaryForKey(message, "data")) {
    // Nothing of such a reply is used: it shows as the error row.
    platform::logLine("Context menu reply without data");
    YVBaseList::popCometdList(Value{{"data", Value::object()}});
    return;
  }
  YVMenu::popCometdList(message);
}

// Returns how many rows the page lost, negative when it gained some. With 5 rows from the server,
// 2 playback entries added and 1 row dropped, the result is 5 - 6 = -1.
int32_t YVContextMenu::takePage(Value& data) {
  // Later pages are appended as they come.
  if (!newRequest() || isFullscreen()) return 0;
  processBaseFields(data);
  const std::string loop = loopIdentifier();
  if (!arrayForKey(data, loop)) {
    // A reply without rows gets an empty array, so a legacy menu can still be filled with playback
    // entries. A count the server did send is kept.
    data[loop] = Value::array();
    if (!nonNullObjextForKey(data, "count")) data["count"] = 0;
  }
  Value& rows = data[loop];
  const auto before = static_cast<int32_t>(rows.size());
  // Icons come first because they record the kinds the server already sent; in the other order a
  // legacy menu would show such an entry twice. preprocessList follows both, so its party mode
  // filter sees the added entries too. Its own result is not used, since the difference in size
  // already includes those rows.
  addPlaybackIcons(rows);
  if (m_isLegacyMenu) addPlaybackCommands(rows);
  preprocessList(rows);
  analyzeList(rows);
  return before - static_cast<int32_t>(rows.size());
}

void YVContextMenu::addPlaybackIcons(Value& entries) {
  if (!entries.is_array()) return;
  for (Value& entry : entries) {
    if (!entry.is_object()) continue;
    const Value* action = entryAction(entry);
    const Value* words = action ? arrayForKey(*action, "cmd") : nullptr;
    if (!words) continue;
    // The word that means "play now" depends on the command: "load" for "playlistcontrol", "play"
    // for "playlist". Adding and inserting use the same words in both. Entries of other commands
    // stay unmarked.
    const char* playWord = nullptr;
    if (holds(*words, "playlistcontrol")) {
      playWord = "load";
    } else if (holds(*words, "playlist")) {
      playWord = "play";
    } else {
      continue;
    }
    if (says(*action, *words, playWord)) {
      markEntry(entry, kPlayIcon, "nowPlaying");
      m_itemsFound |= kFoundPlay;
    } else if (says(*action, *words, "add")) {
      markEntry(entry, kAddIcon, "parent");
      m_itemsFound |= kFoundAdd;
    } else if (says(*action, *words, "insert")) {
      markEntry(entry, kInsertIcon, "playNextParent");
      m_itemsFound |= kFoundInsert;
    }
  }
}

void YVContextMenu::addPlaybackCommands(Value& entries) {
  if (!m_menuItem.is_object() || !entries.is_array()) return;
  // An item with its own actions supplies the commands itself; the "playlistcontrol" entries below
  // are built only for an item without them.
  if (dictionaryForKey(m_menuItem, "actions")) {
    addPlaybackCommandsFromActions(entries);
    return;
  }
  const bool blocked = BVSPartyModeBase::blockPlay();
  size_t at = 0;
  for (const PlaybackRow& row : kPlaybackRows) {
    if ((m_itemsFound & row.bit) != 0) continue;
    if (row.bit == kFoundPlay && blocked) continue;
    // The whole item becomes the parameters, with "cmd" set over any value it had: {"album_id": 7}
    // gives {"album_id": 7, "cmd": "load"} for Play. Through that "cmd", addPlaybackIcons can
    // recognise the entry later.
    Value params = m_menuItem;
    params["cmd"] = row.mode;
    Value action{{"cmd", Value::array({"playlistcontrol"})}, {"params", std::move(params)}, {"nextWindow", row.nextWindow}};
    Value entry{{"text", token(row.tokenName, row.english)},
                {"actions", {{"do", std::move(action)}}},
                {"menuIconID", row.icon}};
    // New entries go above the existing rows in table order, and a skipped kind leaves no gap. If
    // "Add to end" was already found, Play lands at 0, Play next at 1, and the former first row
    // moves to 2.
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at++), std::move(entry));
  }
}

void YVContextMenu::addPlaybackCommandsFromActions(Value& entries) {
  const Value* actions = dictionaryForKey(m_menuItem, "actions");
  if (!actions || !entries.is_array()) return;
  const bool blocked = BVSPartyModeBase::blockPlay();
  const auto ownNext = stringForKey(m_menuItem, "nextWindow");
  size_t at = 0;
  for (const PlaybackRow& row : kPlaybackRows) {
    if (row.bit == kFoundPlay && blocked) continue;
    if ((m_itemsFound & row.bit) != 0) continue;
    // Only actions the item really has become entries: with "play" and "add" but no "add-hold",
    // the menu gets Play and Add to end.
    const Value* action = dictionaryForKey(*actions, row.actionKey);
    if (!action) continue;
    // The alias names the key the action is filed under in the new entry. An item whose
    // "playAction" is "go" gets its play action under "go"; without an alias it goes under "do".
    const std::string key = stringForKey(m_menuItem, row.aliasKey).value_or("do");
    Value entry{{"actions", {{key, *action}}},
                {"text", token(row.tokenName, row.english)},
                {"menuIconID", row.icon},
                {"nextWindow", ownNext.value_or(row.nextWindow)}};
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at++), std::move(entry));
  }
}

int32_t YVContextMenu::preprocessList(Value& rows) {
  int32_t correction = YVMenu::preprocessList(rows);
  // The filter applies only while party mode blocks play, and its removals are added to those of
  // the base class, so the result covers both.
  if (!BVSPartyModeBase::blockPlay() || !rows.is_array()) return correction;
  const auto plays = [](const Value& entry) {
    if (!entry.is_object()) return false;
    const Value* action = entryAction(entry);
    const Value* words = action ? arrayForKey(*action, "cmd") : nullptr;
    if (!words) return false;
    // The play words are the same pair addPlaybackIcons uses, so the two must be changed together.
    // For a command that is neither of these, "delete" among its words also drops the entry.
    if (holds(*words, "playlistcontrol")) return says(*action, *words, "load");
    if (holds(*words, "playlist")) return says(*action, *words, "play");
    return holds(*words, "delete");
  };
  const auto end = std::remove_if(rows.begin(), rows.end(), plays);
  // remove_if keeps the remaining rows in their order. The dropped ones must be counted before the
  // erase, which moves rows.end().
  correction += static_cast<int32_t>(rows.end() - end);
  rows.erase(end, rows.end());
  return correction;
}

}  // namespace yarvo
