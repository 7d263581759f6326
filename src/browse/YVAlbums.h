#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/YVAlbumsClass.h"
#include "browse/YVBaseList.h"
#include "platform/net/Image.h"

namespace yarvo {

// The albums model: album lists of the server (every album, or those of a
// criterion), and the albums master list of the current server,
// stored between runs under "YVCacheAlbums". The master's entries are
// indexed by id as they arrive, so albums are found by id in constant time
// while it loads and after. Main thread only.
class YVAlbums : public YVBaseList {
 public:
  // What the album artwork service does at the albums master's moments.
  // The service installs these; until then nothing is queued or cleared.
  struct ArtworkHooks {
    // The albums master completed (queue its first artwork, start loading).
    std::function<void(const YVAlbums& master)> masterCompleted;
    // An albums list was cleared; cachesToo for the master or a forced
    // clearing, whose artwork caches go with it.
    std::function<void(bool cachesToo)> listCleared;
    // The albums master was released.
    std::function<void()> masterReleased;
  };
  static void setArtworkHooks(ArtworkHooks hooks);

  // A list with its own query (see YVBaseList); starts loading at once.
  static std::shared_ptr<YVAlbums> initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                     size_t capacity = 0,
                                                     std::optional<std::vector<Value>> list = std::nullopt);
  // With a criterion, a list loaded from the server with it; without, a
  // sorted view of the master that follows it.
  static std::shared_ptr<YVAlbums> initWithMaster(YVBaseList& master, const Value& criterion, int32_t sort,
                                                  ListAction action, size_t capacity = 0);

  // --- the class side ---
  static YVAlbumsClass& albumsClass();
  // The albums master, made (and started) on first use.
  static std::shared_ptr<YVAlbums> albumsMaster();
  // The albums master, or null.
  static std::shared_ptr<YVAlbums> masterList();
  static void releaseMaster();
  // Writes the albums master to its file (see YVListClass::storeList).
  static bool storeList();

  // --- the album artwork service (YVAlbumArtwork holds it) ---
  // The cached image of an album id or, with isUrl, an absolute image URL;
  // otherwise a placeholder (withStaticImage: the cover for an album, for a
  // URL the radio image when scaled, the missing image when not) or null,
  // and the image is queued first in line. Screens hear of its arrival
  // (ArtworkAnnounce) when registered with the albums for 0x4.
  static std::shared_ptr<const platform::Image> getArtworkWithIDorURL(const Value& key, bool isUrl,
                                                                      bool withStaticImage, bool doScale);
  // With placeholder and scaling.
  static std::shared_ptr<const platform::Image> getArtworkWithIDorURL(const Value& key, bool isUrl);
  // An album's artwork, or the cover placeholder.
  static std::shared_ptr<const platform::Image> getArtworkWithID(const Value& albumId);
  // A track's album's artwork; the cover placeholder while the album is
  // asked of the server (0x8 tells when it is known).
  static std::shared_ptr<const platform::Image> getArtworkWithTrackID(const Value& trackId);
  static void setTrack(const Value& trackId, const Value& albumId);
  static std::optional<std::string> getAlbum4Track(const Value& trackId);
  static void loadImageForAlbumID(const Value& albumId);
  static void loadImageForURL(const std::string& url, bool doScale);
  static void loadImageForURL(const std::string& url) { loadImageForURL(url, true); }
  static void createImageLoaders();
  static void pushImageLoad();
  static void clearImageLoaders();
  // Drops the memory cache (the application entering the background).
  static void clearImageStack();
  static std::shared_ptr<const platform::Image> coverImage();
  static std::shared_ptr<const platform::Image> radioImage();
  static std::shared_ptr<const platform::Image> bigImage();

  // {"cmd": ["albums"], "params": {"sort": the code's sort key, "tags": "ljywags"}}.
  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override { return "albums_loop"; }
  // 100 first, 100 further.
  void setIncrements() override;
  // 2 for the albums master, 0 for every other albums list.
  uint32_t cacheInfo() const override;
  // On the albums master: by its id index, comparing ids numerically ("9"
  // and 9 are one id, "9" comes before "10"); otherwise the first entry
  // whose "id" equals the value.
  const Value* entryForID(const Value& id) const override;
  // For the albums master or when forced: the base clearing with the flag
  // and the artwork caches; for other albums lists the base clearing only.
  void clearList(bool force) override;

 protected:
  explicit YVAlbums(YVListClass& listClass = albumsClass(), bool isMaster = false);

 private:
  friend class YVAlbumsClass;
  // The albums master completed: the artwork service hears it.
  static void albumsMasterCompleted(YVAlbums& master);
  static void albumsMasterReleased();
};

}  // namespace yarvo
