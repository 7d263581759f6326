#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/net/Image.h"
#include "platform/net/URL.h"

namespace yarvo {

// The pictures loaded from the web in this run, by link, and the links
// being loaded right now, so that a picture is fetched once and no link
// twice at the same time. In memory only, and bounded: beyond a number of
// pictures or a total of their memory, the least recently used go first
// (a picture larger than the whole total is not kept). Each collection
// has its own lock and every operation takes only the lock of the one it
// touches, so each operation is atomic; a test followed by a mark
// (checkPendingLink, putPendingLink) is not, and belongs to one thread.
// Any thread.
class ImageCache final {
 public:
  static constexpr size_t kDefaultMaxImages = 500;
  static constexpr size_t kDefaultMaxBytes = 32 * 1024 * 1024;

  explicit ImageCache(size_t maxImages = kDefaultMaxImages, size_t maxBytes = kDefaultMaxBytes);
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The picture of a link, or null; a hit counts as a use.
  std::shared_ptr<const platform::Image> getImage(const platform::net::URL& link);
  // Stores (or replaces) the picture of a link; a null picture is ignored.
  void putImage(const platform::net::URL& link, std::shared_ptr<const platform::Image> image);

  bool checkPendingLink(const platform::net::URL& link) const;
  void putPendingLink(const platform::net::URL& link);
  // No effect for a link that is not pending.
  void removePendingLink(const platform::net::URL& link);

  size_t imageCount() const;
  size_t imageBytes() const;

 private:
  struct Entry {
    std::shared_ptr<const platform::Image> image;
    std::list<std::string>::iterator use;
  };
  void evictLocked();

  const size_t m_maxImages;
  const size_t m_maxBytes;

  mutable std::mutex m_imagesMutex;
  // Guarded by m_imagesMutex. Invariant: m_uses holds each key of
  // m_images once, most recently used first; m_bytes is the sum of their
  // memory.
  std::unordered_map<std::string, Entry> m_images;
  std::list<std::string> m_uses;
  size_t m_bytes = 0;

  mutable std::mutex m_pendingMutex;
  // Guarded by m_pendingMutex.
  std::unordered_set<std::string> m_pendingLinks;
};

}  // namespace yarvo
