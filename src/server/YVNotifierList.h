#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Trackable.h"

namespace yarvo {

// A registry of event-mask records (mask, target): registering a target
// again ORs the bits into its one record; an event goes, over a snapshot in
// registration order, to every target whose mask shares a bit with it.
// Targets are held weakly: one that is gone is skipped and its record
// dropped. Targets may register or unregister while an event is delivered.
// Main thread only.
template <class Target>
  requires std::is_base_of_v<platform::Trackable, Target>
class YVNotifierList {
 public:
  void registerTarget(Target* target, uint32_t mask) {
    if (!target) return;
    for (Record& record : m_records) {
      if (record.target == target && !record.guard.expired()) {
        record.mask |= mask;
        return;
      }
    }
    std::erase_if(m_records, [target](const Record& r) { return r.target == target; });
    m_records.push_back(Record{mask, target, target->lifeToken()});
  }

  void unregisterTarget(const void* target) {
    std::erase_if(m_records, [target](const Record& r) { return r.target == target; });
  }

  // The mask of the target's record; 0 when it has none.
  uint32_t maskOf(const void* target) const {
    for (const Record& record : m_records) {
      if (record.target == target && !record.guard.expired()) return record.mask;
    }
    return 0;
  }

  size_t count() const { return m_records.size(); }

  void deliver(uint32_t event, const std::function<void(Target&)>& send) {
    std::erase_if(m_records, [](const Record& r) { return r.guard.expired(); });
    const std::vector<Record> snapshot = m_records;
    for (const Record& record : snapshot) {
      if ((record.mask & event) == 0) continue;
      auto alive = record.guard.lock();
      if (!alive) continue;
      // A target unregistered by an earlier one in this delivery gets nothing.
      const bool still = std::any_of(m_records.begin(), m_records.end(),
                                     [&](const Record& r) { return r.target == record.target; });
      if (still) send(*record.target);
    }
  }

 private:
  struct Record {
    uint32_t mask = 0;
    Target* target = nullptr;
    std::weak_ptr<const void> guard;
  };
  std::vector<Record> m_records;
};

}  // namespace yarvo
