#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ArtworkAnnounce.h"
#include "browse/ui/BVBase.h"

namespace yarvo {

// The track lists: one album's tracks, all songs of an artist or a genre,
// or a track list a server menu opened. With a criterion, a first row
// plays, adds or inserts the whole list (with the album's cover for one
// album, its count once known), and the navigation bar carries the
// play-mode button. A tap hands the track to the current player in the
// chosen mode or, when the player prefers whole lists, loads what the
// track belongs to and starts at it; a hold opens the song's information.
// The play modes' help overlay shows once. Main thread only.
class BVTracks : public BVBase, public ArtworkAnnounce {
 public:
  static constexpr int kTitleTag = -1;
  static constexpr int kArtistTag = -2;
  static constexpr int kDurationTag = -4;

  static std::shared_ptr<BVTracks> initWithTitle(const std::string& title, const Value& criterion, int32_t sortOrder);
  ~BVTracks() override;

  // The criterion's "album_id" (the special row's cover), or none.
  const std::optional<Value>& albumID() const { return m_albumID; }

  double bvRowHeight() const override { return 54.0; }
  // 75 with the album's cover, else 47.
  double bvSpecialRowHeight() const override;
  std::string cellIdentifier() const override { return "TrackCell"; }
  int numberOfRowsInSpecialSection() const override { return 1; }
  void createRightBarButton() override;
  void addPlayModes() override;
  void togglePlayMode(platform::ui::Control* button) override;
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  std::optional<std::string> itemName4IndexPath(platform::ui::IndexPath indexPath) const override;
  // The song's information menu.
  void contextMenu(platform::ui::IndexPath indexPath) override;
  void configureSpecialCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  // The play modes' overlay (YVHMode, "ModeHelp"), one flag for all track
  // lists.
  HelpOverlay helpOverlay() const override;
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override;

  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView& table) override;
  int sectionForSectionIndexTitle(platform::ui::TableView& table, const std::string& title, int index) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

  // What the track belongs to loaded, started at the track; the track
  // alone where its place in what would load is not known.
  void ordinaryPlayWithIndexPath(platform::ui::IndexPath indexPath);

  // Tests: the overlay counts as not shown in this run.
  static void resetModeHelpShownForTesting();

 protected:
  BVTracks() : BVBase(platform::ui::TableViewStyle::Plain) {}
  // Title, criterion, sort code and special row, as both track screens set
  // them.
  void setUp(const std::string& title, const Value& criterion, int32_t sortOrder);
  // The special row's cell, when shown.
  void reconfigureSpecialCell();
  // A track row's title (tags -1, its font shrinking to 13), artist (-2)
  // and time (-4, right-aligned) labels at these frames.
  void addTrackLabels(platform::ui::TableViewCell& cell, const platform::ui::Rect& title,
                      const platform::ui::Font& titleFont, const platform::ui::Rect& artist,
                      const platform::ui::Rect& duration);
  // The row's entry, or an empty dictionary for none.
  const Value& rowEntry(platform::ui::IndexPath indexPath) const;
  // A track row's title, artist and time labels from the entry: title and
  // artist at x with their widths, the time at its x.
  void fillTrackLabels(platform::ui::TableViewCell& cell, const Value& entry, double x, double titleWidth,
                       double artistWidth, double durationX);
  // The play-all row's shuffle mark: the server's order or one album, Play
  // mode, and a player that plays whole lists.
  bool showsShuffleMark() const;
  bool loadsWholeLists() const;

 private:
  std::optional<Value> m_albumID;
};

}  // namespace yarvo
