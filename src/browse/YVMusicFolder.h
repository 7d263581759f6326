#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/YVTrackList.h"

namespace yarvo {

// One folder of the server's music directory (criterion {"folder_id": id},
// none for the root): its sub-folders, playlist files and tracks in the
// server's order. Page by page it numbers the tracks ("playlistIndex", 1
// for the folder's first track, counting tracks only), counts them, and
// notes whether there are sub-folders or playlists: then the index is a
// letter index by "filename" (file names keep their leading words), else
// numbered blocks of 25 (50 above 1000 entries), one "." title each. An
// empty folder has no sections. Main thread only.
class YVMusicFolder final : public YVTrackList {
 public:
  static std::shared_ptr<YVMusicFolder> initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                          size_t capacity = 0,
                                                          std::optional<std::vector<Value>> list = std::nullopt);

  // {"cmd": ["musicfolder"], "params": {"tags": "s"}}.
  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override { return "folder_loop"; }
  // 100 first, 500 further.
  void setIncrements() override;
  // The page is analysed (and its tracks numbered), then taken.
  void popList(const Value& data) override;
  // Notes what the page holds; on a load's first page starts over.
  // Numbers the page's tracks in place.
  void analyzeList(Value& data);
  void indexMake() override;
  const std::vector<std::string>& indexArray() const override;
  const std::vector<YVIndexElement>* metaIndex() const override { return nullptr; }

  bool hasImages() const { return m_hasImages; }
  bool hasSubfolders() const { return m_hasSubfolders; }
  uint32_t playableTracks() const { return m_playableTracks; }
  void setPlayableTracks(uint32_t tracks) { m_playableTracks = tracks; }

 protected:
  // None: file names keep their leading words.
  YVIgnoredArticles ignoredArticles() const override { return YVIgnoredArticles(); }

 private:
  YVMusicFolder() = default;

  bool m_hasImages = false;
  bool m_hasSubfolders = false;
  uint32_t m_playableTracks = 0;
};

}  // namespace yarvo
