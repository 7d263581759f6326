#pragma once

namespace yarvo {

// A tab's root screen that builds its master list when its tab is picked
// (the albums, artists, genres and playlists screens). The main menu sends
// initMasterTable to the selected tab's root screen when it answers this.
class YVMasterTableScreen {
 public:
  virtual ~YVMasterTableScreen() = default;
  virtual void initMasterTable() = 0;
};

}  // namespace yarvo
