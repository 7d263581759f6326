/*
 * Turns links and items into menu data: nested values whose keys ("actions", "window", "class",
 * "modalData") describe what a chosen entry leads to, so building a menu runs none of its
 * commands. A link is parsed into playable-link data, urlCommandForDict makes the entries from
 * that data, and a request carries them to the screen registered for browse::kContextMenu. An item
 * takes the other path, through shareCommandDict and shareCommand, to entries that carry the whole
 * item to a sharing screen. No state is kept here, but results depend on party mode, the installed
 * social services and the registered layouts at the moment of the call.
 */
#include "social/ui/BVRadiosMenus.h"

#include "browse/ui/BrowseSeams.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Localized.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/ViewController.h"
#include "server/appstate/YVAppState.h"
#include "settings/BVSPartyModeBase.h"
#include "shell/ScreenRegistry.h"
#include "shell/SocialServices.h"

namespace yarvo {

namespace {

using platform::ui::localizedString;

std::string token(const char* name, const char* english) { return YVAppState::globalDictString(name, english); }

// The shared shape of the three playlist entries: the command sits under actions/do/cmd, and
// "nextWindow" beside it names where the menu goes afterwards. The command is taken by value and
// moved in, so callers can pass a temporary array.
Value playEntry(const std::string& text, const char* icon, Value command, const char* nextWindow) {
  return Value{{"text", text},
               {"menuIconID", icon},
               {"actions", {{"do", {{"cmd", std::move(command)}, {"nextWindow", nextWindow}}}}}};
}

// A service nobody installed is an empty std::function, and calling one throws
// std::bad_function_call; testing it first makes a missing service count as switched off.
bool enabled(const std::function<bool()>& query) { return query && query(); }

// The text is localised here, so callers pass the English key. The screen class must be a name
// known to the ScreenRegistry: "FBShareController", for one, is registered by
// registerFacebookScreens, which reads the item back from the screen request.
Value shareEntry(const Value& item, const char* text, const char* icon, const char* screenClass) {
  return Value{{"text", localizedString(text)},
               {"menuIconID", icon},
               {"class", screenClass},
               {"YarvoItemType", 256},
               {"modalData", item}};
}

}  // namespace

Value BVRadiosMenus::urlCommandForDict(const Value& data) {
  // urlContextMenu has already made sure of a "url" before it calls this; another caller without
  // one gets entries whose commands hold an empty address.
  const std::string url = stringForKey(data, "url").value_or("");
  Value menu = Value::array();
  // Party mode takes away only Play, as it would replace what is running; inserting and adding
  // stay possible. The block keys are tested for being there, not for their truth, so a stored
  // false hides the entry as well.
  if (!BVSPartyModeBase::blockPlay() && !nonNullObjextForKey(data, "blockPlay")) {
    menu.push_back(playEntry(token("PLAY", "Play"), "play", Value::array({"playlist", "load", url, "fadeInSecs:1"}),
                             "nowPlaying"));
  }
  if (!nonNullObjextForKey(data, "blockPlayNext")) {
    menu.push_back(playEntry(token("PLAY_NEXT", "Play next"), "insert", Value::array({"playlist", "insert", url}),
                             "playNextParent"));
  }
  if (!nonNullObjextForKey(data, "blockAdd")) {
    menu.push_back(
        playEntry(token("ADD_TO_END", "Add to end"), "add", Value::array({"playlist", "add", url}), "parent"));
  }
  if (!nonNullObjextForKey(data, "blockFav")) {
    // The command is only partly filled in here: the link is fixed now, while the title parameter
    // holds the marker "__TAGGEDINPUT__" beside an input that starts out as "Untitled".
    const Value titleInput{
        {"text", token("TITLE", "Title")},
        {"input", {{"initialText", token("UNTITLED", "Untitled")}}},
        {"nextWindow", "grandparent"},
        {"actions",
         {{"do", {{"cmd", Value::array({"favorites", "add"})}, {"params", {{"title", "__TAGGEDINPUT__"}, {"url", url}}}}}}}};
    // Saving needs a title first, so this entry has no action of its own but opens a nested
    // context menu whose single item is the title input.
    menu.push_back(Value{{"text", token("MENU_SAVE_TO_FAVORITES", "Save to Favorites")},
                         {"window", {{"isContextMenu", "1"}}},
                         {"item_loop", Value::array({titleInput})}});
  }
  // Unlike the block keys this one is read for its truth. urlContextMenu sets it when the menu's
  // title is the localised "Clipboard".
  if (boolOf(nonNullObjextForKey(data, "addClearClipboard"))) {
    menu.push_back(Value{{"text", localizedString("Clear Clipboard")},
                         {"actions", {{"go", {{"cmd", Value::array({"yvclearclipboard"})}}}}}});
  }
  return menu;
}

std::shared_ptr<platform::ui::ViewController> BVRadiosMenus::urlContextMenu(const std::string& link,
                                                                            const Value& title) {
  auto data = parsePlaybackURLString(link);
  // Two failures meet in this one optional: a link that cannot be parsed and parsed data without a
  // "url". Past the next line both data and url can be dereferenced.
  const auto url = data ? stringForKey(*data, "url") : std::nullopt;
  if (!url) return nullptr;
  const std::optional<std::string> titleText = title.is_string() ? std::optional(title.get<std::string>()) : std::nullopt;
  // The comparison is with the translated word, so a caller has to pass the title already
  // localised. The flag must be set before urlCommandForDict reads the data below.
  if (titleText && *titleText == localizedString("Clipboard")) (*data)["addClearClipboard"] = true;

  const std::string tuneIn = token("RADIO_TUNEIN", "Tune In URL");
  browse::ContextMenuRequest request;
  request.kind = browse::ContextMenuRequest::Kind::Entries;
  // With the title "My Station" the menu is headed "My Station" and the item line reads "Tune In
  // URL", a line break and the address. Without a title "Tune In URL" becomes the heading and the
  // address stands alone.
  request.title = titleText.value_or(tuneIn);
  request.itemTitle = titleText ? tuneIn + "\n" + *url : *url;
  request.entries = urlCommandForDict(*data);
  // Asked before loading, so that a missing layout is logged with its link instead of the request
  // being handed over for nothing.
  if (!ScreenRegistry::hasLayout(browse::kContextMenu)) {
    platform::logLine("Link menu for " + *url + " (no context-menu screen yet)");
    return nullptr;
  }
  return ScreenRegistry::loadLayout<platform::ui::ViewController>(browse::kContextMenu, std::move(request));
}

std::shared_ptr<platform::ui::ViewController> BVRadiosMenus::urlContextMenu(const std::string& link) {
  // A null value is no string, so the menu falls back to the "Tune In URL" heading.
  return urlContextMenu(link, Value());
}

std::string BVRadiosMenus::createSharingString(const Value& item, bool includeLink) {
  // The public link takes two steps, finding the item's own address and then making share data
  // from it. Either may fail, and the text is then built without a link.
  const auto link = findUrl(item);
  const auto share = link ? createLinkShareData(*link) : std::nullopt;
  const auto shareLink = share ? stringForKey(*share, "url") : std::nullopt;

  std::string text;
  // An item's own "text" wins outright, and title, artist and album are then ignored. Otherwise
  // title "Blue", artist "Ann" and album "Sky" give "Ann, Blue from Sky" in English; a
  // "remote_title" would take the album's place, on a line of its own.
  if (auto own = stringForKey(item, "text")) {
    text = *own;
  } else {
    text = stringForKey(item, "title").value_or("");
    if (auto artist = stringForKey(item, "artist")) text = *artist + ", " + text;
    if (auto remote = stringForKey(item, "remote_title")) {
      text += "\n " + *remote;
    } else if (auto album = stringForKey(item, "album")) {
      text += " " + token("FROM", "from") + " " + *album;
    }
  }
  // The empty case keeps a bare link from starting with a line break.
  if (includeLink && shareLink) text = text.empty() ? *shareLink : text + "\n" + *shareLink;
  return "\u266a " + localizedString("I'm listening to") + " " + text;
}

Value BVRadiosMenus::shareCommand(const Value& item) {
  // The switches are asked anew for each menu, so a login or logout shows the next time one is
  // built. With nothing available the result is an empty array, not null.
  const auto& social = SocialServices::installed();
  Value entries = Value::array();
  if (enabled(social.twitterIsEnabled)) {
    entries.push_back(shareEntry(item, "Share on Twitter", "yarvotwitter", "TweetViewController"));
  }
  if (enabled(social.facebookIsEnabled)) {
    entries.push_back(shareEntry(item, "Share on Facebook", "opmlfacebook", "FBShareController"));
  }
  if (platform::ui::MailComposer::canSendMail()) entries.push_back(shareEntry(item, "Share by Mail", "mail", "YVShareMailComposer"));
  return entries;
}

Value BVRadiosMenus::shareCommandDict(const Value& item) {
  return Value{{"item_loop", shareCommand(item)},
               {"window", {{"isContextMenu", 1}}},
               {"menuIconID", "share"},
               {"weight", 0},
               {"text", localizedString("Share this...")}};
}

platform::ui::Image BVRadiosMenus::serviceIconImage(const std::string& key) {
  // Looked up with find, so an unknown key yields an empty image and leaves the table as it was.
  const auto it = serviceIcons().find(key);
  return it == serviceIcons().end() ? platform::ui::Image() : platform::ui::Image::named(it->second);
}

platform::ui::Image BVRadiosMenus::playButtonImage(const std::string& key) {
  const auto it = playButtons().find(key);
  return it == playButtons().end() ? platform::ui::Image() : platform::ui::Image::named(it->second);
}

platform::ui::Image BVRadiosMenus::iconOf(const Value& data) {
  const auto file = stringForKey(data, "icon");
  return file ? platform::ui::Image::named(*file) : platform::ui::Image();
}

}  // namespace yarvo
