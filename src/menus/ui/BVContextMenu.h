#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "menus/ui/BVMenu.h"
#include "platform/foundation/Value.h"

namespace yarvo {

struct ScreenRequest;

namespace browse {
struct ContextMenuRequest;
}

namespace platform::ui {
class Label;
class View;
}  // namespace platform::ui

// The screen of actions for one item (a library item, a playlist entry, a
// menu row, a music link): a menu screen with a grouped table on a blue
// ground, white rows, and a header that shows the item's title. Its list
// is a context menu model (YVContextMenu: the server's menu, an older
// server's with the application's own playback entries, or a menu built
// here), or a plain menu of the entries an item carries. A tap runs an
// entry (it opens no further context menu unless party mode blocks play),
// and the next window of the entry follows. No help overlay over it.
// Main thread only.
class BVContextMenu : public BVMenu {
 public:
  // The server menu of a command (its parameters get "useContextMenu" and
  // "userInterfaceIdiom"), within the parameters of a context (or null).
  static std::shared_ptr<BVContextMenu> initWithTitle(const std::string& title, const std::string& itemTitle,
                                                      const Value& command, const Value& windowFields,
                                                      const Value& context);
  static std::shared_ptr<BVContextMenu> initWithTitle(const std::string& title, const std::string& itemTitle,
                                                      const Value& command, const Value& windowFields);
  // The server's menu of an item type ("track", "album", ...) for the
  // item's criterion: ["contextmenu"] with its keys and "menu" the type.
  static std::shared_ptr<BVContextMenu> initMenuWithTitle(const std::string& title, const std::string& itemType,
                                                          const Value& item);
  // An older server's menu of the criterion, with Play, Play next and Add
  // to end added.
  static std::shared_ptr<BVContextMenu> initLegacyMenuWithTitle(const std::string& title, const std::string& itemTitle,
                                                                const Value& item);
  // An older server's menu of a row's action, sent as it is; the row's own
  // play, add and insert actions are added.
  static std::shared_ptr<BVContextMenu> initLegacyMenuWithTitle(const std::string& title, const std::string& itemTitle,
                                                                const Value& action, const Value& item);
  // Play, Play next and Add to end for the criterion (or the item's own
  // actions), without a request.
  static std::shared_ptr<BVContextMenu> initGeneratedMenuWithTitle(const std::string& title,
                                                                   const std::string& itemTitle, const Value& item);
  // The given entries, without a request.
  static std::shared_ptr<BVContextMenu> initGeneratedMenuWithTitleAndMenu(const std::string& title,
                                                                          const std::string& itemTitle,
                                                                          const Value& entries);
  // The entries the item carries in "item_loop"; null when that is no
  // array. The title is the list's (the header), the screen has none.
  static std::shared_ptr<BVContextMenu> initWithTitle(const std::string& title, const Value& data, int32_t sortOrder);
  // The same for a row of a list shown, whose rows keep the application's
  // keys (YVMenu::DataOrigin).
  static std::shared_ptr<BVContextMenu> initWithTitle(const std::string& title, const Value& data, int32_t sortOrder,
                                                      YVMenu::DataOrigin origin);

  // The "BVContextMenu" factory: each kind of request to its initialiser,
  // then its custom entries and its modal flag.
  static std::shared_ptr<platform::ui::ViewController> make(const browse::ContextMenuRequest& request);

  // --- answers ---
  bool isContextMenu() const override { return true; }
  bool didShowSplashHelp(bool mark) override;
  bool cancelItemplay(const Value& row) const override;
  std::string findCellIdentifierForIndexPath(platform::ui::IndexPath indexPath) override;
  platform::ui::Color bvBackgroundColor() const override;
  platform::ui::Color bvTextColor() const override;
  platform::ui::Color bvLightTextColor() const override;
  platform::ui::Color bvSeparatorColor() const override;
  platform::ui::Image bvMenuImage(const platform::ui::Image& icon) const override { return icon; }
  std::shared_ptr<platform::ui::View> bvAccessoryView() const override { return nullptr; }
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;

  // --- life ---
  void loadView() override;
  // The header shows a list title that differs from the screen's; the
  // screen keeps its own title.
  void announceListNew(YVBaseList& list) override;

  // The header label and its container (both owned by the table's view
  // tree); null before the view loads.
  platform::ui::Label* tableTitle() const { return m_tableTitle; }
  platform::ui::View* tableTitleView() const { return m_tableTitleView; }

  static constexpr double kHeaderFontSize = 18;

 protected:
  BVContextMenu();
  // The common part: grouped table, titles, back button, window fields,
  // sort code, root, no image loader.
  void setUpContextMenu(const std::string& title, const Value& windowFields, int32_t sortOrder);
  // The list of a server menu of the command, with the item title as the
  // list's title and the parameters of the context (or null).
  void startCommandList(const Value& command, const std::optional<std::string>& itemTitle, const Value& context);

 private:
  // The list's title in the header, when it is not the screen's.
  void showListTitle();

  platform::ui::Label* m_tableTitle = nullptr;
  platform::ui::View* m_tableTitleView = nullptr;
};

}  // namespace yarvo
