/*
 * Keeps pictures by the absolute text of their link and drops the least recently used when a limit
 * is passed. Each entry holds its place in the list of uses, so a hit or a replacement needs no
 * search through the list. Pending links live in a separate set that storing a picture does not
 * touch, so the loader must unmark them itself.
 */
#include "social/ImageCache.h"

namespace yarvo {

ImageCache::ImageCache(size_t maxImages, size_t maxBytes) : m_maxImages(maxImages), m_maxBytes(maxBytes) {}

std::shared_ptr<const platform::Image> ImageCache::getImage(const platform::net::URL& link) {
  std::lock_guard lock(m_imagesMutex);
  const auto it = m_images.find(link.absoluteString());
  if (it == m_images.end()) return nullptr;
  // splice moves the node without copying it, so the iterator stored in the entry stays valid.
  m_uses.splice(m_uses.begin(), m_uses, it->second.use);
  return it->second.image;
}

void ImageCache::putImage(const platform::net::URL& link, std::shared_ptr<const platform::Image> image) {
  if (!image) return;
  const std::string key = link.absoluteString();
  const size_t bytes = image->memoryBytes();
  std::lock_guard lock(m_imagesMutex);
  // The old picture goes first, even if the new one is then refused as too large; the link is left
  // with none.
  if (const auto it = m_images.find(key); it != m_images.end()) {
    m_bytes -= it->second.image->memoryBytes();
    m_uses.erase(it->second.use);
    m_images.erase(it);
  }
  if (bytes > m_maxBytes || m_maxImages == 0) return;
  // The key must be in the list before the entry is made, since the entry stores its position.
  m_uses.push_front(key);
  m_images.emplace(key, Entry{std::move(image), m_uses.begin()});
  m_bytes += bytes;
  evictLocked();
}

void ImageCache::evictLocked() {
  // The caller must hold m_imagesMutex. A picture just stored fits both limits alone, so the loop
  // ends before reaching it.
  while (m_images.size() > m_maxImages || m_bytes > m_maxBytes) {
    const auto it = m_images.find(m_uses.back());
    m_bytes -= it->second.image->memoryBytes();
    m_images.erase(it);
    m_uses.pop_back();
  }
}

bool ImageCache::checkPendingLink(const platform::net::URL& link) const {
  std::lock_guard lock(m_pendingMutex);
  return m_pendingLinks.contains(link.absoluteString());
}

void ImageCache::putPendingLink(const platform::net::URL& link) {
  std::lock_guard lock(m_pendingMutex);
  m_pendingLinks.insert(link.absoluteString());
}

void ImageCache::removePendingLink(const platform::net::URL& link) {
  std::lock_guard lock(m_pendingMutex);
  m_pendingLinks.erase(link.absoluteString());
}

size_t ImageCache::imageCount() const {
  std::lock_guard lock(m_imagesMutex);
  return m_images.size();
}

size_t ImageCache::imageBytes() const {
  std::lock_guard lock(m_imagesMutex);
  return m_bytes;
}

}  // namespace yarvo
