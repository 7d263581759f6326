#pragma once

// The screens of other libraries that the browse screens open, by the
// names they register under in the shell's registry (ScreenRegistry
// layouts), with their factory types. Until a library registers its name,
// nothing opens there and the browse screen logs it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "browse/ui/RegisteredScreens.h"
#include "platform/ui/Geometry.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

namespace browse {

// A context menu of a library item.
struct ContextMenuRequest {
  enum class Kind {
    Typed,         // the server's menu of an item type: title, item type and item
    Legacy,        // an older server's menu: title, item title and item
    Generated,     // Play, Play next and Add to end, built here: title, item title and item
    Command,       // the menu a command produces: title, item title, command and window fields,
                   // and the context it belongs to when given
    LegacyAction,  // an older server's menu of a row's action: title, item title, action and item
    Data,          // the entries an item carries in its "item_loop", in the sort order
    Entries,       // the entries of `entries`, made by the caller, shown without a request
  };
  Kind kind = Kind::Generated;
  std::string title;
  std::string itemType;
  std::string itemTitle;
  // The item's criterion ({"album_id": "12"}).
  Value item;
  // Kind::Command: {"cmd": [words], "params": {...}}; Kind::LegacyAction:
  // the action; window fields or null.
  Value command;
  Value windowFields;
  // Kind::Command: the parameters of the context the menu belongs to, or
  // null. Kind::Data: the item is the one with "item_loop", in this order.
  Value context;
  int32_t sortOrder = 0;
  // The menu is shown in a modal flow (it dismisses itself at its root).
  bool modal = false;
  // Kind::Data: the item is a row of a list shown, vetted when it arrived,
  // so its rows keep the application's keys (a share menu's entries).
  bool shownRow = false;
  // Entries the application adds to the menu's first page, an array.
  Value customItems = Value::array();
  // Kind::Entries: the menu's entries, an array of menu items.
  Value entries = Value::array();
};
inline constexpr const char* kContextMenu = "BVContextMenu";
using ContextMenuFactory = std::function<std::shared_ptr<platform::ui::ViewController>(ContextMenuRequest)>;

// The "Lookup..." menu entry of a list entry (the web view's look-up
// command for it), or null when the entry gives nothing to look up.
inline constexpr const char* kWikiCommand = "BVWebView.wikiCommandDict";
using WikiCommandFactory = std::function<std::shared_ptr<Value>(Value)>;

// The context menus' help overlay (YVHContext), presented modally; it
// stores "1.2" under kContextHelpKey when it shows.
inline constexpr const char* kContextHelp = "YVHContext";
inline constexpr const char* kContextHelpKey = "ContextmenuHelp";

// The play modes' help overlay (YVHMode) of the track lists, presented
// modally; it stores "1.2" under kModeHelpKey when it shows.
inline constexpr const char* kModeHelp = "YVHMode";
inline constexpr const char* kModeHelpKey = "ModeHelp";

}  // namespace browse

// A navigation container that wants the tables shown in it inset (the
// Multi Player page's container): the inset a table takes instead of its
// own.
class BVInsetsAdapter {
 public:
  virtual ~BVInsetsAdapter() = default;
  virtual platform::ui::EdgeInsets adaptInsets(const platform::ui::EdgeInsets& insets) = 0;
};

}  // namespace yarvo
