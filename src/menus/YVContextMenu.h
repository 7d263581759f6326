#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "menus/YVMenu.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// The list model of a context menu: the server's menu of an item, an older
// server's menu of it (to which the application adds Play, Play next and
// Add to end on "playlistcontrol"), or a menu built here without a request.
//
// The first reply's entries are marked as what they do (an icon id and the
// next window: "nowPlaying" after Play, "parent" after Add to end,
// "playNextParent" after Play next); what is found there is not added a
// second time; while party mode blocks play, entries that play or delete
// are taken out. Later pages are appended as the server sends them.
// Main thread only.
class YVContextMenu : public YVMenu {
 public:
  // itemsFound bits.
  static constexpr int32_t kFoundPlay = 1;
  static constexpr int32_t kFoundAdd = 2;
  static constexpr int32_t kFoundInsert = 4;
  // The icon ids of the entries (the shell's table of menu icons).
  static constexpr const char* kPlayIcon = "play";
  static constexpr const char* kAddIcon = "add";
  static constexpr const char* kInsertIcon = "insert";
  static constexpr const char* kPlayAllIcon = "playall";

  // A server menu of the command; its parameters get "useContextMenu" 1
  // and "userInterfaceIdiom" "Yarvo". Loads at once.
  static std::shared_ptr<YVContextMenu> initWithCommand(const Value& command, int32_t sort, ListAction action,
                                                        size_t capacity);
  // An older server's menu of the command, sent unchanged. Loads at once.
  static std::shared_ptr<YVContextMenu> init4LegacyMenuWithCommand(const Value& command, int32_t sort,
                                                                   ListAction action);
  // An older server's menu of the item: ["contextmenu"] with the item's
  // keys and "menu" 1; the item is the menu's item, the title the list's.
  static std::shared_ptr<YVContextMenu> legacyMenuWithTitle(const std::string& title, const Value& item, int32_t sort,
                                                            ListAction action);
  // A menu of Play, Play next and Add to end for the item (its own actions
  // where it has "actions"), handed over on the next turn of the main loop.
  static std::shared_ptr<YVContextMenu> initGeneratedMenuWithTitle(const std::string& title, const Value& item,
                                                                   int32_t sort, ListAction action);
  // A menu of the given entries (an array), marked as above, handed over
  // on the next turn of the main loop.
  static std::shared_ptr<YVContextMenu> initGeneratedMenuWithTitleAndMenu(const std::string& title,
                                                                          const Value& entries, int32_t sort,
                                                                          ListAction action);

  // The play-all entry of a play action, weight 0 (so on top): null while
  // party mode blocks play.
  static Value playAllCommand(const Value& action);

  // A reply without "data" becomes the error row.
  void popCometdList(const Value& message) override;

  // --- the steps of the first page (entries: an array, changed in place) ---
  // Marks the entries that play, add or insert (icon, next window, bits).
  void addPlaybackIcons(Value& entries);
  // The application's entries for the item on top of the list (from its
  // "actions" when it has them), those found already left out.
  void addPlaybackCommands(Value& entries);
  void addPlaybackCommandsFromActions(Value& entries);
  // The menu's preprocessing, then, while party mode blocks play, the
  // entries that play or delete go. Answers the correction to the count.
  int32_t preprocessList(Value& rows) override;

  // --- fields ---
  bool isLegacyMenu() const { return m_isLegacyMenu; }
  const Value& menuItem() const { return m_menuItem; }
  void setMenuItem(const Value& item) { m_menuItem = item; }
  int32_t itemsFound() const { return m_itemsFound; }

 protected:
  YVContextMenu() = default;
  int32_t takePage(Value& data) override;

 private:
  // Hands the entries over on the next turn (generated menus).
  void handOverOnNextTurn(Value entries);

  bool m_isLegacyMenu = false;
  Value m_menuItem;
  int32_t m_itemsFound = 0;
};

}  // namespace yarvo
