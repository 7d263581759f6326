// What a tap on a menu row does, and the actions of rows: finding them
// (aliases, base actions, entered text), sending a "do" action, opening a
// "go" action, playing, and the rows' context menus.
#include <algorithm>

#include "browse/YVSortCodes.h"
#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/MenuSeams.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/NavigationController.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/ui/YVSplashImage.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"
#include "shell/SocialServices.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo {

using namespace platform::ui;

namespace {

bool has(const Value& row, const char* key) { return nonNullObjextForKey(row, key) != nullptr; }

std::optional<std::string> text(const Value& dict, const char* key) {
  const Value* v = nonNullObjextForKey(dict, key);
  return v && v->is_string() ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

bool isTrue(const Value* v) { return boolOf(v); }

size_t characters(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

const Value* actionIn(const Value* actions, const char* key) { return actions ? dictionaryForKey(*actions, key) : nullptr; }

// Whether an action leads to playing: it goes to Now Playing, or its words
// or its "cmd" parameter say "play".
bool playsSomething(const Value& action) {
  if (text(action, "nextWindow") == "nowPlaying") return true;
  if (const Value* cmd = arrayForKey(action, "cmd")) {
    if (std::find(cmd->begin(), cmd->end(), Value("play")) != cmd->end()) return true;
  }
  const Value* params = dictionaryForKey(action, "params");
  return params && text(*params, "cmd") == "play";
}

}  // namespace

// --- opening other screens ---

void BVMenu::pushMenu(const std::shared_ptr<BVMenu>& menu) {
  if (!menu) return;
  if (isModal()) menu->setIsModal(true);
  if (NavigationController* nav = navigationController()) nav->pushViewController(menu, true);
}

void BVMenu::pushScreen(const std::shared_ptr<ViewController>& screen) {
  if (!screen) return;
  if (auto* base = dynamic_cast<BVBase*>(screen.get()); base && isModal()) base->setIsModal(true);
  if (NavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void BVMenu::presentOverTabs(const std::shared_ptr<ViewController>& screen) {
  if (!screen) return;
  YVShell* shell = YVShell::appDelegate();
  YVTabBarInterface* tabs = shell ? shell->tabBarController() : nullptr;
  ViewController& presenter = tabs ? tabs->containerController() : static_cast<ViewController&>(*this);
  presenter.presentModalViewController(screen, true);
}

// --- a tap ---

void BVMenu::didSelectRowAtIndexPath(TableView&, IndexPath indexPath) { didSelectRowAtContentIndexPath(indexPath); }

void BVMenu::didSelectRowAtContentIndexPath(IndexPath indexPath) {
  if (isViewLoaded()) tableView()->deselectRowAtIndexPath(indexPath, true);
  const Value* found = rowAt(indexPath);
  if (!found || !found->is_object()) return;
  // The list may change while the tap is handled.
  const Value row = *found;

  if (has(row, "showBigArtwork")) {
    const Value doAction = findAction("do", row, indexPath);
    if (!doAction.is_null()) {
      replacementAction_artwork(doAction, row);
      return;
    }
  }
  if (text(row, "style") == "itemNoAction") {
    if (const auto icon = text(row, "icon")) {
      auto viewer = std::make_shared<YVSplashImage>();
      viewer->view()->setBackgroundColor(Color::black());
      presentOverTabs(viewer);
      viewer->loadUrl(*icon);
      return;
    }
  }
  if (arrayForKey(row, "item_loop")) {
    const std::string title = getItemTitle(row);
    const Value* window = dictionaryForKey(row, "window");
    if (window && isTrue(objectForCaseInsensitiveKey(*window, "isContextMenu")) &&
        ScreenRegistry::hasLayout(browse::kContextMenu)) {
      browse::ContextMenuRequest request;
      request.kind = browse::ContextMenuRequest::Kind::Data;
      request.title = title;
      request.item = row;
      request.sortOrder = SortOrderText;
      request.modal = isModal();
      request.shownRow = true;
      pushScreen(browse::openRegistered<ViewController, browse::ContextMenuRequest>(browse::kContextMenu, request));
      return;
    }
    pushMenu(initWithTitle(title, row, SortOrderText, YVMenu::DataOrigin::ShownRow));
    return;
  }
  if (has(row, "isANode")) {
    Value nodes = Value::array({row.value("id", Value())});
    if (const Value* others = arrayForKey(row, "otherNodes")) {
      for (const Value& node : *others) nodes.push_back(node);
    }
    pushMenu(initWithNodeTitle(text(row, "text").value_or(""), nodes, Value()));
    return;
  }
  // Only rows the application made carry a type and a class (server rows
  // lose them on entry); their screens come from the registry alone.
  const int32_t type = intForKey(row, "YarvoItemType");
  const auto className = text(row, "class");
  if (type == YVMenu::kItemTypeBuiltinScreen && className && ScreenRegistry::hasScreen(*className)) {
    ScreenRequest request;
    request.kind = ScreenRequest::Kind::BuiltinScreen;
    request.item = row;
    request.title = text(row, "text").value_or("");
    request.command = row.value("classCMD", Value());
    if (auto screen = ScreenRegistry::makeScreen(*className, request)) {
      _showInMainView(screen);
      return;
    }
  }
  if (type == YVMenu::kItemTypeModalScreen && className && ScreenRegistry::hasScreen(*className)) {
    ScreenRequest request;
    request.kind = ScreenRequest::Kind::BuiltinScreen;
    request.item = row;
    request.title = text(row, "text").value_or("");
    request.command = row.value("modalData", Value());
    request.modal = true;
    if (auto screen = ScreenRegistry::makeScreen(*className, request)) {
      presentOverTabs(screen);
      return;
    }
  }

  // The row's context menu; until a context menu screen is registered the
  // tap goes on to the row's action (a row that plays when touched plays).
  if (cancelItemplay(row)) {
    if (contextMenu(indexPath, true)) return;
    if (text(row, "style") == "itemplay") {
      itemPlayWithIndexPath(indexPath, "play");
      return;
    }
  }
  const auto choice = findDoGoAction(row);
  const bool blocked = BVSPartyModeBase::blockPlay();
  if (!choice || (*choice == "play" && blocked)) {
    if (const auto link = text(row, "executeURL")) {
      const auto& social = SocialServices::installed();
      if (social.urlContextMenu) {
        if (auto menu = social.urlContextMenu(*link, row.value("text", Value()))) {
          showContextMenu(menu, indexPath);
          return;
        }
      }
    }
    if (const auto link = text(row, "weblink")) {
      _showInMainView(browse::openRegistered<ViewController, std::string>(menus::kWebsite, *link));
      return;
    }
    if (const auto next = text(row, "nextWindow")) {
      performNextWindow(*next);
      return;
    }
    if (const auto page = text(row, "textarea")) {
      _showInMainView(browse::openRegistered<ViewController, std::string, std::string>(
          menus::kTextPage, *page, text(row, "text").value_or("")));
      if (!blocked) itemPlayWithIndexPath(indexPath, "play");
    }
    return;
  }
  const Value action = findAction(*choice, row, indexPath);
  if (action.is_null()) return;
  if (has(row, "nextWindow") || has(action, "nextWindow") || *choice != "go") {
    doAction(action, row, false);
    if (!has(row, "nextWindow") && *choice == "play") switchOnPlay(true);
    return;
  }
  goAction(action, row, indexPath);
}

// --- finding actions ---

Value BVMenu::findAction(const std::string& key, const Value& row, std::optional<IndexPath> indexPath) {
  const std::string name = text(row, (key + "Action").c_str()).value_or(key);
  Value action;
  const Value* own = actionIn(dictionaryForKey(row, "actions"), name.c_str());
  if (own && !own->empty()) {
    action = *own;
    const Value* params = dictionaryForKey(action, "params");
    if (params && isTrue(objectForCaseInsensitiveKey(*params, "isContextMenu"))) action["isContextMenu"] = true;
  } else {
    const YVMenu* list = menuList();
    const Value* baseActions = list ? dictionaryForKey(list->baseFields(), "actions") : nullptr;
    const Value* base = baseActions ? nonNullObjextForKey(*baseActions, name) : nullptr;
    if (base && base->is_object()) action = joinParamsFromBaseAction(*base, row);
    if (!action.is_object()) action = Value::object();
  }
  Value params = Value::object();
  if (const Value* given = dictionaryForKey(action, "params")) params = *given;
  if (text(params, "type") == "slideshow" || isTrue(nonNullObjextForKey(params, "slideshow"))) params["slideshow"] = 1;
  if (m_menuContext.is_object()) {
    for (auto it = m_menuContext.begin(); it != m_menuContext.end(); ++it) params[it.key()] = it.value();
  }
  if (params.empty()) {
    action.erase("params");
  } else {
    action["params"] = std::move(params);
  }
  if (!action.empty()) return fixupInput(action, row, indexPath);
  if (key == "play" && text(row, "style") == "itemplay") {
    Value go = findAction("go", row, indexPath);
    if (go.is_object() && !has(go, "nextWindow")) go["nextWindow"] = "nowPlaying";
    return go;
  }
  return Value();
}

std::optional<std::string> BVMenu::findDoGoAction(const Value& row) const {
  if (row.is_object() && row.contains("action")) {
    const auto declared = text(row, "action").value_or("none");
    return declared == "none" ? std::nullopt : std::optional<std::string>(declared);
  }
  const YVMenu* list = menuList();
  for (const Value* actions : {dictionaryForKey(row, "actions"),
                               list ? dictionaryForKey(list->baseFields(), "actions") : nullptr}) {
    if (actionIn(actions, "do")) return "do";
    if (actionIn(actions, "go")) return "go";
  }
  return std::nullopt;
}

Value BVMenu::joinParamsFromBaseAction(const Value& baseAction, const Value& row) const {
  const auto key = text(baseAction, "itemsParams");
  const Value* rowParams = key ? dictionaryForKey(row, *key) : nullptr;
  if (!rowParams) return Value();
  Value params = Value::object();
  if (const Value* baseParams = dictionaryForKey(baseAction, *key)) params = *baseParams;
  for (auto it = rowParams->begin(); it != rowParams->end(); ++it) params[it.key()] = it.value();
  Value result = baseAction;
  Value merged = Value::object();
  if (const Value* own = dictionaryForKey(baseAction, "params")) merged = *own;
  for (auto it = params.begin(); it != params.end(); ++it) merged[it.key()] = it.value();
  result["params"] = std::move(merged);
  result.erase("itemsParams");
  const Value* window = dictionaryForKey(baseAction, "window");
  if (window && isTrue(objectForCaseInsensitiveKey(*window, "isContextMenu"))) {
    result["isContextMenu"] = true;
  } else {
    result.erase("isContextMenu");
  }
  return result;
}

Value BVMenu::fixupInput(const Value& action, const Value& row, std::optional<IndexPath> indexPath) const {
  const Value* input = dictionaryForKey(row, "input");
  const Value* params = dictionaryForKey(action, "params");
  if (!indexPath || !input || !params) return action;
  const std::string entered = text(*input, "initialText").value_or("");
  const int32_t minimum = intForKey(*input, "len");
  if (minimum > 0 && characters(entered) < static_cast<size_t>(minimum)) return Value();
  Value result = action;
  Value words = Value::array();
  if (const Value* cmd = arrayForKey(action, "cmd")) words = *cmd;
  Value kept = Value::object();
  for (auto it = params->begin(); it != params->end(); ++it) {
    if (it.value() == "__INPUT__") {
      // The text is one word of the command, whatever it holds.
      words.push_back(entered);
    } else if (it.value() == "__TAGGEDINPUT__") {
      kept[it.key()] = entered;
    } else {
      kept[it.key()] = it.value();
    }
  }
  result["cmd"] = std::move(words);
  result["params"] = std::move(kept);
  return result;
}

// --- sending and opening ---

int BVMenu::doAction(const Value& action, const Value& row, bool noNext) {
  if (!action.is_object()) return -1;
  if (action.contains("choices")) {
    const Value* choices = arrayForKey(action, "choices");
    if (!choices || choices->empty()) return -1;
    // "selectedIndex" counts from 1: a tap sends the choice after the one
    // shown, and the last is followed by the first.
    const int64_t n = static_cast<int64_t>(choices->size());
    const int64_t shown = nonNullObjextForKey(row, "selectedIndex") ? intForKey(row, "selectedIndex") : 0;
    const int64_t position = ((shown % n) + n) % n;
    return doAction((*choices)[static_cast<size_t>(position)], row, noNext);
  }
  const auto player = YVPlayer::currentPlayer();
  if (!player) return 0;
  const bool waitsForNext = has(row, "nextWindow") || has(action, "nextWindow") || has(row, "checkbox") ||
                            has(row, "input") || has(row, "radio") || has(row, "selectedIndex");
  if (noNext || !waitsForNext) {
    player->executeMenuCommand(action);
    return 0;
  }
  Value sent = action;
  if (Value* params = dictionaryForKey(sent, "params")) {
    (*params)["useContextMenu"] = 1;
    (*params)["userInterfaceIdiom"] = "Yarvo";
  }
  const int32_t id = player->requestCMD(
      sent,
      platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
          this, [this](const Value& reply, const std::shared_ptr<YVPlayer>&) { cmdCompleted(reply); }),
      platform::makeAction<const std::string&, YVJSONRPCRequest*>(this, [](const std::string&, YVJSONRPCRequest*) {
        // An error told as text leaves its entry until the next clearing.
      }));
  if (id > 0) makeNextWindowCmd(id, row, action);
  return 0;
}

int BVMenu::goAction(const Value& action, const Value& row, std::optional<IndexPath> /* indexPath: unused here */) {
  if (!action.is_object()) return -1;
  if (check4ReplacementAction(action, row)) return 0;
  const std::string title = getItemTitle(row);
  const Value window = nonNullObjextForKey(row, "window") ? row["window"] : Value();
  const Value menuId = row.value("id", Value());
  const bool contextMenu = isTrue(nonNullObjextForKey(action, "isContextMenu"));

  if (_isPlaylist(action, row) && !contextMenu && ScreenRegistry::hasLayout(menus::kTracksMenu)) {
    Value parent = row;
    Value actions = Value::object();
    for (const char* key : {"play", "add", "add-hold", "play-hold", "more"}) {
      Value found = findAction(key, row, std::nullopt);
      if (!found.is_null()) actions[key] = std::move(found);
    }
    parent["actions"] = std::move(actions);
    pushScreen(ScreenRegistry::loadLayout<ViewController, std::string, Value, Value, Value>(menus::kTracksMenu, title,
                                                                                           action, window, parent));
    return 0;
  }
  if (contextMenu && ScreenRegistry::hasLayout(browse::kContextMenu)) {
    browse::ContextMenuRequest request;
    request.kind = browse::ContextMenuRequest::Kind::Command;
    request.itemTitle = title;
    request.command = action;
    request.windowFields = window;
    request.context = m_menuContext;
    request.customItems = playAndShareRows(row, action);
    request.modal = isModal();
    pushScreen(ScreenRegistry::loadLayout<ViewController, browse::ContextMenuRequest>(browse::kContextMenu, request));
    return 0;
  }
  // A menu; also a track menu or a context menu while their screens are not
  // registered.
  const Value* params = dictionaryForKey(action, "params");
  const bool slideshow = text(row, "type") == "slideshow" ||
                         (params && (isTrue(nonNullObjextForKey(*params, "slideshow")) || text(*params, "type") == "slideshow"));
  pushMenu(slideshow ? initSlideshowWithTitle(title, action, window, menuId, SortOrderText)
                     : initWithTitle(title, action, window, menuId, SortOrderText));
  return 0;
}

void BVMenu::itemPlayWithIndexPath(IndexPath indexPath, const std::string& key) {
  if (offsetItem() && indexPath.section == 0) {
    specialItemActionForIndexPath(indexPath);
    return;
  }
  const Value* found = rowAt(indexPath);
  if (!found || !found->is_object()) return;
  const Value row = *found;
  if (isViewLoaded()) tableView()->deselectRowAtIndexPath(indexPath, true);
  if (has(row, "showBigArtwork")) {
    const Value doAction = findAction("do", row, indexPath);
    if (!doAction.is_null()) {
      replacementAction_artwork(doAction, row);
      return;
    }
  }
  Value action = findAction(key, row, indexPath);
  if (key == "add-hold" && action.is_object()) action["nextWindow"] = "playNext";
  if (text(row, (key + "Action").c_str()) == "go") {
    if (has(row, "nextWindow") || has(action, "nextWindow")) {
      doAction(action, row, false);
    } else {
      goAction(action, row, indexPath);
    }
    return;
  }
  doAction(action, row, key != "add-hold");
  if (!has(row, "nextWindow") && key == "play" && action.is_object()) switchOnPlay(true);
}

bool BVMenu::cancelItemplay(const Value& row) const {
  const Value* rowActions = dictionaryForKey(row, "actions");
  const YVMenu* list = menuList();
  const Value* baseActions = list ? dictionaryForKey(list->baseFields(), "actions") : nullptr;
  if (!rowActions && !baseActions) return false;
  auto exists = [&](const char* key) { return actionIn(rowActions, key) || actionIn(baseActions, key); };
  if (text(row, "style") == "itemplay" && exists("more")) return true;
  const bool hasPlay = exists("play");
  const bool blocked = BVSPartyModeBase::blockPlay();
  if (text(row, "nextWindow") == "nowPlaying") return hasPlay || blocked;
  for (const Value* first : {actionIn(rowActions, "do"), actionIn(rowActions, "go"), actionIn(baseActions, "do"),
                             actionIn(baseActions, "go"), actionIn(rowActions, "play"), actionIn(baseActions, "play")}) {
    if (!first) continue;
    return playsSomething(*first) ? (hasPlay || blocked) : false;
  }
  return false;
}

// --- context menus ---

void BVMenu::contextMenu(IndexPath indexPath) { contextMenu(indexPath, false); }

bool BVMenu::contextMenu(IndexPath indexPath, bool enforce) {
  const Value* row = rowAt(indexPath);
  if (!row) return false;
  const Value copy = *row;
  return createContextMenu(copy, indexPath, enforce);
}

bool BVMenu::createContextMenu(const Value& row, std::optional<IndexPath> indexPath, bool enforce) {
  if (!row.is_object()) return false;
  const auto server = YVServer::currentServer();
  const bool canCM = server && server->canContextMenu();
  Value more = findAction("more", row, std::nullopt);
  if (more.is_object() && canCM) {
    if (!dictionaryForKey(more, "params")) more["params"] = Value::object();
    more["params"]["xmlBrowseInterimCM"] = "1";
  }
  const Value playHold = more.is_null() ? findAction("play-hold", row, std::nullopt) : Value();
  if (more.is_null() && playHold.is_null() && canCM && !enforce) return false;

  browse::ContextMenuRequest request;
  request.itemTitle = getItemTitle(row);
  const Value& found = more.is_null() ? playHold : more;
  if (more.is_object() && canCM && !enforce) {
    request.kind = browse::ContextMenuRequest::Kind::Command;
    request.command = more;
    request.windowFields = nonNullObjextForKey(row, "window") ? row["window"] : Value();
  } else {
    Value item = row;
    Value actions = Value::object();
    for (const char* key : {"play", "add", "add-hold"}) {
      Value action = findAction(key, row, std::nullopt);
      if (!action.is_null()) actions[key] = std::move(action);
    }
    if (actions.empty() && found.is_null()) return false;
    item["actions"] = std::move(actions);
    request.item = std::move(item);
    if (found.is_object()) {
      request.kind = browse::ContextMenuRequest::Kind::LegacyAction;
      request.command = found;
    } else {
      request.kind = browse::ContextMenuRequest::Kind::Generated;
    }
  }
  request.customItems = playAndShareRows(row, found);
  request.modal = isModal();
  auto screen = browse::openRegistered<ViewController, browse::ContextMenuRequest>(browse::kContextMenu, request);
  if (!screen) return false;
  showContextMenu(screen, indexPath);
  return true;
}

Value BVMenu::playAndShareRows(const Value& row, const Value& action) {
  Value rows = Value::array();
  const Value* params = action.is_object() ? dictionaryForKey(action, "params") : nullptr;
  const bool itemplay = text(row, "style") == "itemplay" || (params && text(*params, "style") == "itemplay");
  const auto validURL = browse::openRegistered<Value, Value>(menus::kHasValidURL, row);
  if (!itemplay && !(validURL && isTrue(validURL.get()))) return rows;
  Value playAll = playAllAction(row);
  if (playAll.is_object()) rows.push_back(std::move(playAll));
  if (auto share = browse::openRegistered<Value, Value>(menus::kShareCommandDict, row); share && share->is_object()) {
    rows.push_back(*share);
  }
  return rows;
}

Value BVMenu::playAllAction(const Value& row) {
  const auto server = YVServer::currentServer();
  if (!server || !server->canContextMenu()) return Value();
  const auto& version = server->version();
  if (!version || platform::compareVersionTexts(*version, "7.6") < 0) return Value();
  const auto player = YVPlayer::currentPlayer();
  if (!player || !player->playothertracks()) return Value();
  const Value play = findAction("play", row, std::nullopt);
  if (play.is_null()) return Value();
  const auto wrapped = browse::openRegistered<Value, Value>(menus::kPlayAllCommand, play);
  return wrapped ? *wrapped : Value();
}

std::string BVMenu::getItemTitle(const Value& row) const {
  if (const Value* window = dictionaryForKey(row, "window")) {
    if (const auto title = stringForKey(*window, "text")) return *title;
  }
  return stringForKey(row, "text").value_or("");
}

bool BVMenu::_isPlaylist(const Value& action, const Value& row) const {
  std::optional<std::string> type = text(row, "type");
  if (!type) {
    if (const Value* params = dictionaryForKey(action, "params")) type = text(*params, "type");
  }
  return type == "playlist" || type == "album";
}

}  // namespace yarvo
