#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "browse/ArtworkAnnounce.h"
#include "browse/ui/BVBase.h"
#include "shell/YVMasterTableScreen.h"

namespace yarvo {

class AVCellList;

// The album lists: the root Albums screen of the main menu (every album of
// the server, from the albums master, loaded 17 s after the screen exists
// unless something asks for it earlier), the albums of a criterion (an
// artist, a genre, a year; with an "All Songs" row), and the master in the
// server's own order (the sorted albums). A row opens the album's tracks,
// its artwork plays it, a single album opens by itself; the artwork of the
// rows ahead of the scrolling is asked for before they show. Main thread
// only.
class BVAlbums : public BVBase, public ArtworkAnnounce, public YVMasterTableScreen {
 public:
  static constexpr double kMasterDelaySeconds = 17;
  static constexpr double kReleaseDelaySeconds = 0.1;

  // The root Albums screen; a null title reads "Albums".
  static std::shared_ptr<BVAlbums> initWithRootTitle(const std::optional<std::string>& title, const Value& command);
  // The albums of a criterion (derived from the master); cleanCriterion
  // keeps of the criterion only "genre_id", "artist_id", "track_id", "year"
  // and "compilation" for playing and context menus, while the list is
  // asked with all of it.
  static std::shared_ptr<BVAlbums> initWithTitle(const std::string& title, const Value& criterion, int32_t sortOrder,
                                                 bool cleanCriterion = false);
  // The master in the server's order (the code is not used).
  static std::shared_ptr<BVAlbums> initSortedWithTitle(const std::string& title, int32_t sortOrder);
  ~BVAlbums() override;

  // The keys a clean criterion keeps, of those the criterion holds; null
  // for none (or no dictionary).
  static Value cleanCriterion(const Value& criterion);

  // The root screen takes the albums master.
  void initMasterTable() override;
  void viewWillAppear(bool animated) override;
  void notifyServerChange(const platform::Notification& notification) override;

  double bvRowHeight() const override { return 76.0; }
  double bvSpecialRowHeight() const override { return 47.0; }
  int numberOfRowsInSpecialSection() const override { return 1; }
  std::string cellIdentifier() const override { return "AVCellList"; }
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  std::optional<std::string> getAlbumElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  std::optional<std::string> itemName4IndexPath(platform::ui::IndexPath indexPath) const override;
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override;
  // The single album's tracks, unless "inhibitPushout" is on.
  bool pushout() override;

  enum class Kind { Root, Criterion, Sorted, NewMusic };
  Kind kind() const { return m_kind; }

 protected:
  explicit BVAlbums(Kind kind);
  // The list entry of a list row; null for the special row or none.
  const Value* albumAt(platform::ui::IndexPath indexPath) const;
  // Opens the tracks of the criterion (the screen's criterion added).
  void openTracks(const std::string& title, Value criterion, int32_t sortOrder);

 private:
  void prefetchAround(int32_t row);
  static void armMasterTimer();

  Kind m_kind;
};

}  // namespace yarvo
