#pragma once

#include <memory>
#include <optional>
#include <string>

#include "menus/ui/BVMenu.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// The menu of a playlist or an album opened from a server menu: the
// play-mode button (Play, Add to End, Play next) in the navigation bar, a
// first row that plays, adds or inserts the whole list (the play-all row,
// drawn with the parent item), numbered tracks, and touch-to-play: a
// touched track plays in the chosen mode, and in Play mode, when the
// player plays other tracks, the whole list plays from that track. The
// play modes' help overlay comes up once. Main thread only.
class BVTracksMenu : public BVMenu {
 public:
  // The screen with its list (a track menu model) loading; the parent
  // item's "actions" hold the play-all actions ("play", "add",
  // "add-hold"), as the opener found them.
  static std::shared_ptr<BVTracksMenu> initWithTitle(const std::string& title, const Value& command,
                                                     const Value& windowFields, const Value& parentItem);

  const Value& parentItem() const { return m_parentItem; }
  void setParentItem(const Value& item) { m_parentItem = item; }

  // --- answers ---
  bool titleInTitle() const override { return false; }
  bool useTouchToPlay() const override { return true; }
  // 1 with a playable track in the list, else 0.
  int numberOfRowsInSpecialSection() const override;
  HelpOverlay helpOverlay() const override;
  bool didShowSplashHelp(bool mark) override;

  // --- the play-mode button ---
  void createRightBarButton() override;
  void addPlayModes() override;
  // The next mode, then the play-all row drawn again for it.
  void togglePlayMode(platform::ui::Control* button) override;

  // --- life and table ---
  void viewWillAppear(bool animated) override;
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

  // --- play ---
  // The play-all row: the parent's action of the mode (shuffled in Play
  // mode when the player plays other tracks), then its next window.
  void specialItemActionForIndexPath(platform::ui::IndexPath indexPath) override;
  // The hold of the play-all row: the parent item's context menu.
  void specialItemContextMenu(platform::ui::IndexPath indexPath) override;
  // The action a touched track plays by: "do", another name the row
  // declares, "go", "parent" (the parent's list from the track), or none.
  std::optional<std::string> _findPlayAction(const Value& item) const;

  static constexpr double kSpecialRowHeight = 46;
  // Tests: the play modes' overlay counts as not shown in this run.
  static void resetModeHelpShownForTesting();

 protected:
  BVTracksMenu() = default;
  // Makes the list of the command (a track menu model).
  void makeTracksList();

 private:
  Value m_parentItem;
};

// The server's favourites as a track menu, with the favourites playlist
// commands as its play-all actions; never shuffled, and every submenu
// reached from it opens as a track menu.
class BVFavorites : public BVTracksMenu {
 public:
  // The command is not used: the screen lists the server's favourites.
  static std::shared_ptr<BVFavorites> initWithRootTitle(const std::string& title, const Value& command);
  // The "BVFavorites" screen factory (the built-in favourites item).
  static std::shared_ptr<platform::ui::ViewController> make(const ScreenRequest& request);
  // The parent item: "Favorites" with the favourites playlist's play, add
  // and insert commands.
  static Value buildParent();

  bool usePlayShuffled() const override { return false; }
  bool _isPlaylist(const Value& action, const Value& row) const override;

 protected:
  BVFavorites() = default;
};

}  // namespace yarvo
