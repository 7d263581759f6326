#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browse/YVBaseList.h"

namespace yarvo {

// The saved playlists of the server: the class-wide playlists master of the
// current server (sort code 2048), reloaded when the server marks bit 8
// invalid. It is stored under "YVCachePlaylists" between runs, but read
// back only while the app-state switch "cachePlaylists" is on (a key that
// is read and never written): otherwise every run loads the playlists
// afresh. Main thread only.
class YVPlaylists final : public YVBaseList {
 public:
  static constexpr uint32_t kPlaylistsCacheBit = 8;

  // --- the class side ---
  static YVListClass& playlistsClass();
  // The playlists master, made (and started) on first use, capacity 100.
  static std::shared_ptr<YVPlaylists> playlistsMaster();
  // The playlists master, or null.
  static std::shared_ptr<YVPlaylists> masterList();
  static void releaseMaster();
  static bool storeList();

  // {"cmd": ["playlists"], "params": {"tags": "us"}}.
  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override { return "playlists_loop"; }
  // 100 first, 300 further.
  void setIncrements() override;
  // 8 for the master, 0 for any other playlists list.
  uint32_t cacheInfo() const override;

 private:
  YVPlaylists(YVListClass& listClass, bool isMaster) : YVBaseList(listClass, isMaster) {}
};

}  // namespace yarvo
