#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browse/ui/BVBase.h"
#include "shell/YVMasterTableScreen.h"

namespace yarvo {

// The Playlists screen of the main menu: the server's saved playlists from
// the playlists master (loaded 37 s after the screen exists unless
// something asks for it earlier), reloaded from the server every time the
// screen comes back, so a playlist deleted meanwhile goes. A tap opens the
// playlist's tracks; a hold opens its menu, which can delete it. Main
// thread only.
class BVPlaylists final : public BVBase, public YVMasterTableScreen {
 public:
  static constexpr double kMasterDelaySeconds = 37;
  static constexpr double kReleaseDelaySeconds = 0.1;

  // A null title reads "Playlists".
  static std::shared_ptr<BVPlaylists> initWithRootTitle(const std::optional<std::string>& title,
                                                        const Value& command);

  void initMasterTable() override;
  // After the first appearance, every return reloads the playlists.
  void viewWillAppear(bool animated) override;
  void notifyServerChange(const platform::Notification& notification) override;

  std::string cellIdentifier() const override { return "PlaylistCell"; }
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  std::optional<std::string> itemName4IndexPath(platform::ui::IndexPath indexPath) const override;
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  // The playlist's menu, with "Delete Playlist" unless party mode blocks
  // play; no look-up entry.
  void createContextMenu(const Value& item, const std::optional<std::string>& itemType,
                         const std::optional<std::string>& itemName,
                         std::optional<platform::ui::IndexPath> indexPath) override;
  using BVBase::createContextMenu;

  // The menu item of a playlist entry: its name, "object" "playlist" and
  // {"playlist_id": id}.
  static Value buildParent(const Value& entry);
  // The delete entry of a playlist's menu: the server's own menu action.
  static Value deleteItem(const Value& item, const std::string& name);

  bool shownBefore() const { return m_shownBefore; }

 private:
  BVPlaylists() : BVBase(platform::ui::TableViewStyle::Plain) {}
  static void armMasterTimer();

  bool m_shownBefore = false;
};

}  // namespace yarvo
