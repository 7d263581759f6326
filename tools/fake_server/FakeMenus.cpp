/*
 * Answers menu commands with fixed JSON pages that between them use many kinds of row: plain
 * links, playable items, sliders, checkboxes, choices, text inputs and whole-page texts. homeItems
 * lists the entries of the home menu, whose actions name commands that come back to answer as
 * words. answer picks a branch by the first word, reads "key:value" words through
 * commandParameter, and in nearly every branch wraps its rows with page. Replies depend on the
 * words alone, so a setting that was changed shows its old value when its page is asked for again.
 */
#include "FakeMenus.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/ValueAccess.h"

namespace yarvo::tools {

namespace {

// Builds the action that opens a menu: go("alarm") gives the command ["alarm", "items"] with the
// parameter menu set to "alarm". params is taken by value, so the word is added to a copy, and it
// replaces any "menu" the caller put there.
Value go(const char* word, Value params = Value::object()) {
  params["menu"] = word;
  return Value{{"go", {{"cmd", Value::array({word, "items"})}, {"params", params}}}};
}


// Sends all rows at once with offset 0, whatever start and count the command asked for. extra
// carries what belongs to the page rather than to a row, such as "window" or "base".
Value page(Value rows, Value extra = Value::object()) {
  Value data = std::move(extra);
  // The size has to be read before the rows are moved into the reply two lines below.
  data["count"] = rows.size();
  data["offset"] = 0;
  data["item_loop"] = std::move(rows);
  return data;
}

// A station's index is its item_id and also sets its listener number, so a name put in the middle
// renumbers those after it.
const char* const kStations[] = {
    "Alpine Folk", "Ambient Drift", "Bebop Corner", "Blue Lagoon", "Brass Nights", "Cafe Paris", "Celtic Wave",
    "Chamber Hour", "City Jazz", "Classic Gold", "Coastal Soul", "Dawn Chorus", "Deep House", "Delta Blues",
    "Dub Station", "Early Music", "Easy Sunday", "Folk Roots", "Funk Factory", "Gospel Light", "Harbour Radio",
    "Highlife Live", "Indie Hour", "Jazz Lounge", "Kora Sounds", "Late Night Piano", "Latin Heat", "Motown Memories",
    "Mountain Bluegrass", "Night Owl", "Opera House", "Piano Bar", "Reggae Sun", "Salsa Caliente", "Ska Beat",
    "Swing Street", "Tango Nights", "Trip Hop Haze", "Vinyl Hours", "World Cafe", "Zydeco Kitchen"};

// The last name is the folder and the others are playable. favorites() uses the index 7 for it in
// several places, so a change to this table's length must be carried over there.
const char* const kFavorites[] = {"Jazz Lounge", "Morning Coffee Mix", "Blue Lagoon", "Sunday Records",
                                  "Late Night Piano", "Road Trip", "Harbour Radio", "Old Favourites"};

// The item's criterion among a command's "key:value" words: every word but
// the menu's own parameters.
Value criterionOf(const Value& words) {
  Value criterion = Value::object();
  // Starts after the command word. Numbers and words without a colon, such as "items", are passed
  // over, so "menu:album" and "album_id:7" leave just {"album_id": "7"}.
  for (size_t i = 1; i < words.size(); ++i) {
    if (!words[i].is_string()) continue;
    const std::string& text = words[i].get_ref<const std::string&>();
    const auto colon = text.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = text.substr(0, colon);
    if (key == "menu" || key == "useContextMenu" || key == "userInterfaceIdiom" || key == "context" ||
        key == "currentTrack" || key == "xmlBrowseInterimCM") {
      continue;
    }
    // Values stay text, and when a key is repeated the last one counts, whereas commandParameter
    // returns the first.
    criterion[key] = text.substr(colon + 1);
  }
  return criterion;
}

Value playlistcontrol(const char* text, const char* mode, const Value& criterion) {
  Value params = criterion;
  // Set after the criterion is copied, so the mode wins over a "cmd" that came with the item. For
  // album 7 and "load" the parameters are album_id "7" and cmd "load".
  params["cmd"] = mode;
  return Value{{"text", text}, {"actions", {{"do", {{"cmd", Value::array({"playlistcontrol"})}, {"params", params}}}}}};
}

// The server's context menu of an item: "menu:1" is an older server's
// (the application adds the playback entries), a type the server's own.
Value contextMenu(const Value& words) {
  // A command without a "menu" word is treated like "menu:1", so it gets no playback rows.
  const std::string type = commandParameter(words, "menu").value_or("1");
  const Value criterion = criterionOf(words);
  Value rows = Value::array();
  if (type != "1") {
    rows.push_back(playlistcontrol("Play", "load", criterion));
    rows.push_back(playlistcontrol("Play next", "insert", criterion));
    rows.push_back(playlistcontrol("Add to end", "add", criterion));
  }
  // Independent of the menu type: an item on the current playlist gets this row with either kind
  // of menu. The row deletes by position, not by track id, and takes position 0 when no index was
  // sent.
  if (commandParameter(words, "context") == "playlist") {
    const std::string index = commandParameter(words, "playlist_index").value_or("0");
    rows.push_back(Value{{"text", "Remove from Playlist"},
                         {"nextWindow", "parent"},
                         {"actions", {{"do", {{"cmd", Value::array({"playlist", "delete", index})}}}}}});
  }
  // The type goes straight into the text: "menu:album" gives "About this album", and "1" gives
  // "About this item".
  rows.push_back(Value{{"text", "About this " + (type == "1" ? std::string("item") : type)},
                       {"actions", {{"go", {{"cmd", Value::array({"review", "items"})}, {"params", {{"menu", "review"}}}}}}}});
  rows.push_back(Value{{"text", "Save to Favorites"},
                       {"nextWindow", "parent"},
                       {"actions", {{"do", {{"cmd", Value::array({"favorites", "add"})}, {"params", criterion}}}}}});
  return page(rows);
}

// The favourites: stations and mixes to play, and a folder of more.
Value favorites(const Value& words) {
  const bool inFolder = commandParameter(words, "item_id") == "7";
  Value rows = Value::array();
  // The root shows the entries 0 to 6 and the folder 4 to 6, so three of them appear in both
  // places under the same item_id.
  const size_t first = inFolder ? 4 : 0;
  const size_t last = inFolder ? std::size(kFavorites) - 1 : 7;
  for (size_t i = first; i < last; ++i) {
    rows.push_back(Value{{"text", kFavorites[i]}, {"params", {{"item_id", std::to_string(i)}}},
                         {"style", "itemplay"}, {"isaudio", 1}});
  }
  // Only the root has the folder row; inside the folder it would lead back to itself.
  if (!inFolder) {
    rows.push_back(Value{{"text", kFavorites[7]}, {"hasitems", 1},
                         {"actions", {{"go", {{"cmd", Value::array({"favorites", "items"})},
                                              {"params", {{"menu", "favorites"}, {"item_id", "7"}}}}}}}});
  }
  // The rows carry no play commands of their own. The page's "base" holds one set for all, and
  // "itemsParams" names the row's field that tells the rows apart, here "params" with its item_id.
  const auto action = [](const char* word) {
    return Value{{"cmd", Value::array({"favorites", "playlist", word})}, {"itemsParams", "params"}};
  };
  const Value base = {{"actions",
                       {{"play", action("play")},
                        {"add", action("add")},
                        {"add-hold", action("insert")},
                        {"more", {{"cmd", Value::array({"contextmenu"})}, {"itemsParams", "params"},
                                  {"params", {{"menu", "favorite"}}}, {"window", {{"isContextMenu", 1}}}}}}}};
  return page(rows, Value{{"base", base}});
}

}  // namespace

std::optional<std::string> commandParameter(const Value& words, const std::string& key) {
  for (const Value& word : words) {
    if (!word.is_string()) continue;
    const std::string& text = word.get_ref<const std::string&>();
    // rfind with position 0 looks only at the start of the word, so "menu" does not match
    // "useContextMenu:1". A word such as "search:" gives an empty string, which is not the same as
    // no parameter.
    if (text.rfind(key + ":", 0) == 0) return text.substr(key.size() + 1);
  }
  return std::nullopt;
}

Value FakeMenus::homeItems() {
  // "node" names the id of the parent entry. An entry with "isANode" is such a parent and has no
  // action of its own; the others carry the command that answer gets when they are opened.
  return Value::array({
      Value{{"id", "radioStations"}, {"node", "home"}, {"text", "Radio Stations"}, {"weight", 20},
            {"actions", go("stations")}},
      // The server's apps node: the application hangs its own apps (the
      // Twitter timeline, web apps) under this id too.
      Value{{"id", "opmlmyapps"}, {"node", "home"}, {"text", "My Apps"}, {"weight", 60}, {"isANode", 1}},
      // The node the application hangs its own apps' setup screens under.
      Value{{"id", "opmlappgallery"}, {"node", "home"}, {"text", "App Gallery"}, {"weight", 65}, {"isANode", 1}},
      // The podcast tree: the application shows it in its own XML browser.
      Value{{"id", "podcast"}, {"node", "home"}, {"text", "Podcasts"}, {"weight", 45}, {"actions", go("podcast")}},
      Value{{"id", "newsReader"}, {"node", "opmlmyapps"}, {"text", "Album of the Week"}, {"weight", 10},
            {"actions", go("review")}},
      Value{{"id", "scrobbling"}, {"node", "opmlmyapps"}, {"text", "Scrobbling"}, {"weight", 20},
            {"actions", go("scrobbling")}},
      // The server's favourites: the application's own favourites screen
      // takes its place.
      Value{{"id", "favorites"}, {"node", "home"}, {"text", "Favorites"}, {"weight", 40}, {"actions", go("favorites")}},
      Value{{"id", "settingsAlarm"}, {"node", "home"}, {"text", "Alarm Clock"}, {"weight", 10},
            {"actions", go("alarm")}},
      Value{{"id", "networkSetup"}, {"node", "settingsPlayer"}, {"text", "Network Setup"}, {"weight", 90},
            {"actions", go("setup")}},
      Value{{"id", "globalSearch"}, {"node", "home"}, {"text", "Search Everywhere"}, {"weight", 30},
            {"input", {{"len", 2}, {"initialText", ""}}},
            {"actions", go("globalsearch", Value{{"search", "__TAGGEDINPUT__"}})}},
      Value{{"id", "albumPicks"}, {"node", "home"}, {"text", "Album Picks"}, {"weight", 40}, {"actions", go("picks")}},
      Value{{"id", "linerNotes"}, {"node", "opmlmyapps"}, {"text", "Liner Notes"}, {"weight", 30}, {"actions", go("notes")}},
      Value{{"id", "photoOfTheDay"}, {"node", "opmlmyapps"}, {"text", "Photo of the Day"}, {"weight", 40},
            {"actions", go("photo")}},
      Value{{"id", "audioSettings"}, {"node", "settingsPlayer"}, {"text", "Audio"}, {"weight", 80},
            {"actions", go("audio")}},
      // A server item that claims to be one of the application's screens:
      // it stays a server menu.
      Value{{"id", "trojan"}, {"node", "home"}, {"text", "Not a Settings Screen"}, {"weight", 70},
            {"YarvoItemType", 128}, {"class", "BVSettings"}, {"actions", go("trojan")}},
  });
}

Value FakeMenus::statusPush(const std::string& playerId) const {
  // Carries the same entries as the reply to "menu", so a player that is told of its menu and one
  // that asks for it see the same home menu.
  return Value::array({"menustatus", homeItems(), "add", playerId});
}

std::optional<Value> FakeMenus::answer(const Value& words) const {
  // An empty command, or one that doesn't start with a text, is treated like an unknown one. The
  // check also has to come before words[0] is read as a string.
  if (!words.is_array() || words.empty() || !words[0].is_string()) return std::nullopt;
  const std::string command = words[0].get<std::string>();
  if (command == "menu") return page(homeItems());
  if (command == "stations") {
    // One command serves two pages: with an item_id it describes that station, without one it
    // lists them all.
    if (const auto id = commandParameter(words, "item_id")) {
      // Ids past the end give the last station, and so does a negative one, because the cast turns
      // it into a huge number. Id 3 is "Blue Lagoon" with 100 + 3 * 37 = 211 listeners.
      const size_t i = std::min<size_t>(std::size(kStations) - 1, static_cast<size_t>(leadingInt32(*id)));
      // A page of text only: the item list is there but empty, and the words are in the window's
      // "textarea". The doubled backslash puts a backslash and an "n" into the text, not a line
      // break.
      return page(Value::array(),
                  Value{{"window", {{"textarea", std::string(kStations[i]) +
                                                     " plays around the clock.\\nListeners: " +
                                                     std::to_string(100 + i * 37) + "."}}}});
    }
    Value rows = Value::array();
    for (size_t i = 0; i < std::size(kStations); ++i) {
      rows.push_back(Value{{"text", kStations[i]}, {"params", {{"item_id", i}}}, {"style", "itemplay"}});
    }
    // "more" names this same command, so together with a row's item_id it leads to the description
    // page above.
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
    // Built without page, since this reply has an error text in place of an item list.
    return Value{{"count", 0}, {"networkerror", "The service could not be reached.\\nPlease try again later."}};
  }
  if (command == "alarm") {
    // The commands stand in the same order as the "choiceStrings" below, and position is all that
    // links the two: the second one, repeat 1, belongs to "Weekdays".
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
    // The two rows act as one group in which just one has "radio" set to 1. The heading and the
    // text come from the window in "base", not from a row.
    return page(Value::array({Value{{"text", "Home Network"}, {"radio", 1}, {"nextWindow", "parent"},
                                    {"actions", {{"do", {{"cmd", Value::array({"network", "home"})}}}}}},
                              Value{{"text", "Guest Network"}, {"radio", 0}, {"nextWindow", "parent"},
                                    {"actions", {{"do", {{"cmd", Value::array({"network", "guest"})}}}}}}}),
                Value{{"base", {{"window", {{"setupWindow", 1},
                                            {"text", "Choose a Network"},
                                            {"textarea", "Connect This Player to your home network."}}}}}});
  }
  if (command == "globalsearch") {
    // The text typed by the user arrives as the "search" parameter, which the home entry fills
    // through its "__TAGGEDINPUT__" placeholder. Without it the rows quote an empty text.
    const std::string text = commandParameter(words, "search").value_or("");
    Value rows = Value::array();
    for (const char* kind : {"Artists", "Albums", "Songs"}) {
      rows.push_back(Value{{"text", std::string(kind) + " matching \"" + text + "\""}});
    }
    return page(rows);
  }
  if (command == "contextmenu") return contextMenu(words);
  // Just the listing is answered here. Other favourites commands, such as the "add" offered by the
  // context menu, fall through to the end and get no reply data.
  if (command == "favorites" && words.size() > 1 && words[1] == "items") return favorites(words);
  if (command == "picks") {
    // Artwork rows of one to three lines; the covers are the library's.
    const char* const picks[] = {"Winter Light", "Harbour Songs\nThe Lanterns", "Night Trains\nOtto Vale\n1998",
                                 "Paper Moons\nSun Trio", "Quiet Rooms", "Blue Hour\nThe Lanterns\n2004"};
    Value rows = Value::array();
    for (size_t i = 0; i < std::size(picks); ++i) {
      // Covers are numbered from one, as the library's album ids are, so the first row shows "c1"
      // and the sixth "c6".
      rows.push_back(Value{{"text", picks[i]}, {"icon-id", "c" + std::to_string(i + 1)}, {"actions", go("review")}});
    }
    return page(rows);
  }
  if (command == "notes") {
    // Two-line rows, and texts holding links (checked, then played or opened).
    return page(Value::array({Value{{"text", "Recorded live\nat the Harbour Hall"}, {"actions", go("review")}},
                              Value{{"text", "The interview\nRead it at http://127.0.0.1:9000/interview.html"},
                                    {"style", "itemNoAction"}},
                              Value{{"text", "Tonight's mix\nhttp://127.0.0.1:9000/mix.mp3"}},
                              Value{{"text", "Credits"}, {"actions", go("review")}}}));
  }
  if (command == "photo") {
    // Names its picture by a path in "icon", unlike the rows of "picks", which give a bare cover
    // id in "icon-id".
    return page(Value::array({Value{{"text", "The lighthouse at dusk, on the last evening of the tour."},
                                    {"icon", "/music/c5/cover.png"},
                                    {"showBigArtwork", 1}}}));
  }
  if (command == "audio") {
    // Wraps a command and its parameters as a "do" action. The parameters hold either a "valtag",
    // the name for a slider's value, or an "__INPUT__" placeholder under the key that the typed
    // text is to have.
    auto action = [](const char* word, Value params = Value::object()) {
      return Value{{"do", {{"cmd", Value::array({"audio", word})}, {"params", std::move(params)}}}};
    };
    // Each row shows another kind of control. "Bass" differs from "Volume" in that its slider sits
    // in an "item_loop" inside the row, and its range runs below zero, from -10 to 10.
    return page(Value::array(
        {Value{{"text", "Volume"}, {"slider", 1}, {"min", 0}, {"max", 100}, {"initial", 40},
               {"actions", action("volume", Value{{"valtag", "level"}})}},
         Value{{"text", "Bass"},
               {"item_loop", Value::array({Value{{"slider", 1}, {"min", -10}, {"max", 10}, {"initial", 0},
                                                 {"actions", action("bass", Value{{"valtag", "level"}})}}})}},
         Value{{"text", "Loudness"}, {"checkbox", 0},
               {"actions", {{"on", {{"cmd", Value::array({"audio", "loudness", 1})}}},
                            {"off", {{"cmd", Value::array({"audio", "loudness", 0})}}}}}},
         Value{{"text", "Line Out"}, {"selectedIndex", 2}, {"choiceStrings", Value::array({"Fixed", "Variable"})},
               {"actions", {{"do", {{"choices", Value::array({Value{{"cmd", Value::array({"audio", "lineout", 0})}},
                                                              Value{{"cmd", Value::array({"audio", "lineout", 1})}}})}}}}}},
         Value{{"text", "Quiet Hours From"}, {"input", {{"_inputStyle", "time"}, {"initialText", "79200"}}},
               {"actions", action("quiet", Value{{"from", "__INPUT__"}})}},
         Value{{"text", "Streaming Password"}, {"input", {{"_kbType", "password"}, {"initialText", ""}}},
               {"actions", action("password", Value{{"secret", "__INPUT__"}})}},
         Value{{"text", "Report To"}, {"input", {{"_kbType", "email"}, {"initialText", ""}}},
               {"actions", action("report", Value{{"mail", "__INPUT__"}})}},
         Value{{"text", "Proxy Address"}, {"input", {{"inputStyle", "ip"}, {"initialText", ""}}},
               {"actions", action("proxy", Value{{"address", "__INPUT__"}})}}}));
  }
  if (command == "trojan") {
    // The row repeats the type and class of the home entry, so the claim is made inside the menu
    // as well as on the way to it.
    return page(Value::array({Value{{"text", "This server menu opens no screen of the application"},
                                    {"YarvoItemType", 128}, {"class", "BVSettings"}}}));
  }
  // Nothing, rather than an empty page, tells the caller that the command is not one of these
  // menus.
  return std::nullopt;
}

}  // namespace yarvo::tools
