#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "browse/ui/BVBase.h"
#include "shell/YVMasterTableScreen.h"

namespace yarvo {

// The artist lists: the root Artists screen of the main menu (every artist
// of the server, from the artists master, loaded 11 s after the screen
// exists unless something asks for it earlier) and the artists of a
// criterion (a genre, a search, a server menu), both with an "All Albums"
// row on top. A row opens the artist's albums (within the genre unless the
// server's preference says otherwise), "All Albums" opens all albums (of
// the genre, when there is one), and a single artist opens by itself. Main
// thread only.
class BVArtists : public BVBase, public YVMasterTableScreen {
 public:
  static constexpr double kMasterDelaySeconds = 11;
  static constexpr double kReleaseDelaySeconds = 0.1;

  // The root Artists screen; a null title reads "Artists".
  static std::shared_ptr<BVArtists> initWithRootTitle(const std::optional<std::string>& title, const Value& command);
  // The artists of a criterion (or, without one, a sorted view of the
  // master).
  static std::shared_ptr<BVArtists> initWithTitle(const std::string& title, const Value& criterion,
                                                  int32_t sortOrder);

  // The root screen takes the artists master.
  void initMasterTable() override;
  void viewWillAppear(bool animated) override;
  void notifyServerChange(const platform::Notification& notification) override;

  int numberOfRowsInSpecialSection() const override { return 1; }
  std::string cellIdentifier() const override { return "ArtistCell"; }
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  std::optional<std::string> itemName4IndexPath(platform::ui::IndexPath indexPath) const override;
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureSpecialCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  // The single artist's albums, unless "inhibitPushout" is on.
  bool pushout() override;

  bool isRoot() const { return m_root; }

 private:
  explicit BVArtists(bool root);
  const Value* artistAt(platform::ui::IndexPath indexPath) const;
  // Whether the screen's criterion holds a genre that the artist's albums
  // keep (the server may ask them not to).
  bool keepsGenreForArtist() const;
  void openAlbums(const std::string& title, const Value& criterion, int32_t sortOrder, bool allAlbums);
  static void armMasterTimer();

  bool m_root;
};

}  // namespace yarvo
