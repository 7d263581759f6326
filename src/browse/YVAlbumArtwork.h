#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "browse/YVArtworkDiskCache.h"
#include "browse/YVArtworkSettings.h"
#include "browse/YVArtworkStack.h"
#include "browse/YVBrowseArtworkLoader.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/net/Image.h"
#include "server/ServerAnnounce.h"

namespace yarvo {

class YVAlbums;

// The album artwork service behind the browse cells (the class operations
// of YVAlbums forward here): a memory cache of images by album id or URL
// holding at most L images (the one that arrived longest ago goes first),
// a queue of jobs served by a pool of three loaders, the disk caches, the
// track-to-album map, and the announcements to the screens registered with
// the albums' master notifiers (ArtworkAnnounce).
//
// A lookup never waits: it answers the cached image or a placeholder and
// queues a job at the front, so the rows in view are served first. The
// service hears the albums master through YVAlbums::ArtworkHooks (its
// completion, clearing and release), the current server's changes and its
// stream coming up.
// Main thread only; the loaders hand their work to the artwork thread.
class YVAlbumArtwork final : public platform::Trackable, public ServerAnnounce {
 public:
  static constexpr size_t kLoaders = 3;
  static constexpr size_t kMultitaskingLimit = 500;  // L
  // Queued jobs within the first this-many positions stay where they are.
  static constexpr size_t kFrontWindow = 5;
  static constexpr size_t kFirstArtworkOfMaster = 5;

  // The service of the model context, made on first use: it installs the
  // albums' artwork hooks, registers for current-server changes and sweeps
  // what earlier clearings of the disk caches left behind.
  static YVAlbumArtwork& shared();

  // --- set-up (the screens' side sets S for the device once) ---
  int thumbnailSize() const { return m_thumbnailSize; }
  // Taken by the loaders made afterwards.
  void setThumbnailSize(int pixels);
  size_t cacheLimit() const { return m_limit; }
  void setCacheLimit(size_t limit);
  // Endings of outside addresses answered by resource images (the shell's
  // replacement images); taken by the loaders made afterwards.
  void setReplacementImages(std::vector<std::pair<std::string, std::string>> table);
  YVArtworkDiskCache& diskCache() { return *m_diskCache; }

  // --- lookups ---
  // The cached image of the key (album id, or absolute image URL when
  // isUrl); otherwise a placeholder (withStaticImage) or null, and the image
  // is queued first in line.
  std::shared_ptr<const platform::Image> getArtwork(const Value& key, bool isUrl, bool withStaticImage, bool doScale);
  // By the track's album when it is known; otherwise asks the server for the
  // track's album (one request per track in flight) and answers the cover
  // placeholder.
  std::shared_ptr<const platform::Image> getArtworkWithTrackID(const Value& trackId);
  void setTrack(const Value& trackId, const Value& albumId);
  std::optional<std::string> getAlbum4Track(const Value& trackId) const;

  // --- jobs ---
  // Queues the album's artwork at the front when the albums master knows
  // the album and its artwork id.
  void loadImageForAlbumID(const Value& albumId);
  void loadImageForURL(const std::string& url, bool doScale);
  // Makes the pool when there is none and the current server can serve
  // artwork (its stream is connected, or it has no local library).
  void createImageLoaders();
  // Gives every idle loader the first queued job.
  void pushImageLoad();
  void clearImageLoaders();
  // Drops the memory cache.
  void clearImageStack();

  // --- the albums master (through YVAlbums::ArtworkHooks) ---
  // Queues the artwork of the master's first albums and starts loading.
  void announceListComplete(const YVAlbums& master);
  // An albums list was cleared; with cachesToo the loaders, the memory
  // cache, the queue and the disk caches go too. Then the pool is made.
  void listCleared(bool cachesToo);

  void notifyServerChange(const platform::Notification& notification) override;
  // The current server's stream is up: the jobs that waited for a pool are
  // served.
  void notifyServerStreamConnected(const platform::Notification& notification) override;

  // --- placeholders, each loaded once ---
  std::shared_ptr<const platform::Image> coverImage();
  std::shared_ptr<const platform::Image> radioImage();
  std::shared_ptr<const platform::Image> bigImage();

  // Puts an image into the memory cache as if its job had delivered it (the
  // gallery and the benchmark show covers without a server).
  void cacheImage(const std::string& key, const std::shared_ptr<const platform::Image>& image);

  // --- for tests and the benchmark ---
  std::vector<std::string> queuedKeys() const;
  bool isCached(const std::string& key) const { return m_images.count(key) != 0; }
  size_t cachedImages() const { return m_images.size(); }
  // Memory held by the cached images, and their pixels alone.
  size_t cacheMemoryBytes() const;
  size_t cachePixelBytes() const;
  const std::vector<std::shared_ptr<YVBrowseArtworkLoader>>& loaders() const { return m_pool; }

 private:
  YVAlbumArtwork();
  std::shared_ptr<const YVArtworkSettings> makeSettings() const;

  // The loaders' action and error action.
  void addImage(const std::shared_ptr<const platform::Image>& image, const YVArtworkJob& job);
  void imageError(const std::string& message, YVBrowseArtworkLoader& loader);
  void notifyImage(const std::shared_ptr<const platform::Image>& image, int32_t row, const std::string& key);
  void notifyTrackImage(const std::shared_ptr<const platform::Image>& image, const std::string& trackId,
                        const std::string& albumId);
  void popTrackInfo(const Value& result);
  // pushImageLoad on the next pass of the loop, once (a loader that gave up
  // a job becomes idle after its error report).
  void schedulePush();

  void queueFront(YVArtworkJob job);
  void queueBack(YVArtworkJob job);
  void dropQueue();
  // Queued, or being loaded by a loader of the pool.
  bool isQueuedOrLoading(const std::string& key) const;

  int m_thumbnailSize = 75;
  size_t m_limit = kMultitaskingLimit;
  std::vector<std::pair<std::string, std::string>> m_replacementImages;
  std::optional<std::optional<std::string>> m_proxyPrefix;  // computed once
  std::shared_ptr<YVArtworkDiskCache> m_diskCache;

  struct Cached {
    std::shared_ptr<const platform::Image> image;
    std::list<std::string>::iterator recency;
  };
  // Invariant: m_recency holds exactly the keys of m_images, oldest first.
  std::unordered_map<std::string, Cached> m_images;
  std::list<std::string> m_recency;

  // Invariant: m_queued indexes exactly the jobs of m_queue by key.
  std::list<YVArtworkJob> m_queue;
  std::unordered_map<std::string, std::list<YVArtworkJob>::iterator> m_queued;

  std::vector<std::shared_ptr<YVBrowseArtworkLoader>> m_pool;
  std::unordered_set<std::string> m_failed;
  std::unordered_map<std::string, std::string> m_trackAlbums;
  std::unordered_set<std::string> m_trackRequests;  // songinfo requests in flight
  bool m_pushScheduled = false;

  std::optional<std::shared_ptr<const platform::Image>> m_cover;
  std::optional<std::shared_ptr<const platform::Image>> m_radio;
  std::optional<std::shared_ptr<const platform::Image>> m_big;
};

}  // namespace yarvo
