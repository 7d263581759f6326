#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/foundation/Trackable.h"

namespace yarvo {

// An event-mask registry: records of (mask, target) for the targets that
// want some of a class's events. Registering a target that has a record ORs
// the new bits into its mask; delivery walks a snapshot of the records in
// registration order and reaches every live target whose mask shares a bit
// with the event. Targets are not owned: each record keeps the target's life
// token, so a target that is gone is skipped (and its record dropped at the
// next registration). Main thread only.
template <class Target>
class YVNotifierList {
 public:
  struct Record {
    uint32_t mask = 0;
    Target* target = nullptr;
    // The whole object the target is part of: a target is known by it or
    // by its Target pointer, whichever its owner holds.
    const void* identity = nullptr;
    std::weak_ptr<const void> life;

    bool is(const void* object) const { return object == identity || object == static_cast<const void*>(target); }
  };

  // A null target is ignored.
  void registerNotifier(Target* target, std::weak_ptr<const void> life, uint32_t mask) {
    if (!target) return;
    std::erase_if(m_records, [](const Record& r) { return r.life.expired(); });
    for (Record& r : m_records) {
      if (r.target == target) {
        r.mask |= mask;
        return;
      }
    }
    m_records.push_back({mask, target, identityOf(target), std::move(life)});
  }

  template <class T>
    requires std::is_base_of_v<platform::Trackable, T> && std::is_convertible_v<T*, Target*>
  void registerNotifier(T* target, uint32_t mask) {
    if (target) registerNotifier(static_cast<Target*>(target), target->lifeToken(), mask);
  }

  // Removes the target's first record; nothing when it has none.
  void unregisterTarget(const void* target) {
    auto it = std::find_if(m_records.begin(), m_records.end(), [target](const Record& r) { return r.is(target); });
    if (it != m_records.end()) m_records.erase(it);
  }

  // The mask of the target's record; 0 when it has none.
  uint32_t maskFor(const void* target) const {
    for (const Record& r : m_records) {
      if (r.is(target) && !r.life.expired()) return r.mask;
    }
    return 0;
  }

  size_t size() const { return m_records.size(); }
  bool empty() const { return m_records.empty(); }

  // Calls deliver(target, mask) for every record whose mask shares a bit
  // with events. The records may change meanwhile (a target may register or
  // unregister, or go away); the walk is over the records as they stood.
  template <class F>
  void deliver(uint32_t events, F&& deliver) const {
    const std::vector<Record> snapshot = m_records;
    for (const Record& r : snapshot) {
      if ((r.mask & events) == 0) continue;
      auto alive = r.life.lock();
      if (!alive) continue;
      deliver(*r.target, r.mask);
    }
  }

 private:
  static const void* identityOf(Target* target) {
    if constexpr (std::is_polymorphic_v<Target>) {
      return dynamic_cast<const void*>(target);
    } else {
      return target;
    }
  }

  std::vector<Record> m_records;
};

// One registration, by the name the events' design gives it: the mask and
// the target.
template <class Target>
using _notifier_struct = typename YVNotifierList<Target>::Record;

}  // namespace yarvo
