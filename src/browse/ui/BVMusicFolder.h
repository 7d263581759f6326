#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ArtworkAnnounce.h"
#include "browse/ui/BVBase.h"

namespace yarvo {

class YVMusicFolder;

// The server's music directory, one folder per screen: the root Music
// Folder screen of the main menu and every folder pushed from it. A folder
// opens the next folder, a playlist file its tracks, a track plays (alone
// in the chosen mode, or, when the player prefers whole lists, the folder
// from that track). While a folder holds playable tracks, a first row
// plays the whole folder (shuffled from a random track in Play mode) and
// the play-mode button shows. A library rescan reloads the root. A folder
// of one sub-folder opens it by itself. Main thread only.
class BVMusicFolder final : public BVBase, public ArtworkAnnounce {
 public:
  static constexpr int kNameTag = -2;
  static constexpr int kCoverTag = -5;

  // A null title reads "Music Folder".
  static std::shared_ptr<BVMusicFolder> initWithRootTitle(const std::optional<std::string>& title,
                                                          const Value& command);
  static std::shared_ptr<BVMusicFolder> initWithTitle(const std::string& title, const Value& criterion,
                                                      int32_t sortOrder);

  bool isRoot() const { return m_isRoot; }
  bool imageLoader() const { return m_imageLoader; }
  YVMusicFolder* folder() const;

  // The root's folder loads again after a library rescan.
  void notifyCacheInvalidated(const platform::Notification& notification) override;
  // Shows or hides the play-all row by what the folder holds, then the base
  // behaviour.
  void announceListNew(YVBaseList& list) override;
  bool pushout() override;
  void viewWillAppear(bool animated) override;
  void createRightBarButton() override;
  void addPlayModes() override;
  void togglePlayMode(platform::ui::Control* button) override;
  // The root always; a folder above 50 entries.
  bool titleInTitle() const override;
  // 66 while the folder holds tracks (they show covers), else 44.
  double bvRowHeight() const override;
  double bvSpecialRowHeight() const override { return 44.0; }
  bool alwaysAsksRowHeights() const override { return true; }
  std::string cellIdentifier() const override { return "FolderCell"; }
  int numberOfRowsInSpecialSection() const override { return 1; }
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void configureSpecialCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  std::optional<std::string> itemName4IndexPath(platform::ui::IndexPath indexPath) const override;
  void contextMenu(platform::ui::IndexPath indexPath) override;
  void specialItemActionForIndexPath(platform::ui::IndexPath indexPath) override;
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override;
  void announceTrackImageLoaded(const std::shared_ptr<const platform::Image>& image, const std::string& trackId,
                                const std::string& albumId) override;

  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  bool hasSectionForKey(const std::string& key) const override;
  std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView& table) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

  void playItemWithIndexPath(platform::ui::IndexPath indexPath) { _playItemWithIndexPath(indexPath, false); }
  void _playItemWithIndexPath(platform::ui::IndexPath indexPath, bool shuffle);

  // A start index for a shuffled folder of that many tracks: 0 to
  // tracks - 1 (0 without tracks), from one generator seeded once per run.
  static int32_t shuffledStart(uint32_t tracks);

 private:
  explicit BVMusicFolder(bool root) : BVBase(platform::ui::TableViewStyle::Plain), m_isRoot(root) {}
  void makeList();
  // Whether the play-all row belongs on the screen now.
  bool wantsPlayAllRow() const;
  // A folder or playlist entry opened as a tap would; false when it is
  // neither or has no id.
  bool openEntry(const Value& entry);
  void reconfigureSpecialCell();

  bool m_isRoot;
  bool m_imageLoader = false;
  // The row height the table was set up with.
  double m_builtRowHeight = 44.0;
};

}  // namespace yarvo
