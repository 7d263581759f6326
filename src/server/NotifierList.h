#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Trackable.h"

namespace yarvo {

// One registration of a target in an event-mask registry: the bits the
// target wants and the target itself, not owned. The record holds the
// target's life token, so a target that went away without unregistering is
// never called and its record counts as gone.
class _notifier_struct {
 public:
  _notifier_struct(uint32_t mask, const void* target, std::weak_ptr<const void> life)
      : m_mask(mask), m_target(target), m_life(std::move(life)) {}

  uint32_t mask() const { return m_mask; }
  void setMask(uint32_t mask) { m_mask = mask; }
  const void* target() const { return m_target; }
  void setTarget(const void* target, std::weak_ptr<const void> life) {
    m_target = target;
    m_life = std::move(life);
  }
  bool isAlive() const { return !m_life.expired(); }
  std::shared_ptr<const void> lock() const { return m_life.lock(); }

 private:
  uint32_t m_mask;
  const void* m_target;
  std::weak_ptr<const void> m_life;
};

// The pattern every event-mask registry follows (players, list masters,
// menus, server events): registering a target that has a record ORs the
// new bits into its mask, otherwise a record is appended; delivery walks a
// snapshot of the list in registration order and calls every live target
// whose mask shares a bit with the event, so targets may register or
// unregister while an event is delivered. Main thread only.
template <class Target>
class NotifierList {
 public:
  // A null target is ignored. The target must stay valid while its life
  // token lives.
  void registerNotifier(Target* target, std::weak_ptr<const void> life, uint32_t mask) {
    if (!target) return;
    prune();
    for (Entry& entry : m_entries) {
      if (entry.record.target() == target) {
        entry.record.setMask(entry.record.mask() | mask);
        return;
      }
    }
    m_entries.push_back(Entry{_notifier_struct(mask, target, std::move(life)), target});
  }
  void registerNotifier(Target* target, uint32_t mask)
    requires std::is_base_of_v<platform::Trackable, Target>
  {
    if (target) registerNotifier(target, target->lifeToken(), mask);
  }

  // Removes the target's record (there is at most one).
  void unregister(const void* target) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.record.target() == target; }),
                    m_entries.end());
  }

  // The target's mask; 0 without a live record.
  uint32_t maskOf(const void* target) const {
    for (const Entry& entry : m_entries)
      if (entry.record.target() == target && entry.record.isAlive()) return entry.record.mask();
    return 0;
  }

  // Calls fn with every live target whose mask shares a bit with the event.
  void deliver(uint32_t event, const std::function<void(Target&)>& fn) const {
    const std::vector<Entry> snapshot = m_entries;
    for (const Entry& entry : snapshot) {
      if (!(entry.record.mask() & event)) continue;
      const auto alive = entry.record.lock();
      if (alive) fn(*entry.target);
    }
  }

  size_t size() const { return m_entries.size(); }
  std::vector<_notifier_struct> records() const {
    std::vector<_notifier_struct> records;
    for (const Entry& entry : m_entries) records.push_back(entry.record);
    return records;
  }

 private:
  struct Entry {
    _notifier_struct record;
    Target* target;
  };
  // Drops records of targets that went away, so a new object at the same
  // address starts afresh.
  void prune() {
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.record.isAlive(); }),
        m_entries.end());
  }

  std::vector<Entry> m_entries;
};

}  // namespace yarvo
