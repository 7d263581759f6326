/*
 * Finds cover images by album id, track id or URL. A cached image is answered at once; otherwise
 * the caller gets a placeholder, or null, and a job may enter a queue that a small pool of loaders
 * works off. Loaders report to addImage or imageError, which cache, retry or give up and then push
 * further jobs, so the queue drains itself. Arrivals are announced through the albums' master
 * notifiers. Two pairs describe the same things and have to change together: m_queue with
 * m_queued, and m_images with m_recency.
 */
#include "browse/YVAlbumArtwork.h"

#include "browse/ArtworkAnnounce.h"
#include "browse/YVAlbums.h"
#include "browse/YVArtworkAddress.h"
#include "browse/YVArtworkResources.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/connection/ServerStream.h"
#include "server/YVServer.h"
#include "server/discovery/YVServerDiscoverer.h"
#include "server/YVServerEvents.h"

namespace yarvo {

namespace {

// Null for a missing entry, for one that is not an object and for one without an artwork id;
// callers then queue nothing for that album.
const Value* artworkIdOf(const Value* entry) {
  return entry && entry->is_object() ? nonNullObjextForKey(*entry, "artwork_track_id") : nullptr;
}

}  // namespace

namespace {

// The service, a part of the model context. Its loaders hand results back
// through weak references, so it may go while they work.
struct ArtworkService {
  std::unique_ptr<YVAlbumArtwork> service;
  ~ArtworkService() {
    // A destructor's body runs before its members are destroyed, so the service still exists while
    // it is unregistered. The pointer is null if the part was made but the service was not.
    if (service) YVServer::unregisterNotifiersForTarget(service.get());
  }
};

}  // namespace

YVAlbumArtwork& YVAlbumArtwork::shared() {
  auto& part = ModelContext::instance().part<ArtworkService>();
  if (!part.service) {
    // Stored before the hooks and notifiers are set, so that a call back into shared() finds this
    // object instead of making a second one.
    part.service.reset(new YVAlbumArtwork);
    YVAlbumArtwork* made = part.service.get();
    YVAlbums::ArtworkHooks hooks;
    hooks.masterCompleted = [made](const YVAlbums& master) { made->announceListComplete(master); };
    hooks.listCleared = [made](bool cachesToo) { made->listCleared(cachesToo); };
    hooks.masterReleased = [made] { made->clearImageLoaders(); };
    YVAlbums::setArtworkHooks(std::move(hooks));
    // The two events arrive in notifyServerChange and notifyServerStreamConnected.
    YVServer::registerServerNotifier(made,
                                     YVServerEvents::kCurrentServerChangedBit | YVServerEvents::kStreamConnectedBit);
    made->m_diskCache->sweepLeftovers();
  }
  return *part.service;
}

YVAlbumArtwork::YVAlbumArtwork()
    : m_diskCache(std::make_shared<YVArtworkDiskCache>(platform::paths::cachesDir())) {}

void YVAlbumArtwork::setThumbnailSize(int pixels) {
  // Zero and negative sizes are ignored. Loaders already made keep the settings they were given.
  if (pixels > 0) m_thumbnailSize = pixels;
}

void YVAlbumArtwork::setCacheLimit(size_t limit) {
  // At least one image has to fit, or addImage would evict the image it has just stored. With a
  // limit of 3 and five images, the two at the front, the oldest arrivals, go.
  m_limit = limit > 0 ? limit : 1;
  while (m_images.size() > m_limit) {
    m_images.erase(m_recency.front());
    m_recency.pop_front();
  }
}

void YVAlbumArtwork::setReplacementImages(std::vector<std::pair<std::string, std::string>> table) {
  m_replacementImages = std::move(table);
}

std::shared_ptr<const YVArtworkSettings> YVAlbumArtwork::makeSettings() const {
  // A new object with copied values for each pool, so later setter calls do not change what
  // running loaders read. The disk cache is the exception: it is shared.
  auto settings = std::make_shared<YVArtworkSettings>();
  settings->thumbnailSize = m_thumbnailSize;
  settings->proxyPrefix = m_proxyPrefix ? *m_proxyPrefix : YVArtworkAddress::proxyPrefix(m_thumbnailSize);
  settings->replacementImages = m_replacementImages;
  settings->diskCache = m_diskCache;
  settings->isOnSubnet = [](const std::string& url) { return YVServerDiscoverer::isOnSubnet(url); };
  return settings;
}

// --- lookups ---

std::shared_ptr<const platform::Image> YVAlbumArtwork::getArtwork(const Value& key, bool isUrl, bool withStaticImage,
                                                                 bool doScale) {
  const std::string text = YVArtworkStack::keyText(key);
  // A hit does not move the key within m_recency, so eviction goes by arrival and not by last use.
  if (auto it = m_images.find(text); it != m_images.end()) return it->second.image;
  std::shared_ptr<const platform::Image> answer;
  // Albums get the cover, scaled URLs the radio picture and unscaled URLs the big one. Without
  // withStaticImage a miss answers null, which tells the caller that no image is there yet.
  if (withStaticImage) answer = isUrl ? (doScale ? radioImage() : bigImage()) : coverImage();
  if (text.empty()) return answer;
  // Asked again while waiting: a job within the first kFrontWindow places keeps its place, one
  // further back moves to the front. The walk stops at the job or at the window's end, so a job at
  // index 0 leaves position at 0 and stays.
  if (auto queued = m_queued.find(text); queued != m_queued.end()) {
    size_t position = 0;
    for (auto it = m_queue.begin(); it != m_queue.end() && position < kFrontWindow && it != queued->second; ++it) {
      ++position;
    }
    // splice relinks the list node without copying it, so the iterator kept in m_queued stays
    // valid.
    if (position >= kFrontWindow) m_queue.splice(m_queue.begin(), m_queue, queued->second);
    // Jobs queued while no pool could be made wait for the next push.
    pushImageLoad();
    return answer;
  }
  // A job a loader runs now is not asked twice.
  if (isQueuedOrLoading(text)) return answer;
  if (isUrl) {
    loadImageForURL(text, doScale);
  } else {
    loadImageForAlbumID(key);
  }
  return answer;
}

std::shared_ptr<const platform::Image> YVAlbumArtwork::getArtworkWithTrackID(const Value& trackId) {
  const std::string track = YVArtworkStack::keyText(trackId);
  if (auto album = m_trackAlbums.find(track); album != m_trackAlbums.end()) {
    return getArtwork(Value(album->second), false, true, true);
  }
  auto server = YVServer::currentServer();
  // The insert stands last in the condition, so an empty id or a missing server leaves no mark
  // behind. While the mark is there, further calls for the track just answer the cover.
  if (!track.empty() && server && m_trackRequests.insert(track).second) {
    const Value command = Value::array({"songinfo", 0, 100, "track_id:" + track, "tags:e"});
    server->requestCMD(
        command, YVPlayerRef{},
        platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
            this,
            [this, track](const Value& result, const std::shared_ptr<YVPlayer>&) {
              // Removed on success and on failure alike, so the track can be asked for again
              // later.
              m_trackRequests.erase(track);
              popTrackInfo(result);
            }),
        platform::makeAction<const std::string&, YVJSONRPCRequest*>(
            this, [this, track](const std::string&, YVJSONRPCRequest*) { m_trackRequests.erase(track); }));
  }
  return coverImage();
}

// The answer's fields may be spread over several elements, so they are gathered across the loop
// and the first of each wins. From {"id": "7"}, {"title": "x"}, {"album_id": "42"} come track 7
// and album 42.
void YVAlbumArtwork::popTrackInfo(const Value& result) {
  const Value* loop = arrayForKey(result, "songinfo_loop");
  if (!loop) return;
  std::optional<std::string> album;
  std::optional<std::string> track;
  for (const Value& element : *loop) {
    if (!element.is_object()) continue;
    if (!album) {
      if (const Value* v = nonNullObjextForKey(element, "album_id")) album = descriptionOf(*v);
    }
    if (!track) {
      if (const Value* v = nonNullObjextForKey(element, "id")) track = descriptionOf(*v);
    }
  }
  if (!album) return;
  // Asked for even when the answer names no track, since the album's image is useful by itself.
  const auto image = getArtwork(Value(*album), false, true, true);
  if (!track) return;
  // Recorded before the announcement, so a listener that calls getAlbum4Track gets the album.
  setTrack(Value(*track), Value(*album));
  notifyTrackImage(image, *track, *album);
}

void YVAlbumArtwork::setTrack(const Value& trackId, const Value& albumId) {
  if (trackId.is_null() || albumId.is_null()) return;
  m_trackAlbums[YVArtworkStack::keyText(trackId)] = YVArtworkStack::keyText(albumId);
}

std::optional<std::string> YVAlbumArtwork::getAlbum4Track(const Value& trackId) const {
  auto it = m_trackAlbums.find(YVArtworkStack::keyText(trackId));
  if (it == m_trackAlbums.end()) return std::nullopt;
  return it->second;
}

// --- jobs ---

void YVAlbumArtwork::queueFront(YVArtworkJob job) {
  const std::string key = job->key();
  // The new job replaces a waiting one with the same key, which keeps one job per key in the
  // queue.
  if (auto old = m_queued.find(key); old != m_queued.end()) m_queue.erase(old->second);
  m_queue.push_front(std::move(job));
  m_queued[key] = m_queue.begin();
}

void YVAlbumArtwork::queueBack(YVArtworkJob job) {
  const std::string key = job->key();
  // A waiting job stays where it is, so a background request cannot push back one that a screen
  // asked for.
  if (m_queued.count(key)) return;
  m_queue.push_back(std::move(job));
  m_queued[key] = std::prev(m_queue.end());
}

void YVAlbumArtwork::dropQueue() {
  m_queue.clear();
  m_queued.clear();
}

bool YVAlbumArtwork::isQueuedOrLoading(const std::string& key) const {
  if (m_queued.count(key)) return true;
  for (const auto& loader : m_pool) {
    // The busy test matters because pushImageLoad does not clear a loader's job when it is done;
    // an idle loader may still hold its last one.
    if (loader->busy() && loader->element() && loader->element()->key() == key) return true;
  }
  return false;
}

std::vector<std::string> YVAlbumArtwork::queuedKeys() const {
  std::vector<std::string> keys;
  for (const auto& job : m_queue) keys.push_back(job->key());
  return keys;
}

void YVAlbumArtwork::loadImageForAlbumID(const Value& albumId) {
  const auto master = YVAlbums::masterList();
  // Without a master, an entry or an artwork id nothing is queued and nothing is remembered, so
  // the next getArtwork for the album tries again.
  if (!master) return;
  const Value* artId = artworkIdOf(master->entryForID(albumId));
  if (!artId) return;
  auto job = std::make_shared<YVArtworkStack>();
  job->albumId = albumId;
  job->artId = *artId;
  job->row = 0;
  queueFront(std::move(job));
  pushImageLoad();
}

void YVAlbumArtwork::loadImageForURL(const std::string& url, bool doScale) {
  auto job = std::make_shared<YVArtworkStack>();
  job->albumId = url;
  job->row = -1;
  job->dontScale = !doScale;
  queueFront(std::move(job));
  pushImageLoad();
}

void YVAlbumArtwork::createImageLoaders() {
  if (!m_pool.empty()) return;
  auto server = YVServer::currentServer();
  if (!server) return;
  ServerStream* stream = server->serverStream();
  // A server with its own music needs a connected stream first; one without it gets loaders at
  // once. In the refused case the pool stays empty and a later push tries again.
  if (!(stream && stream->isConnected()) && server->hasMyMusic()) return;
  if (!m_proxyPrefix) m_proxyPrefix = YVArtworkAddress::proxyPrefix(m_thumbnailSize);
  const auto settings = makeSettings();
  for (size_t i = 0; i < kLoaders; ++i) {
    auto loader = YVBrowseArtworkLoader::initWithServer(server, settings);
    loader->setArtworkTarget(platform::makeAction(this, &YVAlbumArtwork::addImage),
                             platform::makeAction(this, &YVAlbumArtwork::imageError));
    m_pool.push_back(std::move(loader));
  }
}

void YVAlbumArtwork::pushImageLoad() {
  if (m_pool.empty()) createImageLoaders();
  if (m_pool.empty()) return;
  // Works on a copy, because a loader that reports during call() could lead to a change of m_pool.
  // The queue is tested anew on each round for the same reason.
  const auto pool = m_pool;
  for (const auto& loader : pool) {
    if (m_queue.empty()) return;
    if (loader->busy()) continue;
    YVArtworkJob job = m_queue.front();
    // The job leaves both containers before the loader starts, so a nested push cannot hand it out
    // twice.
    m_queued.erase(job->key());
    m_queue.pop_front();
    loader->setElement(std::move(job));
    loader->call();
  }
}

void YVAlbumArtwork::schedulePush() {
  // Several errors in a row share one posted push.
  if (m_pushScheduled) return;
  m_pushScheduled = true;
  std::weak_ptr<const void> life = lifeToken();
  platform::performOnMain([this, life] {
    // The token is tested before any member is touched, since the service may be gone by then. The
    // flag is cleared before the push, so an error during it can post the next one.
    if (life.expired()) return;
    m_pushScheduled = false;
    pushImageLoad();
  });
}

void YVAlbumArtwork::clearImageLoaders() {
  // The pool is emptied before the cancels, so a report during cancel() does not meet loaders on
  // their way out. Their jobs are not put back into the queue.
  const auto pool = std::move(m_pool);
  m_pool.clear();
  for (const auto& loader : pool) loader->cancel();
}

void YVAlbumArtwork::clearImageStack() {
  m_images.clear();
  m_recency.clear();
}

// --- results ---

void YVAlbumArtwork::addImage(const std::shared_ptr<const platform::Image>& image, const YVArtworkJob& job) {
  // A result without a job, image or id stores nothing, but the push at the end still runs, or the
  // queue would stall.
  if (job && image && !job->albumId.is_null()) {
    const std::string key = job->key();
    // An older image under the key goes from both containers, so the new one counts as the latest
    // arrival.
    if (auto old = m_images.find(key); old != m_images.end()) {
      m_recency.erase(old->second.recency);
      m_images.erase(old);
    }
    m_recency.push_back(key);
    m_images[key] = Cached{image, std::prev(m_recency.end())};
    while (m_images.size() > m_limit) {
      m_images.erase(m_recency.front());
      m_recency.pop_front();
    }
    // Announced after it is stored, so a listener that calls getArtwork gets the image and not a
    // placeholder.
    notifyImage(image, job->row, key);
  }
  pushImageLoad();
}

void YVAlbumArtwork::cacheImage(const std::string& key, const std::shared_ptr<const platform::Image>& image) {
  auto job = std::make_shared<YVArtworkStack>();
  job->albumId = key;
  // Takes the same path as a loaded image, so listeners hear of it and waiting jobs are pushed.
  addImage(image, job);
}

void YVAlbumArtwork::imageError(const std::string& message, YVBrowseArtworkLoader& loader) {
  const YVArtworkJob job = loader.element();
  // No retry here: the loader may still be at work, and without a connection a second try at once
  // would likely fail too. The push is posted instead of made from inside the report.
  if (message == "[CONN] Cannot connect to server." || loader.busy()) {
    // The job is dropped; the loader takes new work once it is idle.
    schedulePush();
    return;
  }
  if (!job || job->albumId.is_null()) {
    pushImageLoad();
    return;
  }
  const std::string key = job->key();
  // A key gets one retry. The first failure of album 42 marks it and calls the same loader again;
  // the second finds the mark, removes it and moves on to other jobs.
  if (m_failed.erase(key)) {
    pushImageLoad();
    return;
  }
  m_failed.insert(key);
  loader.call();
}

void YVAlbumArtwork::notifyImage(const std::shared_ptr<const platform::Image>& image, int32_t row,
                                 const std::string& key) {
  YVAlbums::albumsClass().masterNotifiers().deliver(ArtworkAnnounce::kAlbumImageLoaded, [&](ListAnnounce& target, uint32_t) {
    // Targets register as list listeners; one that does not implement ArtworkAnnounce as well is
    // skipped.
    if (auto* listener = dynamic_cast<ArtworkAnnounce*>(&target)) listener->announceImageLoaded(image, row, key);
  });
}

void YVAlbumArtwork::notifyTrackImage(const std::shared_ptr<const platform::Image>& image, const std::string& trackId,
                                      const std::string& albumId) {
  YVAlbums::albumsClass().masterNotifiers().deliver(ArtworkAnnounce::kTrackImageLoaded, [&](ListAnnounce& target, uint32_t) {
    if (auto* listener = dynamic_cast<ArtworkAnnounce*>(&target)) {
      listener->announceTrackImageLoaded(image, trackId, albumId);
    }
  });
}

// --- the albums master ---

void YVAlbumArtwork::announceListComplete(const YVAlbums& master) {
  size_t added = 0;
  const auto& entries = master.theList();
  for (size_t i = 0; i < entries.size() && added < kFirstArtworkOfMaster; ++i) {
    const Value* artId = artworkIdOf(&entries[i]);
    const Value* id = entries[i].is_object() ? nonNullObjextForKey(entries[i], "id") : nullptr;
    if (!artId || !id) continue;
    auto job = std::make_shared<YVArtworkStack>();
    job->albumId = *id;
    job->artId = *artId;
    // The position in the master, counting entries that were skipped: if entry 0 has no artwork,
    // the first job carries row 1.
    job->row = static_cast<int32_t>(i);
    // Counts albums that are cached or queued already, too, so the limit covers the first albums
    // with artwork and not that many new loads.
    ++added;
    if (isCached(job->key()) || isQueuedOrLoading(job->key())) continue;
    queueBack(std::move(job));
  }
  createImageLoaders();
  pushImageLoad();
}

void YVAlbumArtwork::listCleared(bool cachesToo) {
  if (cachesToo) {
    // The loaders are cancelled before the caches are emptied, so that their results do not fill
    // them again. Without cachesToo images and jobs stay, and just a missing pool is made.
    clearImageLoaders();
    clearImageStack();
    dropQueue();
    m_failed.clear();
    m_diskCache->clear();
  }
  createImageLoaders();
}

void YVAlbumArtwork::notifyServerChange(const platform::Notification&) {
  // The loaders were made for the server that went; the next push makes new ones for the current
  // server.
  clearImageLoaders();
  // Queued jobs name albums of the server that went.
  dropQueue();
  // The old server may not answer any more, and a mark left behind would keep the track from being
  // asked for again.
  m_trackRequests.clear();
}

void YVAlbumArtwork::notifyServerStreamConnected(const platform::Notification& notification) {
  auto server = YVServer::currentServer();
  // Streams of other servers are ignored. Jobs that waited for the connection start here.
  if (server && notification.object == static_cast<const void*>(server.get())) pushImageLoad();
}

// --- placeholders ---

std::shared_ptr<const platform::Image> YVAlbumArtwork::coverImage() {
  // Tested for having been loaded, not for success: a null result is kept as well and the file is
  // not tried again.
  if (!m_cover) m_cover = loadArtworkResource("cover75.png");
  return *m_cover;
}

std::shared_ptr<const platform::Image> YVAlbumArtwork::radioImage() {
  if (!m_radio) m_radio = loadArtworkResource("radio75.png");
  return *m_radio;
}

std::shared_ptr<const platform::Image> YVAlbumArtwork::bigImage() {
  if (!m_big) m_big = loadArtworkResource("tarsierMissing.png");
  return *m_big;
}

size_t YVAlbumArtwork::cacheMemoryBytes() const {
  size_t bytes = 0;
  // The key's text counts twice because m_images and m_recency each hold a copy. The sum is an
  // estimate: container nodes and placeholders are left out.
  for (const auto& [key, cached] : m_images) bytes += cached.image->memoryBytes() + key.capacity() * 2;
  return bytes;
}

size_t YVAlbumArtwork::cachePixelBytes() const {
  size_t bytes = 0;
  for (const auto& [key, cached] : m_images) bytes += cached.image->pixelBytes();
  return bytes;
}

}  // namespace yarvo
