#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace yarvo {

class LinkData;

// The records of finished link checks by link text, the most recently
// stored first, at most kCapacity of them (storing one more drops the one
// stored longest ago). Only music records are ever answered from it.
// Every operation takes the cache's lock; any thread.
class MusicLinkCache final {
 public:
  static constexpr size_t kCapacity = 100;

  // The model context's cache.
  static MusicLinkCache& shared();

  // Enters the record under its link text (replacing an older one) as the
  // newest. A record without a link is not stored.
  void store(const std::shared_ptr<LinkData>& record);
  // The record of a link text, or null; the order is not touched.
  std::shared_ptr<LinkData> find(const std::string& link) const;
  size_t size() const;
  void clear();

 private:
  mutable std::mutex m_mutex;
  // Invariant: m_recent holds each key of m_records once, newest first.
  std::unordered_map<std::string, std::shared_ptr<LinkData>> m_records;
  std::list<std::string> m_recent;
};

}  // namespace yarvo
