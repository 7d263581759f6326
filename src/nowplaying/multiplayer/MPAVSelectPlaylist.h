#pragma once

#include <memory>
#include <vector>

#include "nowplaying/multiplayer/MPPicker.h"

namespace yarvo {

class YVSyncedPlaylist;

// The "Synchronize" picker: the groups of the selected players with their
// members; a tap on a group (its title or a member) synchronises every
// selected player to it, pulling players of other servers (and waiting
// ones) to the current server first. The groups are taken once, at
// creation. Main thread only.
class MPAVSelectPlaylist final : public MPPicker {
 public:
  MPAVSelectPlaylist(const Value& selection, NPUIMultiPlayer* multiplayer);

  const std::vector<std::shared_ptr<YVSyncedPlaylist>>& playlists() const { return m_playlists; }

  double serverHeight() const override { return 0; }
  double serverHeaderHeight() const override { return 0; }
  std::shared_ptr<YVPlayer> serverPlayer4IndexPath(const YVIndexPath& code) const override;
  std::shared_ptr<YVPlayer> listPlayer4IndexPath(const YVIndexPath& code) const override;

  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                    platform::ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

 protected:
  std::string headerText() const override;

 private:
  YVIndexPath codeOf(int row) const;
  std::vector<std::shared_ptr<YVSyncedPlaylist>> m_playlists;
};

}  // namespace yarvo
