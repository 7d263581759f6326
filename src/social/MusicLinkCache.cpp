/*
 * Keeps finished link records in a map for lookup and their keys in a list that decides which
 * record is dropped. Both change under one lock, so they stay in step.
 */
#include "social/MusicLinkCache.h"

#include "server/ModelContext.h"
#include "social/LinkData.h"

namespace yarvo {

namespace {

// A part of the model context.
struct Cache {
  MusicLinkCache cache;
};

}  // namespace

MusicLinkCache& MusicLinkCache::shared() { return ModelContext::instance().part<Cache>().cache; }

void MusicLinkCache::store(const std::shared_ptr<LinkData>& record) {
  if (!record || !record->contentUrl().isValid()) return;
  // find() must be given this same spelling of the link to hit the record.
  const std::string key = record->contentUrl().absoluteString();
  std::lock_guard lock(m_mutex);
  m_records[key] = record;
  // Taking an earlier entry out first keeps the key single; a leftover duplicate reaching the end
  // would erase a record still in use.
  m_recent.remove(key);
  m_recent.push_front(key);
  while (m_recent.size() > kCapacity) {
    m_records.erase(m_recent.back());
    m_recent.pop_back();
  }
}

std::shared_ptr<LinkData> MusicLinkCache::find(const std::string& link) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_records.find(link);
  return it == m_records.end() ? nullptr : it->second;
}

size_t MusicLinkCache::size() const {
  std::lock_guard lock(m_mutex);
  return m_records.size();
}

void MusicLinkCache::clear() {
  std::lock_guard lock(m_mutex);
  m_records.clear();
  m_recent.clear();
}

}  // namespace yarvo
