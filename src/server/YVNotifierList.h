#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Trackable.h"

namespace yarvo {

// One registration in an event-mask registry: the event bits a target wants
// and the target, not owned. The record holds the target's life token, so
// a target that went away is never reached.
template <class Target>
class _notifier_struct {
 public:
  _notifier_struct(uint32_t mask, Target* target)
      : m_mask(mask), m_target(target), m_guard(target ? target->lifeToken() : std::weak_ptr<const void>()) {}

  uint32_t mask() const { return m_mask; }
  void setMask(uint32_t mask) { m_mask = mask; }
  Target* target() const { return m_target; }
  void setTarget(Target* target) {
    m_target = target;
    m_guard = target ? target->lifeToken() : std::weak_ptr<const void>();
  }
  bool isAlive() const { return !m_guard.expired(); }
  std::shared_ptr<const void> lock() const { return m_guard.lock(); }

 private:
  uint32_t m_mask;
  Target* m_target;
  std::weak_ptr<const void> m_guard;
};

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
  using Record = _notifier_struct<Target>;

  void registerTarget(Target* target, uint32_t mask) {
    if (!target) return;
    for (Record& record : m_records) {
      if (record.target() == target && record.isAlive()) {
        record.setMask(record.mask() | mask);
        return;
      }
    }
    std::erase_if(m_records, [target](const Record& r) { return r.target() == target; });
    m_records.emplace_back(mask, target);
  }

  void unregisterTarget(const void* target) {
    std::erase_if(m_records, [target](const Record& r) { return r.target() == target; });
  }

  // The mask of the target's record; 0 when it has none.
  uint32_t maskOf(const void* target) const {
    for (const Record& record : m_records) {
      if (record.target() == target && record.isAlive()) return record.mask();
    }
    return 0;
  }

  size_t count() const { return m_records.size(); }
  const std::vector<Record>& records() const { return m_records; }

  void deliver(uint32_t event, const std::function<void(Target&)>& send) {
    std::erase_if(m_records, [](const Record& r) { return !r.isAlive(); });
    const std::vector<Record> snapshot = m_records;
    for (const Record& record : snapshot) {
      if ((record.mask() & event) == 0) continue;
      auto alive = record.lock();
      if (!alive) continue;
      // A target unregistered by an earlier one in this delivery gets nothing.
      const bool still = std::any_of(m_records.begin(), m_records.end(),
                                     [&](const Record& r) { return r.target() == record.target(); });
      if (still) send(*record.target());
    }
  }

 private:
  std::vector<Record> m_records;
};

}  // namespace yarvo
