#include "FakeMenus.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/ValueAccess.h"

namespace yarvo::tools {

namespace {

Value go(const char* word, Value params = Value::object()) {
  params["menu"] = word;
  return Value{{"go", {{"cmd", Value::array({word, "items"})}, {"params", params}}}};
}

// The "key:value" word of the key among the words, or nothing.
std::optional<std::string> parameter(const Value& words, const std::string& key) {
  for (const Value& word : words) {
    if (!word.is_string()) continue;
    const std::string& text = word.get_ref<const std::string&>();
    if (text.rfind(key + ":", 0) == 0) return text.substr(key.size() + 1);
  }
  return std::nullopt;
}

Value page(Value rows, Value extra = Value::object()) {
  Value data = std::move(extra);
  data["count"] = rows.size();
  data["offset"] = 0;
  data["item_loop"] = std::move(rows);
  return data;
}

const char* const kStations[] = {
    "Alpine Folk", "Ambient Drift", "Bebop Corner", "Blue Lagoon", "Brass Nights", "Cafe Paris", "Celtic Wave",
    "Chamber Hour", "City Jazz", "Classic Gold", "Coastal Soul", "Dawn Chorus", "Deep House", "Delta Blues",
    "Dub Station", "Early Music", "Easy Sunday", "Folk Roots", "Funk Factory", "Gospel Light", "Harbour Radio",
    "Highlife Live", "Indie Hour", "Jazz Lounge", "Kora Sounds", "Late Night Piano", "Latin Heat", "Motown Memories",
    "Mountain Bluegrass", "Night Owl", "Opera House", "Piano Bar", "Reggae Sun", "Salsa Caliente", "Ska Beat",
    "Swing Street", "Tango Nights", "Trip Hop Haze", "Vinyl Hours", "World Cafe", "Zydeco Kitchen"};

}  // namespace

Value FakeMenus::homeItems() {
  return Value::array({
      Value{{"id", "radioStations"}, {"node", "home"}, {"text", "Radio Stations"}, {"weight", 20},
            {"actions", go("stations")}},
      Value{{"id", "myApps"}, {"node", "home"}, {"text", "My Apps"}, {"weight", 60}, {"isANode", 1}},
      Value{{"id", "newsReader"}, {"node", "myApps"}, {"text", "Album of the Week"}, {"weight", 10},
            {"actions", go("review")}},
      Value{{"id", "scrobbling"}, {"node", "myApps"}, {"text", "Scrobbling"}, {"weight", 20},
            {"actions", go("scrobbling")}},
      Value{{"id", "settingsAlarm"}, {"node", "home"}, {"text", "Alarm Clock"}, {"weight", 10},
            {"actions", go("alarm")}},
      Value{{"id", "networkSetup"}, {"node", "settingsPlayer"}, {"text", "Network Setup"}, {"weight", 90},
            {"actions", go("setup")}},
      Value{{"id", "globalSearch"}, {"node", "home"}, {"text", "Search Everywhere"}, {"weight", 30},
            {"input", {{"len", 2}, {"initialText", ""}}},
            {"actions", go("globalsearch", Value{{"search", "__TAGGEDINPUT__"}})}},
      // A server item that claims to be one of the application's screens:
      // it stays a server menu.
      Value{{"id", "trojan"}, {"node", "home"}, {"text", "Not a Settings Screen"}, {"weight", 70},
            {"YarvoItemType", 128}, {"class", "BVSettings"}, {"actions", go("trojan")}},
  });
}

Value FakeMenus::statusPush(const std::string& playerId) const {
  return Value::array({"menustatus", homeItems(), "add", playerId});
}

std::optional<Value> FakeMenus::answer(const Value& words) const {
  if (!words.is_array() || words.empty() || !words[0].is_string()) return std::nullopt;
  const std::string command = words[0].get<std::string>();
  if (command == "menu") return page(homeItems());
  if (command == "stations") {
    if (const auto id = parameter(words, "item_id")) {
      const size_t i = std::min<size_t>(std::size(kStations) - 1, static_cast<size_t>(leadingInt32(*id)));
      return page(Value::array(),
                  Value{{"window", {{"textarea", std::string(kStations[i]) +
                                                     " plays around the clock.\\nListeners: " +
                                                     std::to_string(100 + i * 37) + "."}}}});
    }
    Value rows = Value::array();
    for (size_t i = 0; i < std::size(kStations); ++i) {
      rows.push_back(Value{{"text", kStations[i]}, {"params", {{"item_id", i}}}, {"style", "itemplay"}});
    }
    const Value base = {{"actions",
                         {{"play", {{"cmd", Value::array({"stations", "playlist", "play"})},
                                    {"itemsParams", "params"}, {"nextWindow", "nowPlaying"}}},
                          {"add", {{"cmd", Value::array({"stations", "playlist", "add"})}, {"itemsParams", "params"}}},
                          {"more", {{"cmd", Value::array({"stations", "items"})}, {"itemsParams", "params"},
                                    {"params", {{"menu", "stations"}}}}}}}};
    return page(rows, Value{{"base", base}});
  }
  if (command == "review") {
    return page(Value::array(),
                Value{{"window", {{"textarea", "Recorded over three nights in a converted chapel, the album moves "
                                               "from hushed piano pieces to full-band swing.\\n\\nThe closing "
                                               "track is the record's centre: patient, generous, never showy."}}}});
  }
  if (command == "scrobbling") {
    return Value{{"count", 0}, {"networkerror", "The service could not be reached.\\nPlease try again later."}};
  }
  if (command == "alarm") {
    const Value choices = Value::array({Value{{"cmd", Value::array({"alarm", "repeat", 0})}},
                                        Value{{"cmd", Value::array({"alarm", "repeat", 1})}},
                                        Value{{"cmd", Value::array({"alarm", "repeat", 2})}}});
    return page(Value::array(
        {Value{{"text", "Alarm On"}, {"checkbox", 1},
               {"actions", {{"on", {{"cmd", Value::array({"alarm", "enable", 1})}}},
                            {"off", {{"cmd", Value::array({"alarm", "enable", 0})}}}}}},
         Value{{"text", "Repeat"}, {"selectedIndex", 1}, {"choiceStrings", Value::array({"Never", "Weekdays", "Daily"})},
               {"actions", {{"do", {{"choices", choices}}}}}},
         Value{{"text", "Snooze Now"}, {"nextWindow", "parent"},
               {"actions", {{"do", {{"cmd", Value::array({"alarm", "snooze"})}}}}}}}));
  }
  if (command == "setup") {
    return page(Value::array({Value{{"text", "Home Network"}, {"radio", 1}, {"nextWindow", "parent"},
                                    {"actions", {{"do", {{"cmd", Value::array({"network", "home"})}}}}}},
                              Value{{"text", "Guest Network"}, {"radio", 0}, {"nextWindow", "parent"},
                                    {"actions", {{"do", {{"cmd", Value::array({"network", "guest"})}}}}}}}),
                Value{{"base", {{"window", {{"setupWindow", 1},
                                            {"text", "Choose a Network"},
                                            {"textarea", "Connect This Player to your home network."}}}}}});
  }
  if (command == "globalsearch") {
    const std::string text = parameter(words, "search").value_or("");
    Value rows = Value::array();
    for (const char* kind : {"Artists", "Albums", "Songs"}) {
      rows.push_back(Value{{"text", std::string(kind) + " matching \"" + text + "\""}});
    }
    return page(rows);
  }
  if (command == "trojan") {
    return page(Value::array({Value{{"text", "This server menu opens no screen of the application"},
                                    {"YarvoItemType", 128}, {"class", "BVSettings"}}}));
  }
  return std::nullopt;
}

}  // namespace yarvo::tools
