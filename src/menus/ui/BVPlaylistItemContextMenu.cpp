/*
 * Turns a track into extra menu entries and adds them to a context menu that runs a server
 * command. Each entry is a Value with a text and a "go" action, the shape goEntry builds, except
 * for share and look-up, which come ready-made from functions registered by name. What appears
 * depends on the track's keys, on the server's abilities and on its string table, so an entry
 * whose text comes out empty is left out.
 */
#include "menus/ui/BVPlaylistItemContextMenu.h"

#include <array>
#include <utility>

#include "browse/YVSortCodes.h"
#include "browse/ui/BrowseSeams.h"
#include "menus/ui/MenuSeams.h"
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {

namespace {

// A track key and the string token of its "Search for" entry.
constexpr std::array<std::pair<const char*, const char*>, 3> kSearchTable = {{
    {"title", "SEARCHFOR_SONGTITLE"},
    {"artist", "SEARCHFOR_ARTIST"},
    {"album", "SEARCHFOR_ALBUM"},
}};

// Every "%@" of a text the server's string table gives replaced by the
// words, as plain text: the table's text is never a format.
std::string replacePlaceholders(std::string text, const std::string& words) {
  // The search resumes behind the inserted words, so words that contain "%@" themselves are not
  // replaced again and the loop ends. In "Search for %@" with "title", the mark is at 11 and the
  // next search starts at 16.
  for (size_t at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + words.size())) {
    text.replace(at, 2, words);
  }
  return text;
}

std::shared_ptr<Value> registeredValue(const char* name, const Value& argument) {
  // Asked first, so that a function nobody registered simply means no entry.
  if (!ScreenRegistry::hasLayout(name)) return nullptr;
  return ScreenRegistry::loadLayout<Value, Value>(name, argument);
}

// Builds {"text": ..., "actions": {"go": {"cmd": [...], "params": {...}}}}. Command and params are
// taken by value and moved in, so callers may hand over temporaries.
Value goEntry(const std::string& text, Value command, Value params) {
  return Value{{"text", text}, {"actions", {{"go", {{"cmd", std::move(command)}, {"params", std::move(params)}}}}}};
}

}  // namespace

// Yields an array even for a track that is not an object, so the result can be handed to
// addCustomItems without a test.
Value BVPlaylistItemContextMenu::entriesForTrack(const Value& track) {
  Value entries = Value::array();
  if (!track.is_object()) return entries;
  // Both go on top (weight 0), the later above the earlier.
  if (auto share = registeredValue(menus::kShareCommandDict, track); share && share->is_object()) {
    entries.push_back(*share);
  }
  if (auto lookup = registeredValue(browse::kWikiCommand, track); lookup && lookup->is_object()) {
    entries.push_back(*lookup);
  }
  const auto server = YVServer::currentServer();
  if (server && server->canGlobalsearch()) {
    for (const auto& [key, tokenName] : kSearchTable) {
      const Value* value = nonNullObjextForKey(track, key);
      if (!value) continue;
      // The placeholder gets the key, not the track's value: the fallback reads "Search for
      // artist". The value itself travels in the "search" parameter.
      const std::string text = replacePlaceholders(YVAppState::globalDictString(tokenName, "Search for %@"), key);
      if (text.empty()) continue;
      entries.push_back(goEntry(text, Value::array({"globalsearch", "items"}),
                                Value{{"search", *value}, {"menu", "globalsearch"}}));
    }
  }
  const Value* album = nonNullObjextForKey(track, "album");
  const Value* artist = nonNullObjextForKey(track, "artist");
  if (album) {
    for (const auto& [tokenName, word] : {std::pair{"PLUGIN_ALBUMREVIEW", "albumreview"},
                                          std::pair{"PLUGIN_ALBUMCREDITS", "albumcredits"}}) {
      // The empty default doubles as the test for the plugin: a token the string table lacks gives
      // no text and no entry.
      const std::string text = YVAppState::globalDictString(tokenName, "");
      if (text.empty()) continue;
      Value params{{"album", *album}, {"menu", "1"}};
      // The artist only narrows the album request, so it is added when it is a string and
      // otherwise left out without losing the entry.
      if (artist && artist->is_string()) params["artist"] = *artist;
      entries.push_back(goEntry(text, Value::array({word, "get"}), std::move(params)));
    }
  }
  if (artist) {
    const std::string text = YVAppState::globalDictString("PLUGIN_BIOGRAPHY", "");
    if (!text.empty()) {
      entries.push_back(
          goEntry(text, Value::array({"biography", "get"}), Value{{"artist", *artist}, {"menu", "1"}}));
    }
  }
  return entries;
}

std::shared_ptr<BVPlaylistItemContextMenu> BVPlaylistItemContextMenu::initWithTitle(
    const std::string& title, const std::optional<std::string>& itemTitle, const Value& command,
    const Value& windowFields, const Value& context, const Value& track) {
  // The constructor is protected, which std::make_shared cannot reach, so the object is created
  // here inside the class.
  std::shared_ptr<BVPlaylistItemContextMenu> menu(new BVPlaylistItemContextMenu());
  menu->setUpContextMenu(title, windowFields, SortOrderServer);
  menu->startCommandList(command, itemTitle, context);
  menu->addCustomItems(entriesForTrack(track));
  return menu;
}

}  // namespace yarvo
