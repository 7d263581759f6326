#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "browse/ui/BVTracks.h"

namespace yarvo {

// The tracks of a saved playlist (criterion {"playlist_id": id}, the
// server's order): every row shows the track's cover, title, artist, album
// and time; a tap on the cover plays the track's album, a tap on the row
// plays the track, or, when the player prefers whole lists, the playlist
// from that track. Main thread only.
class BVPlaylistsTracks final : public BVTracks {
 public:
  static constexpr int kAlbumTag = -6;

  static std::shared_ptr<BVPlaylistsTracks> initWithTitle(const std::string& title, const Value& criterion,
                                                          int32_t sortOrder);

  double bvRowHeight() const override { return 66.0; }
  std::optional<std::string> getAlbumElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

 private:
  BVPlaylistsTracks() = default;
  // The table's width when the cell's album label was laid out.
  double m_albumLabelWidthFor = 0;
};

}  // namespace yarvo
