/*
 * Answers the browsing commands for radios and music services from fixed tables, keeping no state
 * between calls. The first word chooses one of the two service lists or a service, whose "items"
 * command opens a level of its tree by item id or search text. Each result is cut to the requested
 * rows by page; when the command has a "menu" word, asMenu first turns the entries into rows with
 * actions.
 */
#include "FakeRadios.h"

#include <algorithm>
#include <string>

#include "FakeMenus.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo::tools {

namespace {

// The fallback covers a missing word and one that is neither number nor text; numbers may come as
// either.
int32_t wordAt(const Value& words, size_t i, int32_t fallback) {
  if (!words.is_array() || words.size() <= i) return fallback;
  if (words[i].is_number()) return words[i].get<int32_t>();
  return words[i].is_string() ? leadingInt32(words[i].get<std::string>()) : fallback;
}

// The rows start .. start + count of the entries, as the loop key's page.
Value page(const Value& entries, const char* loop, const Value& words, size_t startWord) {
  // Negative numbers are raised to 0 before the cast, which would otherwise make them huge.
  // startWord is 1 for "radios 0 100" and 2 for "local items 0 100".
  const auto start = static_cast<size_t>(std::max(0, wordAt(words, startWord, 0)));
  const auto count = static_cast<size_t>(std::max(0, wordAt(words, startWord + 1, 100)));
  Value rows = Value::array();
  for (size_t i = start; i < entries.size() && i < start + count; ++i) rows.push_back(entries[i]);
  // The count is that of all entries, not of this page: of the 5 radios, start 3 and count 10 give
  // two rows with count 5 and offset 3. An empty page has no loop key at all.
  Value data{{"count", entries.size()}, {"offset", start}};
  if (!rows.empty()) data[loop] = std::move(rows);
  return data;
}

// Each cmd is also the service name that answer accepts before "items", so an entry added here can
// be browsed at once.
Value radios() {
  return Value::array({Value{{"cmd", "local"}, {"name", "Local Radio"}, {"type", "xmlbrowser"}},
                       Value{{"cmd", "music"}, {"name", "Music"}, {"type", "xmlbrowser"}},
                       Value{{"cmd", "talk"}, {"name", "Talk"}, {"type", "xmlbrowser"}},
                       Value{{"cmd", "search"}, {"name", "Search Radio"}, {"type", "xmlbrowser_search"}},
                       Value{{"cmd", "tunein"}, {"name", "Radio Directory"}, {"icon", "plugins/TuneIn/html/images/icon.png"},
                             {"type", "xmlbrowser"}}});
}

Value musicServices() {
  return Value::array({Value{{"cmd", "picks"}, {"name", "Staff Picks"}, {"type", "xmlbrowser"}},
                       Value{{"cmd", "harbour"}, {"name", "Harbour Sessions"}, {"icon", "/music/0/cover.png"},
                             {"type", "xmlbrowser"}}});
}

// No "hasitems" here, which is what makes asMenu give the row a play action.
Value audio(const std::string& id, const std::string& name) {
  return Value{{"id", id}, {"name", name}, {"isaudio", 1}, {"type", "audio"}};
}

// The entries of a node of a service's tree.
Value level(const std::string& service, const std::string& id, const std::string& search) {
  // A search text decides before the id does, so it gives results in any service and at any node.
  // Their ids extend the searched node's: from "1" come "1.1" and "1.2".
  if (!search.empty()) {
    return Value::array({audio(id + ".1", search + " Radio"), audio(id + ".2", "All " + search + " Day")});
  }
  // No id means the top of the tree; the ids below spell the path, so "2.1" is the second entry of
  // "2".
  if (id.empty()) {
    return Value::array({Value{{"id", "0"}, {"name", "Featured"}, {"hasitems", 1}, {"type", "link"}},
                         Value{{"id", "1"}, {"name", "Search " + service}, {"type", "search"}},
                         Value{{"id", "2"}, {"name", "Morning Show"}, {"type", "playlist"}, {"hasitems", 1},
                               {"image", "/music/1/cover.png"}},
                         Value{{"id", "3"}, {"name", "About this service"}, {"type", "text"}},
                         audio("4", "Live Stream")});
  }
  if (id == "0") return Value::array({audio("0.0", "Harbour Lights"), audio("0.1", "Coastal Evening")});
  if (id == "2") {
    return Value::array({audio("2.0", "Episode 1: Dawn"), audio("2.1", "Episode 2: Noon"), audio("2.2", "Episode 3: Dusk")});
  }
  if (id == "3") {
    return Value::array({Value{{"id", "3.0"}, {"name", "Streams of " + service + " are served by the fake server."},
                               {"type", "text"}}});
  }
  // An id without children, such as "4" or an unknown one, is an empty level and not an error.
  return Value::array();
}

// A level as the server's menu protocol has it (servers with context
// menus ask with "menu:"): rows that go down a level or play.
Value asMenu(const std::string& service, const Value& entries) {
  Value rows = Value::array();
  for (const Value& entry : entries) {
    const std::string id = entry.value("id", "");
    Value row{{"text", entry.value("name", "")}};
    // Tested before the others so that an entry of type "playlist" with items opens instead of
    // playing. A text entry opens too, although it has no "hasitems".
    if (entry.contains("hasitems") || entry.value("type", "") == "text") {
      // The "menu" parameter goes along so that the next level is also answered in menu form.
      row["actions"] = {{"go", {{"cmd", Value::array({service, "items"})}, {"params", {{"item_id", id}, {"menu", service}}}}}};
    } else if (entry.value("type", "") == "search") {
      row["input"] = {{"len", 1}};
      // The text comes back as "search" beside the same item id, and level then answers with
      // results.
      row["actions"] = {{"go", {{"cmd", Value::array({service, "items"})},
                                {"params", {{"item_id", id}, {"search", "__TAGGEDINPUT__"}, {"menu", service}}}}}};
    } else {
      row["style"] = "itemplay";
      row["actions"] = {{"play", {{"cmd", Value::array({service, "playlist", "play"})}, {"params", {{"item_id", id}}},
                                  {"nextWindow", "nowPlaying"}}}};
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::optional<Value> FakeRadios::answer(const Value& words) const {
  if (!words.is_array() || words.empty() || !words[0].is_string()) return std::nullopt;
  const std::string command = words[0].get<std::string>();
  if (command == "radios") return page(radios(), "radioss_loop", words, 1);
  if (command == "music_services") return page(musicServices(), "music_servicess_loop", words, 1);
  // The two lists were answered above because their second word is the start row, not "items".
  if (words.size() < 2 || words[1] != "items") return std::nullopt;
  // "podcast" is in neither list, so it is admitted by name.
  bool known = command == "podcast";
  for (const Value& entry : radios()) known = known || entry.value("cmd", "") == command;
  for (const Value& entry : musicServices()) known = known || entry.value("cmd", "") == command;
  if (!known) return std::nullopt;
  // Without an item id and a search text both are empty, which opens the top level.
  const Value entries =
      level(command, commandParameter(words, "item_id").value_or(""), commandParameter(words, "search").value_or(""));
  // Only the presence of the "menu" word counts, not its value.
  if (commandParameter(words, "menu")) return page(asMenu(command, entries), "item_loop", words, 2);
  return page(entries, "loop_loop", words, 2);
}

}  // namespace yarvo::tools
